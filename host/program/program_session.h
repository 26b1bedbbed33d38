// The running program: the host's service object and its parts (settings,
// planets, view), the loaded modules, the host's display switches and the
// window record the modules see. Shared by the window and the snapshots,
// which drive it through the functions below.
//
// Angles in degrees, times as Julian days (UTC), sizes in pixels.
#ifndef HOST_PROGRAM_SESSION_H
#define HOST_PROGRAM_SESSION_H

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "frame.h"
#include "host_services.h"
#include "module_loader.h"
#include "options.h"
#include "planets.h"
#include "program_paths.h"
#include "running_clock.h"
#include "settings.h"
#include "sky_stars.h"
#include "view.h"

struct ProgramSession {
    ProgramPaths paths;
    vemar_paths_t paths_record{};
    std::unique_ptr<HostSettings> settings;
    HostServices services;
    HostPlanets planets;
    HostView view;
    ModuleLoader modules{&services, &planets, &paths_record};
    SkyOptions sky;
    window_elements_t elements{};
    bool follow_moon = false;  // keep the view centred on the Moon
    std::unique_ptr<StarField> stars;  // null when the catalogue could not be read
    RunningClock clock;        // the instant the session shows, as time runs
    double clock_shown_jd = 0.0;  // the instant last taken from the clock
    int width_px = 1024;
    int height_px = 640;
};

// Settings, place, time, view, the star catalogue (data/stars.tsv; without
// it, or with bad lines, a console line says so and the sky goes on) and
// the modules (loaded, filled, On_Init), from the options. Writes "landscapes_show" first when --landscapes was
// given. False with a message when the settings or modules cannot start.
bool session_start(ProgramSession& s, const HostOptions& options, std::string* error);

// The UI-init callbacks, once the window exists.
void session_run_init_ui(ProgramSession& s);
// With the GL context current: the modules' On_InitGL.
void session_init_gl(ProgramSession& s);
// One frame of the current view at that size, in the current framebuffer.
void session_render(ProgramSession& s, int width_px, int height_px);
void session_render_to_window(ProgramSession& s, int width_px, int height_px);
// With the GL context current: the pop-up menu for the object under the
// window point (pixels from the top-left), or null when there is none.
GtkWidget* session_popup_menu(ProgramSession& s, double x_px, double y_px);
// The object, index and window position (pixels from the top-left) that a
// right click at (x_px, y_px) picks; false when no object is near.
bool session_pick(ProgramSession& s, double x_px, double y_px, VemarStarBase** object, long* index);
// Shutdown: On_Exit (the caller makes the context current), then Delete_Class.
void session_exit_modules(ProgramSession& s);
void session_delete_modules(ProgramSession& s);

void session_set_mode(ProgramSession& s, ViewMode mode);
// The instant, when it lies within the dates served (vemar_constants.h);
// otherwise the time stays as it was.
void session_set_time(ProgramSession& s, double jd_utc);
// Refraction in the horizontal view on or off, stored for the next start.
void session_set_refraction(ProgramSession& s, bool on);
double session_now_julian_day();
// The running clock. The host's current time follows it when
// session_advance_clock runs (each frame while time runs); an instant set
// directly in current_time is taken over as the clock's new start.
void session_advance_clock(ProgramSession& s);
void session_set_rate(ProgramSession& s, double rate);
void session_set_paused(ProgramSession& s, bool paused);
void session_real_time(ProgramSession& s);
// Milliseconds to the next frame while time runs; 0 when the clock stands still.
int session_frame_interval_ms(ProgramSession& s);
// Looks around by a pointer movement (pixels) / zooms by a factor (> 1: wider).
void session_drag(ProgramSession& s, double dx_px, double dy_px);
void session_zoom(ProgramSession& s, double factor);
// Centres the current view on the Moon and keeps it there (follow_moon)
// until the user looks elsewhere; false when no module shows it. Below the
// horizon, the horizontal view faces the Moon's azimuth, horizon in view.
bool session_look_at_moon(ProgramSession& s);
// " | the Moon is below the horizon" while the horizontal view follows a
// Moon that has set; empty otherwise.
std::string session_follow_note(ProgramSession& s);
// The Moon's altitude and azimuth now; false when no module shows it.
bool session_moon_horizontal(ProgramSession& s, double* alt_deg, double* az_deg);

// Labels and menus of the modules, for the Plug-ins menu.
std::vector<ModuleMenu> session_module_menus(ProgramSession& s);

#endif
