// The host's camera for its three views, and their matrices.
//
// In: for each sky view the direction looked at (horizontal: azimuth and
// altitude; equatorial: right ascension and declination; degrees), the
// vertical field of view (degrees) and the window size (pixels); for the
// 3-D solar-system view the target, the direction from it to the eye and
// the extent. Out: projection and model-view matrices (column-major, as GL
// keeps them), screen positions of scene points, the angular resolution.
// It needs no window: every frame set-up works in whatever GL context is
// current, and the queries need none at all.
//
// Scene frames:
//  - horizontal sky view: the observer at the origin, x toward the north,
//    y toward the west, z toward the zenith (right-handed), so that looking
//    south the east lies on the left of the screen and the west on the right,
//    as on the real sky. Azimuth runs from north (0°) through east (90°).
//  - equatorial sky view: x toward the vernal equinox, z toward the north
//    celestial pole; seen from inside, right ascension grows to the left
//    (east), as on a sky chart.
//  Directions are points on a sphere of radius `sky_radius` around the
//  observer.
//  - 3-D view: heliocentric ecliptic axes (J2000), `scene_units_per_au`
//    scene units to the astronomical unit, the Sun at the origin.
//
// The screen projection (Load_Projection(0), and what project() measures in)
// is window pixels with y running downward from the top-left corner:
// glOrtho(0, w, h, 0, -screen_depth, screen_depth). With it, and back faces
// culled, the Moon module's light arithmetic puts the lit side toward the
// Sun; with y upward its phase comes out wrong (a 60° phase angle drawn as a
// crescent).
#ifndef HOST_VIEW_H
#define HOST_VIEW_H

#include "view_matrix.h"
#include "vemar_types.h"

class HostView {
public:
    // Radius of the sphere the sky views place directions on, scene units.
    static constexpr double sky_radius = 100.0;
    // Half depth of the screen projection; larger than any sphere a module
    // draws in it (the Moon at the narrowest field of view is ~2e4 pixels).
    static constexpr double screen_depth = 1.0e6;
    static constexpr double min_fov_deg = 0.01;
    static constexpr double max_fov_deg = 160.0;

    // 3-D view units. The Moon is drawn once view_range < 400 * ssy / 268
    // and loses its dot once view_range < 400 * ssy / 4268 (scene units);
    // its sphere is drawn with radius = its full diameter, 3476 km =
    // 2.3236e-5 AU. With 100 scene units to the AU, view_range = the
    // half-height of the view at the target and screen_scale_y = 1:
    //  - appears at view_range < 1.4925 units = 0.0149 AU = 5.8 lunar
    //    distances from the centre to the top edge of the window;
    //  - dot goes at view_range < 0.0937 units = 9.37e-4 AU, where the sphere
    //    (radius 2.3236e-3 units) is 2 * 2.3236e-3 / (2 * 0.0937) = 2.5 % of
    //    the window height across: about 19 pixels in a 768-pixel window,
    //    6 in a 256-pixel one.
    static constexpr double solar_units_per_au = 100.0;
    // The 3-D view's half-height at its target, AU, that --range takes. At
    // 1e-5 AU the Moon, the smallest body drawn, fills the view; nearer,
    // the eye soon sits inside its sphere, and from about 1e-8 AU on the
    // single-precision matrices can no longer tell the eye from the target
    // and the picture is black. Beyond 100 AU the scene is a dot.
    static constexpr double min_range_au = 1e-5;
    static constexpr double max_range_au = 100.0;

    struct SkyCamera {
        double lon_deg;  // azimuth (horizontal) or right ascension (equatorial), degrees
        double lat_deg;  // altitude or declination, degrees
        double fov_deg;  // vertical field of view, degrees
    };
    struct SolarCamera {
        double target[3];   // point looked at, scene units
        double eye_dir[3];  // unit vector from the target toward the eye
        double fov_deg;     // vertical field of view, degrees
        double view_range;  // half-height of the view at the target, scene units
    };

    HostView();

    ViewMode mode() const { return mode_; }
    void set_mode(ViewMode mode);
    int width_px() const { return width_px_; }
    int height_px() const { return height_px_; }
    void set_window_size(int width_px, int height_px);  // clamped to at least 1 x 1

    const SkyCamera& horizontal() const { return horizontal_; }
    const SkyCamera& equatorial() const { return equatorial_; }
    const SolarCamera& solar() const { return solar_; }
    void look_horizontal(double az_deg, double alt_deg);
    void look_equatorial(double ra_deg, double dec_deg);
    void set_fov(ViewMode mode, double fov_deg);  // clamped to [min_fov_deg, max_fov_deg]
    double fov_deg(ViewMode mode) const;
    void set_solar_target(const double target[3]);
    void set_solar_eye_direction(const double dir[3]);  // from the target toward the eye
    void set_solar_view_range(double view_range);       // must be > 0
    void solar_eye(double eye[3]) const;

    Mat4 projection(ViewMode mode) const;  // the view's normal projection
    Mat4 modelview(ViewMode mode) const;
    Mat4 screen_projection() const;  // pixels, y down

    // Scene point of the current view to screen-projection coordinates;
    // false when it is behind the camera or outside the window.
    bool project(const double scene[3], double* screen_x, double* screen_y) const;
    // Arcseconds per pixel: vertical field of view / window height.
    double resolution_arcsec(ViewMode mode) const;

    // GL: viewport, projection and model-view matrices of a frame of `mode`
    // (which becomes the current view); leaves GL_MODELVIEW selected.
    void load_frame(ViewMode mode);
    // GL: multiply the current matrix by the current view's projection /
    // by the screen projection.
    void mult_sky_projection() const;
    void mult_screen_projection() const;

private:
    const SkyCamera& sky(ViewMode mode) const;
    ViewMode mode_ = VIEW_HORIZONTAL;
    int width_px_ = 800, height_px_ = 600;
    SkyCamera horizontal_{180.0, 20.0, 60.0};
    SkyCamera equatorial_{0.0, 0.0, 60.0};
    SolarCamera solar_;
};

// Point of the horizontal / equatorial scene frame for a direction, on the
// sphere of radius `radius`.
void horizontal_to_sky_point(double az_deg, double alt_deg, double radius, double out[3]);
void equatorial_to_sky_point(double ra_deg, double dec_deg, double radius, double out[3]);

#endif
