// The screen projection and the host's lights together give the Moon its
// right phase: a sphere drawn the way the Moon module draws it in the sky
// views (light direction from the screen offset to the sub-solar point and
// the phase angle, back faces culled) is lit on the side toward the Sun,
// as far as the phase angle says.
#include <GL/glu.h>

#include <cmath>

#include "gl_fixture.h"

namespace {
constexpr double radius_px = 60.0;

// Draws the lit Moon at the window centre with the Sun's side toward the
// screen's left (the sub-solar point 10 pixels left of the centre).
void draw_moon(HostServices& host, double phase_deg, int width, int height)
{
    const double x = width / 2.0, y = height / 2.0, x_pl = x - 10.0, y_pl = y;
    const double vx = x - x_pl, vy = y - y_pl, len = std::hypot(vx, vy);
    const double vz = -len * std::tan(phase_deg * M_PI / 180.0 - M_PI / 2.0);

    host.Push_Drawing_State();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    host.Load_Projection(0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat position[4] = {GLfloat(-vx), GLfloat(-vy), GLfloat(-vz), 0.0f};
    glLightfv(GL_LIGHT2, GL_POSITION, position);
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glDepthMask(GL_FALSE);
    glTranslatef(GLfloat(x), GLfloat(y), 0.0f);
    glScalef(GLfloat(1.0 / host.screen_scale_x), GLfloat(1.0 / host.screen_scale_y),
             GLfloat(1.0 / host.screen_scale_y));
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    GLUquadric* q = gluNewQuadric();
    gluQuadricOrientation(q, GLU_OUTSIDE);
    gluSphere(q, radius_px, 40, 40);
    gluDeleteQuadric(q);
    host.Pop_Drawing_State();
}
}  // namespace

class MoonPhaseTest : public HostGLTest {};

TEST_F(MoonPhaseTest, LitSideFacesTheSunByThePhaseAngle)
{
    struct Case {
        double phase_deg;
        double lit_at, dark_at;  // offsets along the Sun's side, in radii (-1: sunward limb)
    };
    // The terminator crosses the disc's diameter at r cos(phase).
    const Case cases[] = {{60.0, 0.0, 0.8}, {90.0, -0.5, 0.25}, {120.0, -0.85, -0.3}, {30.0, 0.5, 1.5}};
    host.current_time.julian_day = 2461398.5;  // the lights' strength does not matter here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase_deg);
        host.begin_frame(VIEW_HORIZONTAL);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_moon(host, c.phase_deg, width, height);
        const auto rows = read_rows_from_top();
        auto level = [&](double offset) {
            const int px = int(width / 2.0 + offset * radius_px);
            return px < width ? int(pixel(rows, px, height / 2)[0]) : 0;
        };
        // Lit well above the night side, which only the weak ambient reaches.
        EXPECT_GT(level(c.lit_at), 60) << "should be lit";
        EXPECT_LT(level(c.dark_at), 20) << "should be dark";
        EXPECT_GT(level(-0.9), 60) << "sunward limb";
    }
}
