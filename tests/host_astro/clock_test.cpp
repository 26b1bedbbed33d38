// The clock: Julian days to and from the calendar and ISO 8601 text.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "clock.h"

namespace {

TEST(Clock, NowAgreesWithTheSystemClock)
{
    const double expected = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400.0;
    EXPECT_NEAR(clock_now_julian_day(), expected, 2.0 / 86400.0);
}

TEST(Clock, KnownInstantsBothWays)
{
    struct Case { double jd; const char* text; };
    for (Case c : {Case{2451545.0, "2000-01-01T12:00:00Z"}, Case{2460310.5, "2024-01-01T00:00:00Z"},
                   Case{2460023.5 + 21.4 / 24, "2023-03-20T21:24:00Z"}, Case{2299160.5, "1582-10-15T00:00:00Z"},
                   Case{2440587.5, "1970-01-01T00:00:00Z"}, Case{1705426.0, "-0043-03-13T12:00:00Z"},
                   Case{5373484.5, "+10000-01-01T00:00:00Z"}}) {
        EXPECT_EQ(julian_day_to_iso8601(c.jd), c.text);
        double jd = 0;
        std::string error;
        ASSERT_TRUE(iso8601_to_julian_day(c.text, &jd, &error)) << c.text << ": " << error;
        EXPECT_NEAR(jd, c.jd, 1e-8) << c.text;
    }
}

TEST(Clock, RoundsToTheNearestSecondAcrossMidnight)
{
    const double midnight = 2460310.5;
    EXPECT_EQ(julian_day_to_iso8601(midnight - 0.4 / 86400), "2024-01-01T00:00:00Z");
    EXPECT_EQ(julian_day_to_iso8601(midnight - 0.6 / 86400), "2023-12-31T23:59:59Z");
    EXPECT_EQ(julian_day_to_iso8601(midnight - 1.6 / 86400), "2023-12-31T23:59:58Z");
    CalendarTime c{};
    ASSERT_TRUE(julian_day_to_calendar(midnight + 0.5 - 0.2 / 86400, &c));
    EXPECT_EQ(c.day, 1);
    EXPECT_EQ(c.hour, 12);
    EXPECT_EQ(c.second, 0);
}

TEST(Clock, AcceptsShorterFormsAndSpaces)
{
    struct Case { const char* text; double jd; };
    for (Case c : {Case{"2024-01-01", 2460310.5}, Case{"2024-01-01T06:00", 2460310.75},
                   Case{"2024-01-01 06:00:00", 2460310.75}, Case{"2024-01-01T06:00:00.5Z", 2460310.75 + 0.5 / 86400},
                   Case{"2024-01-01T06:00:00.25000000000000000000000000001Z", 2460310.75 + 0.25 / 86400}}) {
        double jd = 0;
        std::string error;
        ASSERT_TRUE(iso8601_to_julian_day(c.text, &jd, &error)) << c.text << ": " << error;
        EXPECT_NEAR(jd, c.jd, 1e-9) << c.text;
    }
}

TEST(Clock, BadTextIsRefusedWithTheReason)
{
    struct Case { const char* text; const char* reason; };
    for (Case c : {Case{"", "expected YYYY-MM-DD"}, Case{"yesterday", "expected YYYY-MM-DD"},
                   Case{"2024-1-01", "expected YYYY-MM-DD"}, Case{"2023-02-29", "day 29"},
                   Case{"2024-13-01", "month 13"}, Case{"2024-00-10", "month 0"}, Case{"2024-01-01T24:00", "hour 24"},
                   Case{"2024-01-01T12:60", "minute 60"}, Case{"2024-01-01T12:00:61", "second 61"},
                   Case{"2024-01-01T12:00+02:00", "UTC"}, Case{"2024-01-01T12:00:00Zjunk", "expected"},
                   Case{"-5000-01-01", "before -4799"}, Case{"99999999999-01-01", "expected"},
                   Case{"2024-01-01T", "expected"}}) {
        double jd = 123.0;
        std::string error;
        EXPECT_FALSE(iso8601_to_julian_day(c.text, &jd, &error)) << c.text;
        EXPECT_EQ(jd, 123.0) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
    }
}

TEST(Clock, JulianDaysOutsideTheCalendarGiveNoText)
{
    for (double jd : {double(NAN), double(INFINITY), -1e7, 1e12}) {
        CalendarTime c{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(julian_day_to_calendar(jd, &c));
        EXPECT_EQ(c.year, 1);
        EXPECT_EQ(julian_day_to_iso8601(jd), "");
    }
}

}  // namespace
