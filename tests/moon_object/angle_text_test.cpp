// The angle texts: which parts appear in the degree and hour forms, the
// sign, and magnitudes only (without a catalogue, so the units are the
// identifiers: "` ", "' ", "\"" and "h", "m", "s").
#include <gtest/gtest.h>

#include <clocale>

#include "angle_text.h"

namespace {

struct AngleCase {
    int32_t whole, minutes, seconds;
    double value;
    ravoni_angle_form form;
    const char* text;
};

const AngleCase k_cases[] = {
    // Degree form: the minutes part is always there.
    {12, 30, 0, 12.5, RAVONI_ANGLE_DEGREES, "12` 30' "},
    {12, 0, 0, 12.0, RAVONI_ANGLE_DEGREES, "12` 0' "},
    {0, 30, 0, 0.5, RAVONI_ANGLE_DEGREES, "30' "},
    {0, 0, 5, 5 / 3600.0, RAVONI_ANGLE_DEGREES, "0' 5\""},
    {12, 0, 5, 12.0014, RAVONI_ANGLE_DEGREES, "12` 0' 5\""},
    {0, 0, 0, 0.0, RAVONI_ANGLE_DEGREES, "0` 0' 0\""},
    {360, 0, 0, 359.9999999, RAVONI_ANGLE_DEGREES, "360` 0' "},
    // Negative: one leading minus, wherever the split put the sign.
    {0, -30, 0, -0.5, RAVONI_ANGLE_DEGREES, "-30' "},
    {-45, 30, 30, -45.508333333, RAVONI_ANGLE_DEGREES, "-45` 30' 30\""},
    {0, 0, -4, -0.001, RAVONI_ANGLE_DEGREES, "-0' 4\""},
    {0, 0, 0, -0.0001, RAVONI_ANGLE_DEGREES, "-0` 0' 0\""},
    // Hour form: an exact hour shows the hours alone.
    {5, 30, 0, 5.5, RAVONI_ANGLE_HOURS, "5h30m"},
    {5, 0, 0, 5.0, RAVONI_ANGLE_HOURS, "5h"},
    {5, 0, 7, 5.00194, RAVONI_ANGLE_HOURS, "5h0m7s"},
    {0, 0, 5, 5 / 3600.0, RAVONI_ANGLE_HOURS, "0m5s"},
    {0, 0, 0, 0.0, RAVONI_ANGLE_HOURS, "0h0m0s"},
    {0, 30, 0, 0.5, RAVONI_ANGLE_HOURS, "30m"},
    {0, -30, 0, -0.5, RAVONI_ANGLE_HOURS, "-30m"},
};

TEST(AngleText, PartsSignAndMagnitudes)
{
    setlocale(LC_ALL, "C");
    for (const AngleCase& c : k_cases) {
        const Sexagesimal_Angle angle{c.whole, c.minutes, c.seconds, c.value};
        gchar* text = ravoni_angle_text(&angle, c.form);
        EXPECT_STREQ(text, c.text) << c.whole << " " << c.minutes << " " << c.seconds << " value " << c.value;
        g_free(text);
    }
}

TEST(AngleText, FollowsTheSplitOfTheValue)
{
    setlocale(LC_ALL, "C");
    Sexagesimal_Angle angle{0, 0, 0, -3.2291295};
    sexagesimal_split(&angle);
    gchar* text = ravoni_angle_text(&angle, RAVONI_ANGLE_DEGREES);
    EXPECT_STREQ(text, "-3` 13' 45\"");
    g_free(text);
}

}  // namespace
