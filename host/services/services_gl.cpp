// The host services of the view and drawing concern: projections on the
// HostView, drawing-state brackets, depth slices, feedback tokens and the
// panorama band, plus the frame set-up and the bracket balance check that
// the host's own code calls around each module.
#include <GL/gl.h>
#include <glib.h>

#include "host_services.h"
#include "lights.h"
#include "panorama_band.h"
#include "vemar_plugin.h"
#include "view.h"

namespace {
enum BracketFault { left_open, excess_pop, stacks_full, excess_depth_end, bad_projection };

const char* module_name(const VemarStarBase* module)
{
    if (!module)
        return "the host";
    return module->host_module_name ? module->host_module_name : "(unnamed module)";
}
}  // namespace

void HostServices::Solar_To_Scene(double* x, double* y, double* z)
{
    *x *= scene_units_per_au;
    *y *= scene_units_per_au;
    *z *= scene_units_per_au;
}

void HostServices::Horizontal_To_Scene(const Horizontal_Coordinates* coords, double* x, double* y, double* z)
{
    double p[3];
    horizontal_to_sky_point(coords->azimuth.value, coords->altitude.value, HostView::sky_radius, p);
    *x = p[0];
    *y = p[1];
    *z = p[2];
}

void HostServices::Equator_To_Scene(const Equator_Coordinates* coords, double* x, double* y, double* z)
{
    double p[3];
    equatorial_to_sky_point(coords->ra_deg.value, coords->dec_deg.value, HostView::sky_radius, p);
    *x = p[0];
    *y = p[1];
    *z = p[2];
}

bool HostServices::Project_To_Screen(double x, double y, double z, double* screen_x, double* screen_y, int)
{
    const double scene[3] = {x, y, z};
    return screen_x && screen_y && view->project(scene, screen_x, screen_y);
}

void HostServices::Get_Eye_Position(double eye_xyz[3], double target_xyz[3])
{
    if (eye_xyz)
        view->solar_eye(eye_xyz);
    if (target_xyz)
        for (int i = 0; i < 3; ++i)
            target_xyz[i] = view->solar().target[i];
}

double HostServices::Get_View_Resolution(ViewMode mode)
{
    const bool known = mode == VIEW_SOLAR_SYSTEM || mode == VIEW_HORIZONTAL || mode == VIEW_EQUATORIAL;
    return view->resolution_arcsec(known ? mode : view->mode());
}

uint32_t HostServices::Get_Feedback_Token(VemarStarBase* object, long index, int)
{
    return feedback_tokens.token_for(object, index);
}

void HostServices::report_bracket_fault(const VemarStarBase* module, int kind, const char* what)
{
    if (!bracket_faults_reported_.insert({module, kind}).second)
        return;
    ++bracket_reports_;
    g_printerr("vemar-host: %s: %s\n", module_name(module), what);
}

const VemarStarBase* HostServices::checked_module() const
{
    return bracket_marks_.empty() ? nullptr : bracket_marks_.back().module;
}

void HostServices::Push_Drawing_State()
{
    if (!drawing_states.push())
        report_bracket_fault(checked_module(), stacks_full, "Push_Drawing_State: GL state stacks are full; nothing saved");
}

void HostServices::Pop_Drawing_State()
{
    if (!drawing_states.pop())
        report_bracket_fault(checked_module(), excess_pop, "Pop_Drawing_State without a matching Push_Drawing_State; ignored");
}

void HostServices::Begin_Depth_Range(double dist)
{
    // In the 3-D view bodies pass their distance from the eye in scene
    // units (the Moon measures it from Get_Eye_Position); the sky views
    // pass AU. The slices are chosen by AU in both.
    const bool scene_units = view->mode() == VIEW_SOLAR_SYSTEM && dist >= 0.0;
    depth_ranges.begin(scene_units ? dist / scene_units_per_au : dist);
}

void HostServices::End_Depth_Range()
{
    if (!depth_ranges.end())
        report_bracket_fault(checked_module(), excess_depth_end, "End_Depth_Range without a matching Begin_Depth_Range; ignored");
}

void HostServices::Load_Projection(int which)
{
    if (which == 0)
        view->mult_screen_projection();
    else if (which == 1)
        view->mult_sky_projection();
    else
        report_bracket_fault(checked_module(), bad_projection, "Load_Projection: unknown projection (not 0 or 1); ignored");
}

// Texture 0 is a picture that did not load (its console line names it): an
// untextured band would be an opaque wall over the sky, so none is drawn.
void HostServices::Draw_Panorama_Band(uint32_t texture, int repeat, int start, float azimuth_span_deg,
                                      float lower_altitude_deg, float upper_altitude_deg)
{
    if (texture == 0)
        return;
    draw_panorama_band(texture, repeat, start, azimuth_span_deg, lower_altitude_deg, upper_altitude_deg,
                       HostView::sky_radius);
}

void HostServices::sync_view_state()
{
    // The screen projection is in window pixels, so the sphere a module
    // draws in it needs no further scale.
    screen_scale_x = 1.0;
    screen_scale_y = 1.0;
    scene_units_per_au = HostView::solar_units_per_au;
    view_range = float(view->solar().view_range);
}

void HostServices::begin_frame(ViewMode mode)
{
    sun_position_t sun{-90.0, 0.0};
    if (!Get_Sun_Altitude(&current_time, &sun, 0))
        sun.altitude_deg = -90.0;  // no Sun known: light the scene as at night
    view->load_frame(mode);
    setup_lights(view->mode(), sun.altitude_deg);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_NORMALIZE);
    // The Moon's opacity fades it into a bright sky through blending.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    sync_view_state();
}

void HostServices::bracket_check_begin(VemarStarBase* module)
{
    bracket_marks_.push_back({module, drawing_states.depth(), depth_ranges.depth(), drawing_states.floor(),
                             depth_ranges.floor()});
    drawing_states.set_floor(drawing_states.depth());
    depth_ranges.set_floor(depth_ranges.depth());
}

bool HostServices::bracket_check_end(VemarStarBase* module)
{
    if (bracket_marks_.empty())
        return true;
    const BracketMark mark = bracket_marks_.back();
    const int open_states = drawing_states.depth() - mark.states;
    const int open_depths = depth_ranges.depth() - mark.depths;
    const bool balanced = open_states == 0 && open_depths == 0;
    if (!balanced) {
        gchar* what = g_strdup_printf("left %d drawing-state and %d depth-range bracket(s) open; closed by the host",
                                      open_states, open_depths);
        report_bracket_fault(module ? module : mark.module, left_open, what);
        g_free(what);
    }
    depth_ranges.unwind_to(mark.depths);
    drawing_states.unwind_to(mark.states);
    drawing_states.set_floor(mark.state_floor);
    depth_ranges.set_floor(mark.depth_floor);
    bracket_marks_.pop_back();
    return balanced;
}
