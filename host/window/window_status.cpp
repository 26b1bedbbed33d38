// Status line: UTC from the host clock, local time through GLib's zone.
#include "window_status.h"

#include <glib.h>

#include <cmath>
#include <cstdio>

#include "clock.h"

namespace {

constexpr double kUnixEpochJd = 2440587.5;

std::string local_time_text(double jd_utc)
{
    const double unix_s = std::round((jd_utc - kUnixEpochJd) * 86400.0);
    if (!(std::fabs(unix_s) < 2.5e11))
        return "local time unknown";
    GDateTime* utc = g_date_time_new_from_unix_utc(static_cast<gint64>(unix_s));
    if (!utc)
        return "local time unknown";
    GDateTime* local = g_date_time_to_local(utc);
    gchar* text = local ? g_date_time_format(local, "local %Y-%m-%d %H:%M:%S %z") : nullptr;
    std::string out = text ? text : "local time unknown";
    g_free(text);
    if (local)
        g_date_time_unref(local);
    g_date_time_unref(utc);
    return out;
}

std::string utc_text(double jd_utc)
{
    CalendarTime c;
    if (!julian_day_to_calendar(jd_utc, &c))
        return "JD " + std::to_string(jd_utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

std::string place_text(double lat_deg, double lon_deg)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f\u00b0 %s, %.2f\u00b0 %s", std::fabs(lat_deg), lat_deg < 0 ? "S" : "N",
                  std::fabs(lon_deg), lon_deg < 0 ? "W" : "E");
    return text;
}

}  // namespace

const char* view_mode_name(ViewMode mode)
{
    switch (mode) {
    case VIEW_SOLAR_SYSTEM:
        return "3-D solar-system view";
    case VIEW_HORIZONTAL:
        return "horizontal view";
    case VIEW_EQUATORIAL:
        return "equatorial view";
    }
    return "unknown view";
}

std::string status_text(double jd_utc, double lat_deg, double lon_deg, ViewMode mode)
{
    return utc_text(jd_utc) + " | " + local_time_text(jd_utc) + " | " + place_text(lat_deg, lon_deg) + " | " +
           view_mode_name(mode);
}

std::string status_clock_text(double rate, bool paused, double fov_deg)
{
    char text[96];
    const int n = std::snprintf(text, sizeof text, " | %s\u00d7%g", paused ? "paused at " : "", rate);
    if (fov_deg >= 0.0 && n > 0 && size_t(n) < sizeof text)
        std::snprintf(text + n, sizeof text - n, " | field %.1f\u00b0", fov_deg);
    return text;
}
