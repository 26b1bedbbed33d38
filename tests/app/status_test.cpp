// The status bar's line: the instant in UTC and local time, the place, the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "window_status.h"

namespace {

TEST(StatusText, InstantPlaceAndView)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::string text = status_text(2461398.2708333333, -33.9, 18.4, VIEW_EQUATORIAL);
    EXPECT_NE(text.find("2026-12-23 18:30:00 UTC"), std::string::npos) << text;
    EXPECT_NE(text.find("UTC | local 19:30 +0100 | "), std::string::npos) << text;
    // The local date shows where it is not the UTC date.
    const std::string late = status_text(2461398.4791666667, -33.9, 18.4, VIEW_EQUATORIAL);
    EXPECT_NE(late.find("2026-12-23 23:30:00 UTC | local 2026-12-24 00:30 +0100 | "), std::string::npos) << late;
    EXPECT_NE(text.find("33.90\u00b0 S, 18.40\u00b0 E"), std::string::npos) << text;
    EXPECT_NE(text.find("equatorial view"), std::string::npos) << text;
    EXPECT_NE(status_text(2461398.5, 51.5, -0.1, VIEW_SOLAR_SYSTEM).find("51.50\u00b0 N, 0.10\u00b0 W"), std::string::npos);
}

}  // namespace
