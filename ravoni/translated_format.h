// Translated printf formats that are safe to fill.
//
// In: a format's message identifier (a literal of this module). Out: its
// translation in the current text domain when that translation asks for the
// same arguments, in the same order, as the identifier; otherwise the
// identifier itself. A catalogue installed from elsewhere may be broken
// (msgfmt --check guards only the catalogues built here), and a format whose
// conversions differ from the arguments passed would read the wrong memory.
#ifndef RAVONI_TRANSLATED_FORMAT_H
#define RAVONI_TRANSLATED_FORMAT_H

// True when both formats parse and take arguments of the same types in the
// same order. Width, precision, flags and the conversion letter within one
// argument type (%f, %e, %g; %d, %i, %x) may differ; "*" widths, positional
// arguments ("%1$s") and %n are refused.
bool ravoni_format_conversions_match(const char* identifier, const char* translation);

// gettext(identifier) if its conversions match the identifier's, else the
// identifier, and a line on standard error (once per identifier) naming the
// refused translation. The result is owned by gettext or is the literal.
const char* ravoni_translated_format(const char* identifier);

#endif
