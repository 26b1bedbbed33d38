// The Moon in the horizontal and equatorial sky views, lit for its phase.
//
// The Moon's centre and the sub-solar point of its surface (one lunar
// radius from the centre toward the Sun) go through the same host
// conversions to the screen; their screen offset gives the light's
// direction across the screen and the phase angle its depth. The sphere is
// drawn in the host's screen projection (pixels, y down), sized by the
// apparent diameter over the view's resolution.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "computation.h"
#include "ravoni.h"
#include "sky_light.h"

namespace {

constexpr double k_j2000_jd = 2451545.0;
constexpr double k_km_per_au = 149597870.0;
constexpr long k_planets_earth_index = 3;
constexpr int k_sphere_facets = 40;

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

}  // namespace

void VemarMoonOfEarth::paint_sky_view(my_time* time, ViewMode mode, bool draw, float opacity, double resolution)
{
    static double t_so[3];
    static double t_d_so;
    static double t_xyz[3];
    static double t_d;
    static Horizontal_Coordinates t_hor;
    static Equator_Coordinates t_equ;
    static double t_xyz_out[3];
    static double t_x, t_y;
    static double t_vd;
    static double t_d_pl;
    static double t_xyz_pl[3];
    static double t_dis_pl[3];
    static Ecliptic_Coordinates t_ecl_pl;
    static Horizontal_Coordinates t_hor_pl;
    static Equator_Coordinates t_equ_pl;
    static double t_xyz_out_pl[3];
    static double t_x_pl, t_y_pl;
    static double t_vector[3];
    static double t_z_angle_pl;
    static float position[4];
    static double t_ecl_equ_angle;
    VemarStarBase* self = this;
    const double jd = time->julian_day;

    // Positions and distances (both passes).
    if (!planets->Get_SC_Coordinates(time, k_planets_earth_index, COORD_RECTANGULAR, t_so)) {
        host->Pop_Drawing_State();
        return;
    }
    t_d_so = length3(t_so);
    if (!self->Get_SC_Coordinates(time, 0, COORD_RECTANGULAR, t_xyz)) {
        host->Pop_Drawing_State();
        return;
    }
    Ecliptic_Coordinates unused_ecl = {};
    ravoni_computation_ecl(time, &unused_ecl, &t_d);
    if (mode == VIEW_HORIZONTAL) {
        if (!self->Get_EC_Coordinates(time, 0, COORD_HORIZONTAL, &t_hor)) {
            host->Pop_Drawing_State();
            return;
        }
        host->Horizontal_To_Scene(&t_hor, &t_xyz_out[0], &t_xyz_out[1], &t_xyz_out[2]);
    } else if (mode == VIEW_EQUATORIAL) {
        if (!self->Get_EC_Coordinates(time, 0, COORD_EQUATORIAL, &t_equ)) {
            host->Pop_Drawing_State();
            return;
        }
        host->Equator_To_Scene(&t_equ, &t_xyz_out[0], &t_xyz_out[1], &t_xyz_out[2]);
    } else {
        host->Pop_Drawing_State();  // no such view: nothing is drawn
        return;
    }
    host->Push_Drawing_State();

    if (!draw) {
        // Feedback: one point at the Moon's place, after the frame's token.
        glTranslatef(GLfloat(t_xyz_out[0]), GLfloat(t_xyz_out[1]), GLfloat(t_xyz_out[2]));
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
        host->Pop_Drawing_State();
        host->Pop_Drawing_State();
        return;
    }

    if (!host->Project_To_Screen(t_xyz_out[0], t_xyz_out[1], t_xyz_out[2], &t_x, &t_y, 0)) {
        host->Pop_Drawing_State();
        host->Pop_Drawing_State();
        return;
    }
    host->Begin_Depth_Range(t_d);
    static const GLfloat ambient[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);

    t_vd = ravoni_apparent_diameter_deg(p_ravoni_info.diameter, t_d);

    // The sub-solar point: the centre moved one lunar radius toward the Sun,
    // then through the conversions that placed the centre.
    t_d_pl = length3(t_xyz);
    const double k = 1.0 - 0.5 * p_ravoni_info.diameter / (t_d_pl * k_km_per_au);
    for (int i = 0; i < 3; ++i) {
        t_xyz_pl[i] = k * t_xyz[i];
        t_dis_pl[i] = t_xyz_pl[i] - t_so[i];
    }
    host->Rectangular_To_Ecliptic(jd, t_dis_pl[0], t_dis_pl[1], t_dis_pl[2], &t_ecl_pl, k_j2000_jd);
    if (mode == VIEW_HORIZONTAL) {
        host->Precess_Ecliptic(&t_ecl_pl, k_j2000_jd, jd);
        host->Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_HORIZONTAL, &t_ecl_pl, &t_hor_pl, 0.0);
        host->Horizontal_To_Scene(&t_hor_pl, &t_xyz_out_pl[0], &t_xyz_out_pl[1], &t_xyz_out_pl[2]);
    } else {
        host->Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_EQUATORIAL, &t_ecl_pl, &t_equ_pl, 0.0);
        t_equ_pl.ra_deg.value = t_equ_pl.ra_h.value / 12.0 * 180.0;
        sexagesimal_split(&t_equ_pl.ra_deg);
        t_equ_pl.dec_deg.value = t_equ_pl.dec_h.value;
        sexagesimal_split(&t_equ_pl.dec_deg);
        host->Precess_Equator(&t_equ_pl, k_j2000_jd, jd);
        host->Equator_To_Scene(&t_equ_pl, &t_xyz_out_pl[0], &t_xyz_out_pl[1], &t_xyz_out_pl[2]);
    }
    host->Project_To_Screen(t_xyz_out_pl[0], t_xyz_out_pl[1], t_xyz_out_pl[2], &t_x_pl, &t_y_pl, 0);

    // The light: across the screen from the sub-solar point, in depth after
    // the phase angle; fixed in eye space, the model-view being the identity.
    t_z_angle_pl = ravoni_phase_angle_rad(t_d_pl, t_d, t_d_so);
    ravoni_sky_light_vector(t_x - t_x_pl, t_y - t_y_pl, t_z_angle_pl, t_vector);
    load_projection(host, 0);
    for (int i = 0; i < 3; ++i)
        position[i] = GLfloat(-t_vector[i]);
    position[3] = 0.0f;
    glLightfv(GL_LIGHT2, GL_POSITION, position);
    glDepthMask(GL_FALSE);

    glTranslatef(GLfloat(t_x), GLfloat(t_y), 0.0f);
    glScalef(GLfloat(1.0 / host->screen_scale_x), GLfloat(1.0 / host->screen_scale_y),
             GLfloat(1.0 / host->screen_scale_y));
    const double radius = ravoni_sky_sphere_radius(t_vd, resolution);
    if (mode == VIEW_HORIZONTAL)
        glEnable(GL_LIGHT3);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, p_ravoni_info.texture);
    t_ecl_equ_angle = p_ravoni_info.equator_angle;
    // The polar axis turned by 90 degrees less the equator angle about the
    // screen's x axis; the Moon does not spin in the sky views.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(GLfloat(-t_ecl_equ_angle), 1.0f, 0.0f, 0.0f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1.0f, 1.0f, 1.0f, opacity);
    if (GLUquadric* quadric = gluNewQuadric()) {
        gluQuadricTexture(quadric, GL_TRUE);
        gluQuadricOrientation(quadric, GLU_OUTSIDE);
        gluSphere(quadric, radius, k_sphere_facets, k_sphere_facets);
        gluDeleteQuadric(quadric);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);

    load_projection(host, 1);
    host->End_Depth_Range();
    host->Pop_Drawing_State();
    host->Pop_Drawing_State();
}
