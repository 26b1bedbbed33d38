// The two output line formats of ravoni-ephem, written with std::to_chars.
#include "output_line.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double k_km_per_au = 149597870.0;

// A double printed "%.15f" at most: sign, 309 integer digits, point, 15
// decimals; an int32 at most 11 characters.
constexpr size_t k_field_max = 1 + 309 + 1 + 15;
static_assert(11 * (k_field_max + 1) < k_output_line_max, "a line of the widest fields fits");

// Appends fields to a line buffer that has room for any line of the tool.
class line_writer {
public:
    explicit line_writer(char* out) : begin_(out), at_(out) {}

    void fixed(double v, int decimals) { put(v, std::chars_format::fixed, decimals); }
    void scientific(double v, int decimals) { put(v, std::chars_format::scientific, decimals); }
    void integer(int32_t v) { at_ = std::to_chars(at_, at_ + k_field_max, v).ptr; }
    void tab() { *at_++ = '\t'; }
    size_t end_line()
    {
        *at_++ = '\n';
        return static_cast<size_t>(at_ - begin_);
    }

private:
    void put(double v, std::chars_format format, int decimals)
    {
        at_ = std::to_chars(at_, at_ + k_field_max, v, format, decimals).ptr;
    }

    char* begin_;
    char* at_;
};

void write_split(line_writer& w, const Sexagesimal_Angle& a)
{
    w.integer(a.whole);
    w.tab();
    w.integer(a.minutes);
    w.tab();
    w.integer(a.seconds);
}

void write_out(const char* line, size_t length)
{
    // A short write leaves the stream's error flag set, which main checks.
    std::fwrite(line, 1, length, stdout);
}

}  // namespace

size_t format_ephemeris_line(char* out, double jd, const Ecliptic_Coordinates& ecl, double dist_au)
{
    line_writer w(out);
    w.fixed(jd, 6);
    w.tab();
    w.fixed(ecl.longitude.value, 12);
    w.tab();
    write_split(w, ecl.longitude);
    w.tab();
    w.fixed(ecl.latitude.value, 12);
    w.tab();
    write_split(w, ecl.latitude);
    w.tab();
    w.scientific(dist_au, 15);
    w.tab();
    w.fixed(dist_au * k_km_per_au, 6);
    return w.end_line();
}

size_t format_split_line(char* out, const Sexagesimal_Angle& angle)
{
    line_writer w(out);
    w.fixed(angle.value, 12);
    w.tab();
    write_split(w, angle);
    return w.end_line();
}

void print_ephemeris_line(double jd, const Ecliptic_Coordinates& ecl, double dist_au)
{
    char line[k_output_line_max];
    write_out(line, format_ephemeris_line(line, jd, ecl, dist_au));
}

void print_split_line(const Sexagesimal_Angle& angle)
{
    char line[k_output_line_max];
    write_out(line, format_split_line(line, angle));
}
