// The recording host double: records each call, answers from hooks or defaults.
#include "recording_host.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vemar_testkit {
namespace {
std::string fmt(const char* f, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, f);
    vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

bool has_room(GLenum depth_query, GLenum max_query)
{
    GLint depth = 0, max = 0;
    glGetIntegerv(depth_query, &depth);
    glGetIntegerv(max_query, &max);
    return depth < max;  // both stay 0 without a current context
}

// Saves what the host's bracket saves; false when there is no context or a
// stack is full.
bool save_gl_state()
{
    if (!has_room(GL_ATTRIB_STACK_DEPTH, GL_MAX_ATTRIB_STACK_DEPTH) ||
        !has_room(GL_CLIENT_ATTRIB_STACK_DEPTH, GL_MAX_CLIENT_ATTRIB_STACK_DEPTH) ||
        !has_room(GL_PROJECTION_STACK_DEPTH, GL_MAX_PROJECTION_STACK_DEPTH) ||
        !has_room(GL_MODELVIEW_STACK_DEPTH, GL_MAX_MODELVIEW_STACK_DEPTH))
        return false;
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);  // settles a pending glColor before the save
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GLenum(mode));
    return true;
}

void restore_gl_state()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);  // as at the save
    glPopAttrib();  // the matrix mode is part of the transform attributes
}
}  // namespace

RecordingHost::RecordingHost()
{
    current_time = my_time{2451545.0, 0.0};
    focus_object = nullptr;
    view_range = 1.0f;
    screen_scale_x = 1.0;
    screen_scale_y = 1.0;
    scene_units_per_au = 1.0;
    main_window_info = nullptr;
}

std::vector<std::string> RecordingHost::calls_named(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    return out;
}

int RecordingHost::count(const std::string& name) const
{
    int n = 0;
    for (const auto& c : calls)
        if (c.compare(0, name.size() + 1, name + "(") == 0)
            ++n;
    return n;
}

bool RecordingHost::Convert_Coordinates(double jd, Coordinates from, Coordinates to, const void* src, void* dst,
                                        double dist_au)
{
    calls.push_back(fmt("Convert_Coordinates(%.17g, %d, %d, %.17g)", jd, from, to, dist_au));
    return on_convert ? on_convert(jd, from, to, src, dst, dist_au) : convert_result;
}

bool RecordingHost::Rectangular_To_Ecliptic(double jd, double x, double y, double z, Ecliptic_Coordinates* out,
                                            double epoch)
{
    calls.push_back(fmt("Rectangular_To_Ecliptic(%.17g, %.17g, %.17g, %.17g, %.17g)", jd, x, y, z, epoch));
    return on_rect_to_ecl ? on_rect_to_ecl(jd, x, y, z, out, epoch) : true;
}

bool RecordingHost::Precess_Ecliptic(Ecliptic_Coordinates* coords, double from_jd, double to_jd)
{
    calls.push_back(fmt("Precess_Ecliptic(%.17g, %.17g)", from_jd, to_jd));
    return on_precess_ecliptic ? on_precess_ecliptic(coords, from_jd, to_jd) : true;
}

bool RecordingHost::Precess_Equator(Equator_Coordinates* coords, double from_jd, double to_jd)
{
    calls.push_back(fmt("Precess_Equator(%.17g, %.17g)", from_jd, to_jd));
    return on_precess_equator ? on_precess_equator(coords, from_jd, to_jd) : true;
}

void RecordingHost::Solar_To_Scene(double* x, double* y, double* z)
{
    calls.push_back(fmt("Solar_To_Scene(%.17g, %.17g, %.17g)", *x, *y, *z));
    if (on_solar_to_scene)
        on_solar_to_scene(x, y, z);
}

void RecordingHost::Horizontal_To_Scene(const Horizontal_Coordinates* c, double* x, double* y, double* z)
{
    calls.push_back(fmt("Horizontal_To_Scene(%.17g, %.17g)", c->altitude.value, c->azimuth.value));
    if (on_horizontal_to_scene)
        on_horizontal_to_scene(c, x, y, z);
    else
        *x = *y = *z = 0.0;
}

void RecordingHost::Equator_To_Scene(const Equator_Coordinates* c, double* x, double* y, double* z)
{
    calls.push_back(fmt("Equator_To_Scene(%.17g, %.17g)", c->ra_deg.value, c->dec_deg.value));
    if (on_equator_to_scene)
        on_equator_to_scene(c, x, y, z);
    else
        *x = *y = *z = 0.0;
}

bool RecordingHost::Project_To_Screen(double x, double y, double z, double* sx, double* sy, int flags)
{
    calls.push_back(fmt("Project_To_Screen(%.17g, %.17g, %.17g, %d)", x, y, z, flags));
    if (on_project)
        return on_project(x, y, z, sx, sy);
    *sx = project_x;
    *sy = project_y;
    return project_result;
}

void RecordingHost::Get_Eye_Position(double eye_xyz[3], double target_xyz[3])
{
    calls.push_back("Get_Eye_Position()");
    if (on_eye) {
        on_eye(eye_xyz, target_xyz);
    } else {
        for (int k = 0; k < 3; ++k)
            eye_xyz[k] = target_xyz[k] = 0.0;
    }
}

double RecordingHost::Get_View_Resolution(ViewMode mode)
{
    calls.push_back(fmt("Get_View_Resolution(%d)", mode));
    return view_resolution;
}

bool RecordingHost::Get_Sun_Altitude(const my_time* time, sun_position_t* out, int flags)
{
    calls.push_back(fmt("Get_Sun_Altitude(%.17g, %s, %d)", time->julian_day,
                        time == &current_time ? "current_time" : "other", flags));
    if (sun_result) {
        out->altitude_deg = sun_altitude_deg;
        out->azimuth_deg = 180.0;
    }
    return sun_result;
}

uint32_t RecordingHost::Get_Feedback_Token(VemarStarBase* object, long index, int flags)
{
    calls.push_back(fmt("Get_Feedback_Token(%p, %ld, %d)", static_cast<void*>(object), index, flags));
    return feedback_token;
}

void RecordingHost::Push_Drawing_State()
{
    calls.push_back("Push_Drawing_State()");
    saved_.push_back(save_gl_state());
    ++depth;
    if (on_push)
        on_push();
}

void RecordingHost::Pop_Drawing_State()
{
    calls.push_back("Pop_Drawing_State()");
    if (depth == 0) {
        ++unmatched_pops;
        return;
    }
    --depth;
    if (on_pop)
        on_pop();
    if (saved_.back())
        restore_gl_state();
    saved_.pop_back();
}

void RecordingHost::Begin_Depth_Range(double dist_au)
{
    calls.push_back(fmt("Begin_Depth_Range(%.17g)", dist_au));
    ++depth_ranges;
}

void RecordingHost::End_Depth_Range()
{
    calls.push_back("End_Depth_Range()");
    if (depth_ranges == 0)
        ++unmatched_depth_ends;
    else
        --depth_ranges;
}

void RecordingHost::Load_Projection(int which)
{
    calls.push_back(fmt("Load_Projection(%d)", which));
    if (on_load_projection)
        on_load_projection(which);
}

void RecordingHost::Draw_Panorama_Band(uint32_t texture, int repeat, int start, float span, float lower, float upper)
{
    calls.push_back(fmt("Draw_Panorama_Band(%u, %d, %d, %.9g, %.9g, %.9g)", texture, repeat, start, span, lower, upper));
    if (on_draw_panorama_band)
        on_draw_panorama_band(texture, repeat, start, span, lower, upper);
}

unsigned char* RecordingHost::Load_Image(const char* path, image_info_t* info)
{
    calls.push_back(fmt("Load_Image(%s)", path));
    return on_load_image ? on_load_image(path, info) : nullptr;
}

bool RecordingHost::Config_Get(const char* key, char* buffer)
{
    calls.push_back(fmt("Config_Get(%s)", key));
    const auto found = settings.find(key);
    snprintf(buffer, 256, "%s", found == settings.end() ? "" : found->second.c_str());
    return found != settings.end();
}

bool RecordingHost::Config_Set(const char* key, const char* value)
{
    calls.push_back(fmt("Config_Set(%s, %s)", key, value));
    settings[key] = value;
    if (on_config_set)
        on_config_set(key, value);
    return true;
}

void RecordingHost::Request_Redraw()
{
    calls.push_back("Request_Redraw()");
    if (on_redraw)
        on_redraw();
}

bool RecordingHost::Register_Init_UI(vemar_init_ui_callback callback, void* user_data, int flags)
{
    calls.push_back(fmt("Register_Init_UI(%d)", flags));
    init_ui.emplace_back(callback, user_data);
    if (on_register_init_ui)
        on_register_init_ui(callback, user_data);
    return true;
}

}  // namespace vemar_testkit
