// The computer's clock and the calendar, as the host's Julian days.
//
// All instants are UTC, Julian days as doubles (the plug-ins take them as
// UT). The calendar is the proleptic Gregorian one of ERFA (years from
// -4799 on). Text is ISO 8601: "2024-03-20T12:00:00Z"; years outside
// 0000-9999 carry a sign ("-0044-03-15T12:00:00Z").
#ifndef HOST_CLOCK_H
#define HOST_CLOCK_H

#include <string>

// Now, from the system clock.
double clock_now_julian_day();

struct CalendarTime {
    int year;
    int month;   // 1-12
    int day;     // 1-31
    int hour;    // 0-23
    int minute;  // 0-59
    int second;  // 0-59
};

// Rounded to the nearest second; false for a Julian day that is not finite
// or lies outside the calendar.
bool julian_day_to_calendar(double jd, CalendarTime* out);
// False with a message naming the field for an impossible date or time.
bool calendar_to_julian_day(const CalendarTime& calendar, double* jd, std::string* error);

// "YYYY-MM-DDTHH:MM:SSZ"; empty for a Julian day julian_day_to_calendar refuses.
std::string julian_day_to_iso8601(double jd);
// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS" and
// "...:SS.f" with any number of digits, each optionally ending in "Z"; a space may stand for the
// "T". False, with a message saying what was wrong, otherwise.
bool iso8601_to_julian_day(const std::string& text, double* jd, std::string* error);

// An instant as the user types it, on the command line or in the time
// dialog: ISO 8601 UTC as above, or "jd:" and a Julian day (0 to 1e8,
// read with a "." whatever the locale). False when it is neither; the
// three-argument form then puts the parser's own reason ("invalid date
// \"2026-02-30\": day 30 does not exist in that month") into `error`.
bool parse_time_value(const std::string& text, double* jd_ut);
bool parse_time_value(const std::string& text, double* jd_ut, std::string* error);

#endif
