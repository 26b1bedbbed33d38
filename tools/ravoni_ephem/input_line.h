// Reading one line of ravoni-ephem's input.
//
// In: the text of a line (without its newline). Out: the decimal number it
// holds, or why it holds none, and a printable form of the text for
// messages. Parsing is locale-independent (the tool never sets a locale).
#ifndef TOOLS_RAVONI_EPHEM_INPUT_LINE_H
#define TOOLS_RAVONI_EPHEM_INPUT_LINE_H

#include <string>

enum class line_status { number, not_a_number, not_finite };

// The whole line must be one number, surrounded by nothing but white space.
line_status parse_number_line(const std::string& text, double* value);

// The text quoted, with control characters escaped and long lines cut.
std::string quoted_for_message(const std::string& text);

#endif
