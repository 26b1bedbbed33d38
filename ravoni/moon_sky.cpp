// The Moon in the horizontal and equatorial sky views, lit for its phase.
//
// The Moon's centre and the sub-solar point of its surface (one lunar
// radius from the centre toward the Sun) go through the same host
// conversions to the screen; their screen offset gives the light's
// direction across the screen and the phase angle its depth. The sphere is
// drawn in the host's screen projection (pixels, y down), sized by the
// apparent diameter over the view's resolution: a disc that hides, by the
// opacity, what lies behind it, and the sunlight of its surface added to
// the sky in front of it. Positions are heliocentric
// or geocentric rectangular ecliptic coordinates in AU.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "computation.h"
#include "time_scale.h"
#include "kit/drawing_state.h"
#include "ravoni.h"
#include "moon_sphere.h"
#include "sky_light.h"
#include "vemar_constants.h"

using namespace ravoni;

namespace {

constexpr double k_j2000_jd = 2451545.0;

// The working values of the sky views; they persist from frame to frame
// and each is written before it is read.
struct SkyValues {
    double t_so[3];             // heliocentric Earth
    double t_d_so;              // Sun to Earth
    double t_xyz[3];            // heliocentric Moon
    double t_d;                 // Earth to Moon, from the ephemeris
    Horizontal_Coordinates t_hor;
    Equator_Coordinates t_equ;
    double t_xyz_out[3];        // the Moon in scene coordinates
    double t_x, t_y;            // ... and on screen
    double t_vd;                // apparent diameter, degrees
    double t_d_pl;              // Sun to Moon
    double t_xyz_pl[3];         // heliocentric sub-solar point
    double t_dis_pl[3];         // geocentric sub-solar point
    Ecliptic_Coordinates t_ecl_pl;
    Horizontal_Coordinates t_hor_pl;
    Equator_Coordinates t_equ_pl;
    double t_xyz_out_pl[3];     // the sub-solar point in scene coordinates
    double t_x_pl, t_y_pl;      // ... and on screen
    double t_vector[3];         // light vector; GL_LIGHT2 sits at its negation
    double t_z_angle_pl;        // phase angle, radians
    float position[4];          // GL_LIGHT2's directional position
    double t_ecl_equ_angle;     // the Moon's equator against the ecliptic, degrees
};
SkyValues sky;

double length3(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The projection matrix reset to the host's projection `which`, the
// model-view to the identity.
void load_projection(VemarHost* host, int which)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    host->Load_Projection(which);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The Earth, the Moon, their distance and the Moon's place in the view's
// scene. False when one is unknown or the view is no sky view.
bool place_moon(VemarStarBase* moon, my_time* time, ViewMode mode)
{
    if (!moon->planets->Get_SC_Coordinates(time, vemar_planets_earth_index, COORD_RECTANGULAR, sky.t_so))
        return false;
    sky.t_d_so = length3(sky.t_so);
    if (!moon->Get_SC_Coordinates(time, 0, COORD_RECTANGULAR, sky.t_xyz))
        return false;
    Ecliptic_Coordinates unused_ecl = {};
    ravoni_moon_at(time, &unused_ecl, &sky.t_d);
    VemarHost* host = moon->host;
    if (mode == VIEW_HORIZONTAL) {
        if (!moon->Get_EC_Coordinates(time, 0, COORD_HORIZONTAL, &sky.t_hor))
            return false;
        host->Horizontal_To_Scene(&sky.t_hor, &sky.t_xyz_out[0], &sky.t_xyz_out[1], &sky.t_xyz_out[2]);
        return true;
    }
    if (mode == VIEW_EQUATORIAL) {
        if (!moon->Get_EC_Coordinates(time, 0, COORD_EQUATORIAL, &sky.t_equ))
            return false;
        host->Equator_To_Scene(&sky.t_equ, &sky.t_xyz_out[0], &sky.t_xyz_out[1], &sky.t_xyz_out[2]);
        return true;
    }
    return false;
}

// The sub-solar point on screen, through the conversions by which
// Get_EC_Coordinates places the Moon's centre, its distance included: the
// host shifts both by the observer's parallax (up to a degree, four times
// the offset between them), so only alike do they give the light's
// direction. Its own projection result is not needed: a point beside the
// visible Moon is near enough.
void place_sub_solar_point(VemarHost* host, double jd, ViewMode mode)
{
    sky.t_d_pl = length3(sky.t_xyz);
    const double k = 1.0 - 0.5 * p_ravoni_info.diameter / (sky.t_d_pl * vemar_km_per_au);
    for (int i = 0; i < 3; ++i) {
        sky.t_xyz_pl[i] = k * sky.t_xyz[i];
        sky.t_dis_pl[i] = sky.t_xyz_pl[i] - sky.t_so[i];
    }
    host->Rectangular_To_Ecliptic(jd, sky.t_dis_pl[0], sky.t_dis_pl[1], sky.t_dis_pl[2], &sky.t_ecl_pl, k_j2000_jd);
    const double dist_pl_au = length3(sky.t_dis_pl);
    if (mode == VIEW_HORIZONTAL) {
        host->Precess_Ecliptic(&sky.t_ecl_pl, k_j2000_jd, jd);
        host->Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_HORIZONTAL, &sky.t_ecl_pl, &sky.t_hor_pl, dist_pl_au);
        host->Horizontal_To_Scene(&sky.t_hor_pl, &sky.t_xyz_out_pl[0], &sky.t_xyz_out_pl[1], &sky.t_xyz_out_pl[2]);
    } else {
        host->Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_EQUATORIAL, &sky.t_ecl_pl, &sky.t_equ_pl, dist_pl_au);
        sky.t_equ_pl.ra_deg.value = sky.t_equ_pl.ra_h.value / 12.0 * 180.0;
        sexagesimal_split(&sky.t_equ_pl.ra_deg);
        sky.t_equ_pl.dec_deg.value = sky.t_equ_pl.dec_h.value;
        sexagesimal_split(&sky.t_equ_pl.dec_deg);
        host->Precess_Equator(&sky.t_equ_pl, k_j2000_jd, jd);
        host->Equator_To_Scene(&sky.t_equ_pl, &sky.t_xyz_out_pl[0], &sky.t_xyz_out_pl[1], &sky.t_xyz_out_pl[2]);
    }
    host->Project_To_Screen(sky.t_xyz_out_pl[0], sky.t_xyz_out_pl[1], sky.t_xyz_out_pl[2], &sky.t_x_pl, &sky.t_y_pl, 0);
}

// The sky's own colour around the Moon, read from what the frame holds so
// far at four points just outside the disc (per channel the least of them,
// so a star or a grid line beside it does not count). Black when none lies
// inside the viewport. Screen coordinates are the screen projection's
// pixels (y down).
void sky_colour_beside(double x_px, double y_px, double radius_px, GLfloat out[3])
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double reach = radius_px * 1.25 + 3.0;
    const double offsets[4][2] = {{reach, 0.0}, {-reach, 0.0}, {0.0, reach}, {0.0, -reach}};
    GLfloat least[3] = {1.0f, 1.0f, 1.0f};
    bool any = false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (const auto& d : offsets) {
        const double px = x_px + d[0], py = y_px + d[1];
        if (!(px >= 0.0 && py >= 0.0 && px < viewport[2] && py < viewport[3]))
            continue;
        GLubyte rgb[3] = {0, 0, 0};
        glReadPixels(viewport[0] + GLint(px), viewport[1] + viewport[3] - 1 - GLint(py), 1, 1, GL_RGB,
                     GL_UNSIGNED_BYTE, rgb);
        for (int c = 0; c < 3; ++c)
            least[c] = std::min(least[c], rgb[c] / 255.0f);
        any = true;
    }
    for (int c = 0; c < 3; ++c)
        out[c] = any ? least[c] : 0.0f;
}

// The sunlight the Moon sends, as a share of its surface's brightness; the
// night's opacity, so that the lit side at night is as bright as a disc of
// that opacity over a black sky.
constexpr float k_moon_light = 0.9f;

// In the screen projection: GL_LIGHT2 after the light vector, fixed in eye
// space (the model-view is the identity then), and the sphere of `radius`
// at the Moon's screen place in two passes; the sky projection is loaded
// again afterwards.
//
// The sky's light lies in front of the Moon, so the disc hides, by the
// opacity, only what lies behind it (the stars): the first pass blends the
// disc toward the sky's own colour beside it, and the second adds the
// sunlight of the textured, lit surface. By day the unlit side is the
// sky's colour and the lit side stands out of it; at night the unlit side
// hides the stars and the lit side is as bright as ever.
void draw_lit_sphere(VemarHost* host, float opacity, double radius)
{
    load_projection(host, 0);
    GLfloat sky_rgb[3];
    sky_colour_beside(sky.t_x, sky.t_y, radius, sky_rgb);
    for (int i = 0; i < 3; ++i)
        sky.position[i] = GLfloat(-sky.t_vector[i]);
    sky.position[3] = 0.0f;
    glLightfv(GL_LIGHT2, GL_POSITION, sky.position);
    glDepthMask(GL_FALSE);

    glTranslatef(GLfloat(sky.t_x), GLfloat(sky.t_y), 0.0f);
    glScalef(GLfloat(1.0 / host->screen_scale_x), GLfloat(1.0 / host->screen_scale_y),
             GLfloat(1.0 / host->screen_scale_y));
    sky.t_ecl_equ_angle = p_ravoni_info.equator_angle;
    // The polar axis turned by 90 degrees less the equator angle about the
    // screen's x axis; the Moon does not spin in the sky views.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(GLfloat(-sky.t_ecl_equ_angle), 1.0f, 0.0f, 0.0f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);

    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(sky_rgb[0], sky_rgb[1], sky_rgb[2], opacity);
    moon_sphere_draw(radius, false);

    if (lighting)
        glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, p_ravoni_info.texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, k_moon_light);
    moon_sphere_draw(radius, true);

    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    load_projection(host, 1);
}

}  // namespace

void VemarMoonOfEarth::paint_sky_view(my_time* time, ViewMode mode, bool draw, float opacity, double resolution)
{
    if (!place_moon(this, time, mode))
        return;  // nothing to draw in this frame
    vemar_kit::DrawingState inner(host);

    if (!draw) {
        // Feedback: one point at the Moon's place, after the frame's token.
        glTranslatef(GLfloat(sky.t_xyz_out[0]), GLfloat(sky.t_xyz_out[1]), GLfloat(sky.t_xyz_out[2]));
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
        return;
    }
    if (!host->Project_To_Screen(sky.t_xyz_out[0], sky.t_xyz_out[1], sky.t_xyz_out[2], &sky.t_x, &sky.t_y, 0))
        return;

    host->Begin_Depth_Range(sky.t_d);
    static const GLfloat ambient[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    sky.t_vd = ravoni_apparent_diameter_deg(p_ravoni_info.diameter, sky.t_d);
    place_sub_solar_point(host, time->julian_day, mode);
    sky.t_z_angle_pl = ravoni_phase_angle_rad(sky.t_d_pl, sky.t_d, sky.t_d_so);
    ravoni_sky_light_vector(sky.t_x - sky.t_x_pl, sky.t_y - sky.t_y_pl, sky.t_z_angle_pl, sky.t_vector);
    draw_lit_sphere(host, opacity, ravoni_sky_sphere_radius(sky.t_vd, resolution));
    host->End_Depth_Range();
}
