// The range check of typed instants.
#include "served_dates.h"

#include <cstdio>

#include <glib.h>

#include "clock.h"
#include "host_text.h"
#include "vemar_constants.h"

namespace {

// The date of a Julian day as typed ("-3000-01-01"), and the day itself in
// the form jd: takes, with a point whatever the locale.
std::string date_text(double jd)
{
    CalendarTime c;
    julian_day_to_calendar(jd, &c);
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string julian_day_text(double jd)
{
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    return g_ascii_formatd(text, sizeof text, "%.1f", jd);
}

}  // namespace

std::string served_dates_problem(double jd_ut)
{
    if (vemar_julian_day_served(jd_ut))
        return std::string();
    return host_format("outside the dates served, %s to %s UTC (jd:%s to jd:%s)",
                       date_text(vemar_first_julian_day).c_str(), date_text(vemar_last_julian_day).c_str(),
                       julian_day_text(vemar_first_julian_day).c_str(), julian_day_text(vemar_last_julian_day).c_str());
}
