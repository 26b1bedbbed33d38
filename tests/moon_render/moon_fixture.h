// The Moon object set up as the host sets it up, for the render tests: made
// by the module's Init_Class, its base members filled (the given host, a
// planets stand-in answering for the Earth, a paths record), On_Init run so
// that the display defaults are in force; released by Delete_Class.
//
// GlSnapshot reads the GL state a paint call must leave as it found it.
#ifndef TESTS_MOON_RENDER_MOON_FIXTURE_H
#define TESTS_MOON_RENDER_MOON_FIXTURE_H

#include <GL/gl.h>

#include <array>
#include <string>

#include "null_plugin.h"
#include "ravoni.h"

// The module's globals, as the tests name them.
using namespace ravoni;

extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

// The planets object as far as the Moon asks it: the Earth (index 3) at
// `earth_au`, heliocentric ecliptic AU; `ok` false makes it fail.
class EarthStub final : public NullStarObject {
public:
    double earth_au[3] = {-0.18, 0.97, 0.0};
    bool ok = true;

    bool Get_SC_Coordinates(my_time*, long index, Coordinates system, void* out) override
    {
        if (!ok || index != 3 || system != COORD_RECTANGULAR)
            return false;
        for (int k = 0; k < 3; ++k)
            static_cast<double*>(out)[k] = earth_au[k];
        return true;
    }
    int m_index_count() override { return 9; }
};

struct MoonUnderTest {
    MoonUnderTest(VemarHost* host, VemarStarBase* planets, const char* data_dir) : paths{data_dir, "", ""}
    {
        Init_Class(&moon);
        moon->plugin_menu = nullptr;
        moon->planets = planets;
        moon->host = host;
        moon->paths = &paths;
        moon->On_Init();
    }
    ~MoonUnderTest() { Delete_Class(&moon); }
    MoonUnderTest(const MoonUnderTest&) = delete;
    MoonUnderTest& operator=(const MoonUnderTest&) = delete;

    vemar_paths_t paths;
    VemarStarBase* moon = nullptr;
};

// What a paint call must leave as it found it.
struct GlSnapshot {
    std::array<GLint, 6> depths{};  // attrib, client attrib, model-view, projection, texture stacks; matrix mode
    std::array<GLdouble, 16> projection{}, modelview{};
    std::array<GLboolean, 9> enabled{};  // lighting, lights 1-3, texture, cull, blend, colour material, depth mask
    std::array<GLfloat, 4> colour{};
    std::array<GLfloat, 2> depth_range{};
    GLint texture_binding = 0;

    static GlSnapshot current()
    {
        GlSnapshot s;
        const GLenum depth_names[6] = {GL_ATTRIB_STACK_DEPTH,    GL_CLIENT_ATTRIB_STACK_DEPTH,
                                       GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH,
                                       GL_TEXTURE_STACK_DEPTH,   GL_MATRIX_MODE};
        for (int i = 0; i < 6; ++i)
            glGetIntegerv(depth_names[i], &s.depths[i]);
        glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview.data());
        const GLenum caps[8] = {GL_LIGHTING,   GL_LIGHT1,    GL_LIGHT2, GL_LIGHT3,
                                GL_TEXTURE_2D, GL_CULL_FACE, GL_BLEND,  GL_COLOR_MATERIAL};
        for (int i = 0; i < 8; ++i)
            s.enabled[i] = glIsEnabled(caps[i]);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.enabled[8]);
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        glGetFloatv(GL_DEPTH_RANGE, s.depth_range.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture_binding);
        return s;
    }
    // The names of the parts that differ, empty when none does.
    std::string differences(const GlSnapshot& o) const
    {
        std::string out;
        if (depths != o.depths)
            out += " stack depths/matrix mode";
        if (projection != o.projection)
            out += " projection";
        if (modelview != o.modelview)
            out += " model-view";
        if (enabled != o.enabled)
            out += " switches";
        if (colour != o.colour)
            out += " colour";
        if (depth_range != o.depth_range)
            out += " depth range";
        if (texture_binding != o.texture_binding)
            out += " texture binding";
        return out;
    }
    bool operator==(const GlSnapshot& o) const
    {
        return depths == o.depths && projection == o.projection && modelview == o.modelview &&
               enabled == o.enabled && colour == o.colour && depth_range == o.depth_range &&
               texture_binding == o.texture_binding;
    }
};

#endif
