// The Moon's sphere from arrays, with the triangles that cannot show left
// out, against the utility library's quadric sphere it replaces: in the
// same GL state the two must give the same pixels, for discs from a few
// pixels to most of the window, partly off the window, lit and textured or
// flat, with culling on (the triangles are chosen) and off (all drawn).
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "gl_context.h"
#include "moon_sphere.h"

namespace {

constexpr int k_w = 320, k_h = 200;

struct SphereCase {
    const char* name;
    double x_px, y_px, radius_px;  // centre in the screen projection (y down)
    float tilt_deg;                // about the screen's x axis
    bool textured, culled;
};

const SphereCase k_cases[] = {
    {"tiny", 100.3, 70.6, 2.7, 83.0f, true, true},
    {"small, as the Moon in a wide view", 161.25, 99.5, 9.4, 96.7f, true, true},
    {"small and flat", 40.7, 150.2, 9.4, 96.7f, false, true},
    {"medium", 170.0, 90.0, 41.3, 70.0f, true, true},
    {"large, over the window's edge", 300.4, 20.7, 130.0, 110.0f, true, true},
    {"small, no culling", 161.25, 99.5, 9.4, 96.7f, true, false},
};

// A texture with detail at every scale, so that a texture coordinate out of
// place shows.
GLuint pattern_texture()
{
    std::vector<GLubyte> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            GLubyte* p = &rgba[4 * (y * 64 + x)];
            p[0] = GLubyte(x * 4);
            p[1] = GLubyte(y * 8);
            p[2] = GLubyte(((x / 4 + y / 4) % 2) * 255);
            p[3] = 255;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return name;
}

std::vector<GLubyte> draw(const SphereCase& c, GLuint texture, bool from_arrays)
{
    glViewport(0, 0, k_w, k_h);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, k_w, k_h, 0.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[4] = {0.6f, -0.3f, 0.74f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTranslated(c.x_px, c.y_px, 0.0);
    glRotatef(c.tilt_deg, 1.0f, 0.0f, 0.0f);
    glRotatef(17.0f, 0.0f, 1.0f, 0.0f);
    if (c.culled) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (c.textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    if (from_arrays) {
        ravoni::moon_sphere_draw(c.radius_px, c.textured);
    } else {
        GLUquadric* q = gluNewQuadric();
        gluQuadricTexture(q, c.textured ? GL_TRUE : GL_FALSE);
        gluQuadricOrientation(q, GLU_OUTSIDE);
        gluSphere(q, c.radius_px, ravoni::k_moon_sphere_facets, ravoni::k_moon_sphere_facets);
        gluDeleteQuadric(q);
    }
    std::vector<GLubyte> rgb(k_w * k_h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, k_w, k_h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

TEST(MoonSphere, SamePixelsAsTheQuadricSphere)
{
    TestGLContext context(k_w, k_h);
    ASSERT_TRUE(context.ok());
    const GLuint texture = pattern_texture();
    for (const SphereCase& c : k_cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GLubyte> quadric = draw(c, texture, false);
        const std::vector<GLubyte> arrays = draw(c, texture, true);
        int differing = 0, worst = 0, changed_from_clear = 0;
        for (size_t i = 0; i < quadric.size(); ++i) {
            const int d = std::abs(int(quadric[i]) - int(arrays[i]));
            differing += d > 0;
            worst = std::max(worst, d);
        }
        for (size_t i = 0; i < quadric.size(); i += 3)
            changed_from_clear += quadric[i + 2] != 77;  // the clear colour's blue
        EXPECT_GT(changed_from_clear, 0) << "the sphere drew nothing";
        EXPECT_LE(worst, 1) << differing << " channel values differ";
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
