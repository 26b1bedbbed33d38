// Drawing a textured band of the horizontal sphere as quad strips.
#include "panorama_band.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "view.h"

namespace {
constexpr double step_deg = 5.0;  // facet size in azimuth and altitude

void band_vertex(double az_deg, double alt_deg, double s, double t, double radius)
{
    double p[3];
    horizontal_to_sky_point(az_deg, alt_deg, radius, p);
    glNormal3d(-p[0] / radius, -p[1] / radius, -p[2] / radius);
    glTexCoord2d(s, t);
    glVertex3dv(p);
}

// The picture's rows map from its bottom row's centre at the lower altitude
// to its top row's centre at the upper one: with a repeating wrap mode,
// filtering at t = 0 or 1 would blend the top row into the bottom edge and
// the bottom row into the top edge, drawing a seam along both.
struct RowRange {
    double t_low, t_high;
};

RowRange texel_row_range(uint32_t texture)
{
    GLint height = 0;
    if (texture != 0)
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (height <= 1)
        return {0.0, 1.0};
    const double half_texel = 0.5 / height;
    return {half_texel, 1.0 - half_texel};
}

void band_rows(int repeat, double start, double span, double lower, double upper, double radius, RowRange t_range)
{
    const int columns = std::max(1, int(std::ceil(span / step_deg)));
    const int rows = std::max(1, int(std::ceil((upper - lower) / step_deg)));
    for (int r = 0; r < rows; ++r) {
        const double f0 = double(r) / rows, f1 = double(r + 1) / rows;
        const double alt0 = lower + f0 * (upper - lower), alt1 = lower + f1 * (upper - lower);
        const double t0 = t_range.t_low + f0 * (t_range.t_high - t_range.t_low);
        const double t1 = t_range.t_low + f1 * (t_range.t_high - t_range.t_low);
        // Upper vertex first: counter-clockwise as seen from inside.
        glBegin(GL_QUAD_STRIP);
        for (int c = 0; c <= columns; ++c) {
            const double u = double(c) / columns;
            band_vertex(start + u * span, alt1, u * repeat, t1, radius);
            band_vertex(start + u * span, alt0, u * repeat, t0, radius);
        }
        glEnd();
    }
}
}  // namespace

void draw_panorama_band(uint32_t texture, int repeat, double start_az_deg, double span_deg, double lower_alt_deg,
                        double upper_alt_deg, double radius)
{
    const double lower = std::clamp(lower_alt_deg, -90.0, 90.0);
    const double upper = std::clamp(upper_alt_deg, -90.0, 90.0);
    const double span = std::min(span_deg, 360.0);
    if (!(span > 0.0) || !(upper > lower) || !std::isfinite(start_az_deg) || !(radius > 0.0))
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    band_rows(std::max(1, repeat), start_az_deg, span, lower, upper, radius, texel_row_range(texture));
    glPopAttrib();
}
