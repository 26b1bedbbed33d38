// Fuzz target: the sexagesimal split and the Moon's angle texts for any
// double.
//
// NaN, infinities, huge values and negative zero must neither crash nor
// invoke an undefined conversion (UBSan checks every float-to-int cast); the
// value is left as it was; for every value the integers obey the sign and
// range rules of the angle records, and where an int32 can hold the whole
// part they add up to the value within half a second. The texts of the
// split record, in the degree and the hour form, are short valid UTF-8 with
// one leading "-" exactly for a negative value; so are the texts of a
// record whose integers are any bit pattern (INT32_MIN included).
#include <cmath>
#include <cstring>

#include <glib.h>

#include "angle_text.h"
#include "fuzz_check.h"
#include "vemar_angles.h"

namespace {

void check_signs(const Sexagesimal_Angle& a, double v)
{
    const int32_t parts[3] = {a.whole, a.minutes, a.seconds};
    int negatives = 0;
    for (int32_t p : parts)
        negatives += p < 0;
    if (!(v < 0.0)) {
        FUZZ_CHECK(negatives == 0, "%.17g: split %d %d %d has a sign", v, a.whole, a.minutes, a.seconds);
        return;
    }
    FUZZ_CHECK(negatives <= 1, "%.17g: split %d %d %d", v, a.whole, a.minutes, a.seconds);
    // The sign sits on the first non-zero integer.
    for (int32_t p : parts) {
        if (p != 0) {
            FUZZ_CHECK(p < 0 || negatives == 0, "%.17g: split %d %d %d", v, a.whole, a.minutes, a.seconds);
            break;
        }
    }
}

void check_text(const Sexagesimal_Angle& a, ravoni_angle_form form)
{
    gchar* text = ravoni_angle_text(&a, form);
    FUZZ_CHECK(text != nullptr, "no text for %.17g", a.value);
    const size_t n = std::strlen(text);
    FUZZ_CHECK(g_utf8_validate(text, -1, nullptr), "text of %.17g is not UTF-8", a.value);
    // Three magnitudes of at most 10 digits, their units, one sign.
    FUZZ_CHECK(n > 0 && n < 64, "text of %.17g (%d %d %d) is %zu bytes: %s", a.value, a.whole, a.minutes,
               a.seconds, n, text);
    const bool negative = a.value < 0;
    FUZZ_CHECK((text[0] == '-') == negative && (n < 2 || text[1] != '-'),
               "text of %.17g (%d %d %d) has the wrong sign: %s", a.value, a.whole, a.minutes, a.seconds, text);
    FUZZ_CHECK(std::strchr(text + 1, '-') == nullptr, "text of %.17g (%d %d %d) shows a sign inside: %s", a.value,
               a.whole, a.minutes, a.seconds, text);
    g_free(text);
}

void check_value(double v)
{
    Sexagesimal_Angle a{111, 222, 333, v};
    sexagesimal_split(&a);
    FUZZ_CHECK(same_bits(a.value, v), "%.17g: value changed to %.17g", v, a.value);
    FUZZ_CHECK(std::abs(a.minutes) <= 59 && std::abs(a.seconds) <= 59, "%.17g: split %d %d %d", v, a.whole,
               a.minutes, a.seconds);
    check_signs(a, v);
    check_text(a, RAVONI_ANGLE_DEGREES);
    check_text(a, RAVONI_ANGLE_HOURS);
    if (std::isfinite(v) && std::fabs(v) < 2147483646.0) {
        const double back = std::abs(a.whole) + std::abs(a.minutes) / 60.0 + std::abs(a.seconds) / 3600.0;
        const double slack = 0.5 / 3600.0 + std::fabs(v) * 4e-16;
        FUZZ_CHECK(std::fabs(back - std::fabs(v)) <= slack, "%.17g: split %d %d %d adds up to %.17g", v, a.whole,
                   a.minutes, a.seconds, back);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (double v : fuzz_doubles(data, size))
        check_value(v);
    if (size >= sizeof(Sexagesimal_Angle)) {
        Sexagesimal_Angle raw;
        std::memcpy(&raw, data, sizeof raw);
        check_text(raw, RAVONI_ANGLE_DEGREES);
        check_text(raw, RAVONI_ANGLE_HOURS);
    }
    return 0;
}
