// Twilight opacity, the 3-D view's two size thresholds, the rotation phase, the
// turn toward the Earth.
#include "paint_rules.h"

#include <cmath>

namespace {
constexpr double k_j1900_jd = 2415020.0;
// 0.8 rounded to single precision, used in double precision.
constexpr double k_twilight_span = 0.7999999761581421;
}  // namespace

float ravoni_twilight_opacity(double sun_alt_deg)
{
    if (sun_alt_deg < -20.0)
        return 0.9f;
    if (sun_alt_deg <= 0.0)
        return float(0.1 + (-sun_alt_deg / 20.0) * k_twilight_span);
    if (sun_alt_deg > 0.0)
        return 0.1f;
    return 0.9f;  // not a number: no Sun known, as at night
}

bool ravoni_solar_view_shows_moon(float view_range, double screen_scale_y)
{
    // The product is formed first, then divided.
    return view_range < 400.0 * screen_scale_y / 268.0;
}

bool ravoni_solar_view_shows_dot(float view_range, double screen_scale_y)
{
    return view_range >= 400.0 * screen_scale_y / 4268.0;
}

double ravoni_rotation_phase(double julian_day, double rotation_period_days)
{
    const double turns = (julian_day - k_j1900_jd) / rotation_period_days;
    if (!std::isfinite(turns))
        return 0.0;
    // Below 2^53 every whole-turn step of the plain loop is exact, so its
    // result is the exact remainder rounded once: turns - floor(turns)
    // gives the same double. Above, turns is a whole number and the phase 0.
    return turns - std::floor(turns);
}

double ravoni_near_side_turn_deg(const double to_earth[3], double equator_angle_deg)
{
    // The Earth's direction in the tilted sphere's frame: undo the tilt.
    const double t = equator_angle_deg * M_PI / 180.0;
    const double x = to_earth[0];
    const double y = std::cos(t) * to_earth[1] - std::sin(t) * to_earth[2];
    if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0 && y == 0.0))
        return 0.0;
    // The turn that brings the local -y axis onto (x, y).
    return std::atan2(x, -y) * 180.0 / M_PI;
}
