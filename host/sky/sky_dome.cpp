// Sky dome: vertex colours on strips of altitude, blended by GL.
#include "sky_dome.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "astro_records.h"
#include "host_services.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

// 1 with the Sun a few degrees below the horizon, 0 in full night and by day.
double twilight_glow(double sun_alt_deg) { return std::max(0.0, 1.0 - std::fabs(sun_alt_deg + 3.0) / 9.0); }

double day_fraction(double sun_alt_deg) { return std::clamp((sun_alt_deg + 4.0) / 10.0, 0.0, 1.0); }

void vertex(HostServices& s, double alt, double az, double sun_alt, double sun_az)
{
    const SkyRgb c = sky_dome_colour(alt, az, sun_alt, sun_az);
    glColor4f(c.r, c.g, c.b, 1.0f);
    Horizontal_Coordinates hor{};
    fill_horizontal(&hor, alt, az);
    double x, y, z;
    s.Horizontal_To_Scene(&hor, &x, &y, &z);
    glVertex3d(x, y, z);
}

}  // namespace

SkyRgb sky_dome_colour(double alt_deg, double az_deg, double sun_alt_deg, double sun_az_deg)
{
    SkyRgb c = sky_colour_for_sun_altitude(sun_alt_deg);
    const double near_horizon = std::pow(1.0 - std::clamp(alt_deg, 0.0, 90.0) / 90.0, 4.0);
    const double pale = 0.45 * near_horizon * day_fraction(sun_alt_deg);
    c = SkyRgb{float(c.r + (0.80 - c.r) * pale), float(c.g + (0.86 - c.g) * pale), float(c.b + (0.95 - c.b) * pale)};
    const double cos_sep = std::sin(alt_deg * kDeg) * std::sin(sun_alt_deg * kDeg) +
                           std::cos(alt_deg * kDeg) * std::cos(sun_alt_deg * kDeg) * std::cos((az_deg - sun_az_deg) * kDeg);
    const double toward_sun = std::pow(std::max(0.0, (cos_sep + 1.0) / 2.0), 6.0);
    const double glow = 0.75 * twilight_glow(sun_alt_deg) * toward_sun * (0.3 + 0.7 * near_horizon);
    return SkyRgb{float(c.r + (1.00 - c.r) * glow), float(c.g + (0.62 - c.g) * glow), float(c.b + (0.35 - c.b) * glow)};
}

void sky_draw_dome(HostServices& s)
{
    sun_position_t sun{};
    if (!s.Get_Sun_Altitude(&s.current_time, &sun, 0))
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    for (int alt = -10; alt < 90; alt += 5) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int az = 0; az <= 360; az += 10) {
            vertex(s, alt + 5, az, sun.altitude_deg, sun.azimuth_deg);
            vertex(s, alt, az, sun.altitude_deg, sun.azimuth_deg);
        }
        glEnd();
    }
}
