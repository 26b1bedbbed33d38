// Angle texts: which of the whole, minutes and seconds parts appear, each a
// magnitude followed by its translated unit.
#include "angle_text.h"

#include <libintl.h>

#include <cstdlib>

namespace {

struct angle_units {
    const char* whole;
    const char* minutes;
    const char* seconds;
};

angle_units units_of(ravoni_angle_form form)
{
    if (form == RAVONI_ANGLE_HOURS) {
        // TRANSLATORS: units of right ascension: hours, minutes and seconds
        // of time, each written right after its number ("5h30m7s").
        return {gettext("h"), gettext("m"), gettext("s")};
    }
    // TRANSLATORS: units of an angle in degrees, minutes and seconds of arc
    // ("12` 30' 5\""); the backtick stands for the degree sign. Keep the
    // blanks that separate the parts.
    return {gettext("` "), gettext("' "), gettext("\"")};
}

void append_part(GString* text, int32_t number, const char* unit)
{
    // Widened first: the magnitude of INT32_MIN does not fit an int32.
    g_string_append_printf(text, "%lld%s", std::llabs(static_cast<long long>(number)), unit);
}

}  // namespace

gchar* ravoni_angle_text(const Sexagesimal_Angle* angle, ravoni_angle_form form)
{
    const angle_units units = units_of(form);
    const bool has_whole = angle->whole != 0;
    const bool has_minutes = angle->minutes != 0;
    const bool has_seconds = angle->seconds != 0;

    GString* text = g_string_new(NULL);
    if (angle->value < 0)
        g_string_append(text, "-");
    if (has_whole || (!has_minutes && !has_seconds))
        append_part(text, angle->whole, units.whole);
    // An exact hour shows the hours alone; the degree form always shows
    // the minutes.
    const bool exact_hour = has_whole && !has_minutes && !has_seconds;
    if (form == RAVONI_ANGLE_DEGREES || !exact_hour)
        append_part(text, angle->minutes, units.minutes);
    if (has_seconds || (!has_whole && !has_minutes))
        append_part(text, angle->seconds, units.seconds);
    return g_string_free(text, FALSE);
}
