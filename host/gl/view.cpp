// The host's cameras: state of the three views, their matrices, projection
// of scene points to the screen and the frame set-up in the current context.
#include "view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double deg_to_rad = M_PI / 180.0;

// Point (lon, lat) on a sphere; y_sign -1 turns the y axis toward the west
// in the horizontal frame (azimuth grows from north through east).
void sphere_point(double lon_deg, double lat_deg, double y_sign, double radius, double out[3])
{
    const double lon = lon_deg * deg_to_rad, lat = lat_deg * deg_to_rad;
    out[0] = radius * std::cos(lat) * std::cos(lon);
    out[1] = radius * y_sign * std::cos(lat) * std::sin(lon);
    out[2] = radius * std::sin(lat);
}

// Unit vector toward growing latitude at (lon, lat): the screen's "up" when
// looking at that direction; defined at the poles too.
void sphere_up(double lon_deg, double lat_deg, double y_sign, double out[3])
{
    const double lon = lon_deg * deg_to_rad, lat = lat_deg * deg_to_rad;
    out[0] = -std::sin(lat) * std::cos(lon);
    out[1] = -y_sign * std::sin(lat) * std::sin(lon);
    out[2] = std::cos(lat);
}

double clamp_fov(double fov_deg)
{
    if (!std::isfinite(fov_deg))
        return 60.0;
    return std::clamp(fov_deg, HostView::min_fov_deg, HostView::max_fov_deg);
}

double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

void horizontal_to_sky_point(double az_deg, double alt_deg, double radius, double out[3])
{
    sphere_point(az_deg, alt_deg, -1.0, radius, out);
}

void equatorial_to_sky_point(double ra_deg, double dec_deg, double radius, double out[3])
{
    sphere_point(ra_deg, dec_deg, 1.0, radius, out);
}

HostView::HostView()
{
    // Looking at the inner solar system from above the ecliptic, south side.
    solar_.target[0] = solar_.target[1] = solar_.target[2] = 0.0;
    solar_.eye_dir[0] = 0.0;
    solar_.eye_dir[1] = -std::cos(30.0 * deg_to_rad);
    solar_.eye_dir[2] = std::sin(30.0 * deg_to_rad);
    solar_.fov_deg = 45.0;
    solar_.view_range = 2.0 * solar_units_per_au;
}

void HostView::set_mode(ViewMode mode)
{
    if (mode == VIEW_SOLAR_SYSTEM || mode == VIEW_HORIZONTAL || mode == VIEW_EQUATORIAL)
        mode_ = mode;
}

void HostView::set_window_size(int width_px, int height_px)
{
    width_px_ = std::max(1, width_px);
    height_px_ = std::max(1, height_px);
}

void HostView::look_horizontal(double az_deg, double alt_deg)
{
    horizontal_.lon_deg = finite_or(az_deg, horizontal_.lon_deg);
    horizontal_.lat_deg = std::clamp(finite_or(alt_deg, horizontal_.lat_deg), -90.0, 90.0);
}

void HostView::look_equatorial(double ra_deg, double dec_deg)
{
    equatorial_.lon_deg = finite_or(ra_deg, equatorial_.lon_deg);
    equatorial_.lat_deg = std::clamp(finite_or(dec_deg, equatorial_.lat_deg), -90.0, 90.0);
}

void HostView::set_fov(ViewMode mode, double fov_deg)
{
    if (mode == VIEW_HORIZONTAL)
        horizontal_.fov_deg = clamp_fov(fov_deg);
    else if (mode == VIEW_EQUATORIAL)
        equatorial_.fov_deg = clamp_fov(fov_deg);
    else if (mode == VIEW_SOLAR_SYSTEM)
        solar_.fov_deg = clamp_fov(fov_deg);
}

double HostView::fov_deg(ViewMode mode) const
{
    if (mode == VIEW_SOLAR_SYSTEM)
        return solar_.fov_deg;
    return sky(mode).fov_deg;
}

void HostView::set_solar_target(const double target[3])
{
    for (int i = 0; i < 3; ++i)
        solar_.target[i] = finite_or(target[i], solar_.target[i]);
}

void HostView::set_solar_eye_direction(const double dir[3])
{
    const double n = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    if (!(n > 0.0) || !std::isfinite(n))
        return;
    for (int i = 0; i < 3; ++i)
        solar_.eye_dir[i] = dir[i] / n;
}

void HostView::set_solar_view_range(double view_range)
{
    if (view_range > 0.0 && std::isfinite(view_range))
        solar_.view_range = view_range;
}

void HostView::solar_eye(double eye[3]) const
{
    const double dist = solar_.view_range / std::tan(0.5 * solar_.fov_deg * deg_to_rad);
    for (int i = 0; i < 3; ++i)
        eye[i] = solar_.target[i] + dist * solar_.eye_dir[i];
}

const HostView::SkyCamera& HostView::sky(ViewMode mode) const
{
    return mode == VIEW_EQUATORIAL ? equatorial_ : horizontal_;
}

Mat4 HostView::projection(ViewMode mode) const
{
    const double aspect = double(width_px_) / double(height_px_);
    if (mode != VIEW_SOLAR_SYSTEM)
        return mat4_perspective(sky(mode).fov_deg, aspect, 0.01 * sky_radius, 10.0 * sky_radius);
    // Near plane close to the eye so that a zoomed-in body is not cut;
    // far plane well past the outer planets. The depth slices of
    // Begin_Depth_Range keep bodies apart despite the wide ratio.
    const double dist = solar_.view_range / std::tan(0.5 * solar_.fov_deg * deg_to_rad);
    return mat4_perspective(solar_.fov_deg, aspect, 0.01 * dist, dist + 200.0 * solar_units_per_au);
}

Mat4 HostView::modelview(ViewMode mode) const
{
    if (mode == VIEW_SOLAR_SYSTEM) {
        double eye[3];
        solar_eye(eye);
        double up[3] = {0.0, 0.0, 1.0};  // ecliptic north
        if (std::fabs(solar_.eye_dir[2]) > 0.999) {
            up[1] = 1.0;
            up[2] = 0.0;
        }
        return mat4_look_at(eye, solar_.target, up);
    }
    const double y_sign = mode == VIEW_EQUATORIAL ? 1.0 : -1.0;
    const SkyCamera& cam = sky(mode);
    const double origin[3] = {0.0, 0.0, 0.0};
    double dir[3], up[3];
    sphere_point(cam.lon_deg, cam.lat_deg, y_sign, 1.0, dir);
    sphere_up(cam.lon_deg, cam.lat_deg, y_sign, up);
    return mat4_look_at(origin, dir, up);
}

Mat4 HostView::screen_projection() const
{
    return mat4_ortho(0.0, width_px_, height_px_, 0.0, -screen_depth, screen_depth);
}

bool HostView::project(const double scene[3], double* screen_x, double* screen_y) const
{
    const Mat4 pmv = mat4_multiply(projection(mode_), modelview(mode_));
    double clip[4];
    mat4_transform(pmv, scene, clip);
    if (!(clip[3] > 0.0))
        return false;  // behind the camera
    const double ndc_x = clip[0] / clip[3], ndc_y = clip[1] / clip[3], ndc_z = clip[2] / clip[3];
    const double x = 0.5 * (ndc_x + 1.0) * width_px_;
    const double y = 0.5 * (1.0 - ndc_y) * height_px_;
    const double edge = 1e-9 * (width_px_ + height_px_);  // a point on the border is on screen
    if (!(x >= -edge && x <= width_px_ + edge && y >= -edge && y <= height_px_ + edge && ndc_z >= -1.0 &&
          ndc_z <= 1.0))
        return false;
    *screen_x = x;
    *screen_y = y;
    return true;
}

double HostView::resolution_arcsec(ViewMode mode) const
{
    return fov_deg(mode) * 3600.0 / height_px_;
}

void HostView::load_frame(ViewMode mode)
{
    set_mode(mode);
    glViewport(0, 0, width_px_, height_px_);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection(mode_).m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelview(mode_).m);
}

void HostView::mult_sky_projection() const
{
    glMultMatrixd(projection(mode_).m);
}

void HostView::mult_screen_projection() const
{
    glMultMatrixd(screen_projection().m);
}
