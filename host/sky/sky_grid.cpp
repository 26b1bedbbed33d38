// Grid lines as strips of scene points from Horizontal_To_Scene and
// Equator_To_Scene, so they fall exactly where the modules' objects do.
#include "sky_grid.h"

#include <GL/gl.h>

#include "astro_records.h"
#include "host_services.h"
#include "host_text.h"
#include "screen_drawing.h"
#include "sky_glyphs.h"

namespace {

void horizontal_vertex(HostServices& s, double alt_deg, double az_deg)
{
    Horizontal_Coordinates hor{};
    fill_horizontal(&hor, alt_deg, az_deg);
    double x, y, z;
    s.Horizontal_To_Scene(&hor, &x, &y, &z);
    glVertex3d(x, y, z);
}

void equator_vertex(HostServices& s, double ra_deg, double dec_deg)
{
    Equator_Coordinates equ{};
    fill_equator(&equ, ra_deg, dec_deg);
    double x, y, z;
    s.Equator_To_Scene(&equ, &x, &y, &z);
    glVertex3d(x, y, z);
}

void begin_lines()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
}

}  // namespace

void sky_draw_horizontal_grid(HostServices& s)
{
    begin_lines();
    for (int alt = -75; alt <= 75; alt += 15) {
        if (alt == 0)
            glColor4f(0.75f, 0.85f, 0.6f, 0.8f);
        else
            glColor4f(0.55f, 0.7f, 0.55f, 0.35f);
        glBegin(GL_LINE_LOOP);
        for (int az = 0; az < 360; az += 2)
            horizontal_vertex(s, alt, az);
        glEnd();
    }
    glColor4f(0.55f, 0.7f, 0.55f, 0.35f);
    for (int az = 0; az < 360; az += 15) {
        glBegin(GL_LINE_STRIP);
        for (int alt = -90; alt <= 90; alt += 2)
            horizontal_vertex(s, alt, az);
        glEnd();
    }
}

void sky_draw_equatorial_grid(HostServices& s)
{
    begin_lines();
    for (int dec = -75; dec <= 75; dec += 15) {
        if (dec == 0)
            glColor4f(0.6f, 0.75f, 0.95f, 0.8f);
        else
            glColor4f(0.45f, 0.6f, 0.85f, 0.35f);
        glBegin(GL_LINE_LOOP);
        for (int ra = 0; ra < 360; ra += 2)
            equator_vertex(s, ra, dec);
        glEnd();
    }
    glColor4f(0.45f, 0.6f, 0.85f, 0.35f);
    for (int hour = 0; hour < 24; ++hour) {
        glBegin(GL_LINE_STRIP);
        for (int dec = -90; dec <= 90; dec += 2)
            equator_vertex(s, hour * 15.0, dec);
        glEnd();
    }
}

void sky_draw_cardinal_points(HostServices& s)
{
    static const struct {
        const char* label;
        double az_deg;
    // TRANSLATORS: the cardinal points; the sky draws them with glyphs of
    // the capital letters A-Z only.
    } points[] = {{N_("N"), 0.0}, {N_("E"), 90.0}, {N_("S"), 180.0}, {N_("W"), 270.0}};
    begin_lines();
    const ScreenDrawing screen(s);
    glLineWidth(2.0f);
    glColor4f(1.0f, 0.85f, 0.4f, 0.95f);
    for (const auto& p : points) {
        Horizontal_Coordinates hor{};
        fill_horizontal(&hor, 2.0, p.az_deg);
        double x, y, z, sx, sy;
        s.Horizontal_To_Scene(&hor, &x, &y, &z);
        if (s.Project_To_Screen(x, y, z, &sx, &sy, 0))
            draw_stroke_text(_(p.label), sx, sy - 10.0, 14.0);
    }
}

void sky_draw_horizon(HostServices& s)
{
    begin_lines();
    glColor4f(0.75f, 0.8f, 0.65f, 0.35f);
    glBegin(GL_LINE_LOOP);
    for (int az = 0; az < 360; az += 2)
        horizontal_vertex(s, 0.0, az);
    glEnd();
}
