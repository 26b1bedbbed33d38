// Driving the session: start-up, frames, picking, view and time changes.
#include "program_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "observer_place.h"
#include "astro_records.h"
#include "clock.h"
#include "host_text.h"
#include "picking.h"
#include "stored_switches.h"
#include "vemar_constants.h"

namespace {

constexpr double kDefaultLookAltDeg = 20.0;
constexpr double kSouthAzDeg = 180.0;
constexpr double kHorizonLowInFov = 0.3;  // the view's centre above the horizon, in fields of view
constexpr double kDragDegPerPx = 0.15;  // at a 60-degree field of view, scaled with it

FrameRequest frame_request(ProgramSession& s, int w, int h)
{
    FrameRequest r;
    r.services = &s.services;
    r.planets = &s.planets;
    r.mode = s.view.mode();
    r.moon = r.mode == VIEW_SOLAR_SYSTEM ? s.modules.moon() : nullptr;
    r.sky = s.sky;
    r.stars = s.stars.get();
    r.width_px = w;
    r.height_px = h;
    r.paint_modules = [&s](ViewMode mode, bool draw) { s.modules.paint(&s.services.current_time, mode, draw); };
    return r;
}

void load_stars(ProgramSession& s)
{
    std::vector<CatalogueStar> stars;
    std::string error, warning;
    if (!load_star_catalogue(s.paths.data_dir + "data/stars.tsv", &stars, &error, &warning)) {
        std::fprintf(stderr, "vemar-host: %s\n", host_format("%s; the sky is drawn without stars", error.c_str()).c_str());
        return;
    }
    if (!warning.empty())
        std::fprintf(stderr, "vemar-host: %s\n", warning.c_str());
    s.stars = std::make_unique<StarField>(std::move(stars));
}

void apply_place(ProgramSession& s, const HostOptions& o)
{
    // The stored place, over the host's default; the command line over both.
    observer_from_settings(*s.settings, &s.services.observer_lat_deg, &s.services.observer_lon_deg);
    if (o.lat_deg)
        s.services.observer_lat_deg = *o.lat_deg;
    if (o.lon_deg)
        s.services.observer_lon_deg = *o.lon_deg;
    observer_height_from_settings(*s.settings, &s.services.observer_height_m);
    if (o.height_m)
        s.services.observer_height_m = *o.height_m;
    s.services.refraction = true;  // the program's default: the apparent sky
    refraction_from_settings(*s.settings, &s.services.refraction);
    if (o.refraction)
        s.services.refraction = *o.refraction;
}

// The 3-D view looks at the Moon when it follows it, else at the Earth.
void aim_solar_view(ProgramSession& s)
{
    double xyz[3];
    VemarStarBase* moon = s.modules.moon();
    const bool at_moon = s.follow_moon && moon && moon->Get_SC_Coordinates(&s.services.current_time, 0,
                                                                            COORD_RECTANGULAR, xyz);
    if (!at_moon && !s.planets.Get_SC_Coordinates(&s.services.current_time, vemar_planets_earth_index, COORD_RECTANGULAR, xyz))
        return;
    s.services.Solar_To_Scene(&xyz[0], &xyz[1], &xyz[2]);
    s.view.set_solar_target(xyz);
}

void apply_look(ProgramSession& s, const HostOptions& o)
{
    if (o.fov_deg)
        s.view.set_fov(s.view.mode(), *o.fov_deg);
    if (o.range_au) {
        s.view.set_solar_view_range(*o.range_au * HostView::solar_units_per_au);
        s.services.sync_view_state();
    }
    if (o.look && o.look->kind == LookOption::DIRECTION) {
        if (s.view.mode() == VIEW_HORIZONTAL)
            s.view.look_horizontal(o.look->first, o.look->second);
        else
            s.view.look_equatorial(o.look->first * 15.0, o.look->second);
        return;
    }
    if (s.view.mode() == VIEW_SOLAR_SYSTEM) {
        s.follow_moon = o.look.has_value();
        return;
    }
    // The Moon when asked for (and followed as time runs), or by default
    // when it is up; else south.
    double alt, az;
    const bool moon_up = session_moon_horizontal(s, &alt, &az) && alt > 0.0;
    if (o.look && session_look_at_moon(s))
        return;
    if (moon_up && s.view.mode() == VIEW_HORIZONTAL) {
        // Framed with the horizon in view where the field allows it.
        const double fov = s.view.fov_deg(VIEW_HORIZONTAL);
        s.view.look_horizontal(az, std::min(alt, std::max(fov / 2.0 - 8.0, alt - 0.4 * fov)));
        return;
    }
    if (moon_up && session_look_at_moon(s)) {
        s.follow_moon = false;
        return;
    }
    if (s.view.mode() == VIEW_HORIZONTAL)
        s.view.look_horizontal(kSouthAzDeg, kDefaultLookAltDeg);
}

// Every plug-in folder in turn (or the given module files); with --strict a
// skipped file fails the start.
bool load_modules(ProgramSession& s, const HostOptions& o, std::string* error)
{
    std::vector<std::string> dirs{s.paths.plugin_dir};
    dirs.insert(dirs.end(), o.more_plugin_dirs.begin(), o.more_plugin_dirs.end());
    if (!o.module_files.empty())
        dirs.clear();
    for (const std::string& file : o.module_files)
        s.modules.load_file(file);
    for (const std::string& dir : dirs)
        if (!s.modules.load_plugin_folder(dir, error))
            return false;
    if (s.modules.modules().empty())
        std::fprintf(stderr, "vemar-host: %s\n", _("no plug-in module was loaded; the sky is drawn without modules"));
    if (o.strict && s.modules.skipped() > 0) {
        *error = host_format("--strict: %d module file(s) skipped (named above)", static_cast<int>(s.modules.skipped()));
        return false;
    }
    return true;
}

}  // namespace

double session_now_julian_day() { return clock_now_julian_day(); }

namespace {

// Takes over an instant written into current_time by someone other than the clock.
void sync_clock(ProgramSession& s)
{
    const double jd = s.services.current_time.julian_day;
    if (jd != s.clock_shown_jd)
        s.clock.set_instant(jd);
    s.clock_shown_jd = jd;
}

// The clock's instant as the session's; at either end of the dates served
// the clock stops there.
void show_clock_instant(ProgramSession& s)
{
    double jd = s.clock.instant_jd();
    if (!vemar_julian_day_served(jd)) {
        jd = std::clamp(jd, vemar_first_julian_day, vemar_last_julian_day);
        s.clock.set_instant(jd);
        s.clock.set_paused(true);
    }
    s.services.current_time.julian_day = jd;
    s.clock_shown_jd = jd;
}

}  // namespace

void session_advance_clock(ProgramSession& s)
{
    sync_clock(s);
    show_clock_instant(s);
}

void session_set_rate(ProgramSession& s, double rate)
{
    session_advance_clock(s);
    s.clock.set_rate(rate);
}

void session_set_paused(ProgramSession& s, bool paused)
{
    session_advance_clock(s);
    s.clock.set_paused(paused);
}

void session_real_time(ProgramSession& s)
{
    s.clock.to_real_time();
    show_clock_instant(s);
}

int session_frame_interval_ms(ProgramSession& s)
{
    if (s.clock.paused())
        return 0;
    return frame_interval_ms(s.clock.rate(), s.view.resolution_arcsec(s.view.mode()));
}

bool session_start(ProgramSession& s, const HostOptions& o, std::string* error)
{
    s.paths = resolve_program_paths(o.plugin_dir, o.data_dir, o.config_dir);
    if (!g_file_test(s.paths.data_dir.c_str(), G_FILE_TEST_IS_DIR)) {
        *error = host_format("the data directory %s does not exist (see --data-dir)", s.paths.data_dir.c_str());
        return false;
    }
    // The host's texts come from this data directory's catalogues from now on.
    host_text_bind(s.paths.data_dir);
    s.paths_record = vemar_paths_t{s.paths.data_dir.c_str(), s.paths.plugin_dir.c_str(), s.paths.config_dir.c_str()};
    s.settings = std::make_unique<HostSettings>(s.paths.config_dir);
    s.services.settings = s.settings.get();
    // The store keeps a value it cannot write for the session, so the
    // choice still holds for this run.
    if (o.landscapes && !s.settings->set("landscapes_show", *o.landscapes ? "1" : "0"))
        std::fprintf(stderr, "vemar-host: %s\n",
                     host_format("--landscapes: could not store the setting in %s; it holds for this run only",
                                 s.settings->file_path().c_str())
                         .c_str());
    for (const auto& [key, value] : o.presets)
        if (!s.settings->set(key, value))
            std::fprintf(stderr, "vemar-host: %s\n",
                         host_format("--set %s: could not store the setting in %s; it holds for this run only",
                                     key.c_str(), s.settings->file_path().c_str())
                             .c_str());
    apply_place(s, o);
    load_stars(s);
    s.services.current_time.julian_day = o.jd_ut ? *o.jd_ut : s.clock.wall_now_jd();
    s.clock.set_instant(s.services.current_time.julian_day);
    s.clock_shown_jd = s.services.current_time.julian_day;
    if (o.rate)
        s.clock.set_rate(*o.rate);
    // A snapshot or the information text shows the one instant asked for.
    s.clock.set_paused(o.paused || !o.snapshot_path.empty() || o.moon_info);
    s.services.view = &s.view;
    if (o.width > 0) {
        s.width_px = o.width;
        s.height_px = o.height;
    }
    s.view.set_window_size(s.width_px, s.height_px);
    s.view.set_mode(o.view.value_or(VIEW_HORIZONTAL));
    s.services.sync_view_state();
    if (!load_modules(s, o, error))
        return false;
    s.modules.init();
    apply_look(s, o);
    return true;
}

void session_run_init_ui(ProgramSession& s)
{
    s.modules.init_ui(&s.elements);
    watch_stored_switches(s.modules.display_menu_items(), s.settings.get());
}

void session_init_gl(ProgramSession& s) { s.modules.init_gl(); }

void session_render(ProgramSession& s, int w, int h)
{
    if (s.follow_moon)
        session_look_at_moon(s);
    if (s.view.mode() == VIEW_SOLAR_SYSTEM)
        aim_solar_view(s);
    render_frame(frame_request(s, w, h));
}

void session_render_to_window(ProgramSession& s, int w, int h)
{
    s.width_px = w;
    s.height_px = h;
    session_render(s, w, h);
}

bool session_pick(ProgramSession& s, double x_px, double y_px, VemarStarBase** object, long* index)
{
    const std::vector<FeedbackHit> hits = run_feedback_pass(frame_request(s, s.width_px, s.height_px));
    return pick_nearest(hits, s.services.feedback_tokens, x_px, s.height_px - y_px, kPickRadiusPx, object, index);
}

GtkWidget* session_popup_menu(ProgramSession& s, double x_px, double y_px)
{
    VemarStarBase* object = nullptr;
    long index = 0;
    if (!session_pick(s, x_px, y_px, &object, &index))
        return nullptr;
    return s.modules.popup_menu(object, index);
}

void session_exit_modules(ProgramSession& s) { s.modules.exit(); }

void session_delete_modules(ProgramSession& s) { s.modules.unload(); }

void session_set_refraction(ProgramSession& s, bool on)
{
    s.services.refraction = on;
    if (!store_refraction(*s.settings, on))
        std::fprintf(stderr, "vemar-host: %s\n",
                     host_format("refraction: could not store the choice in %s; it holds for this run only",
                                 s.settings->file_path().c_str())
                         .c_str());
    if (s.follow_moon)
        session_look_at_moon(s);
}

void session_set_mode(ProgramSession& s, ViewMode mode)
{
    s.view.set_mode(mode);
    s.modules.view_mode_changed(mode);
    if (s.follow_moon)
        session_look_at_moon(s);
}

void session_set_time(ProgramSession& s, double jd)
{
    // A step past the dates served is not taken (NaN fails the test too).
    if (!vemar_julian_day_served(jd))
        return;
    s.services.current_time.julian_day = jd;
    sync_clock(s);
}

void session_drag(ProgramSession& s, double dx, double dy)
{
    s.follow_moon = false;
    const ViewMode mode = s.view.mode();
    const double step = kDragDegPerPx * s.view.fov_deg(mode) / 60.0;
    if (mode == VIEW_HORIZONTAL) {
        const HostView::SkyCamera& c = s.view.horizontal();
        s.view.look_horizontal(std::fmod(c.lon_deg - dx * step + 360.0, 360.0),
                               std::fmax(-90.0, std::fmin(90.0, c.lat_deg + dy * step)));
    } else if (mode == VIEW_EQUATORIAL) {
        const HostView::SkyCamera& c = s.view.equatorial();
        s.view.look_equatorial(std::fmod(c.lon_deg + dx * step + 360.0, 360.0),
                               std::fmax(-90.0, std::fmin(90.0, c.lat_deg + dy * step)));
    } else {
        const HostView::SolarCamera& c = s.view.solar();
        const double yaw = -dx * 0.01, pitch = dy * 0.01;
        const double* d = c.eye_dir;
        double e[3] = {d[0] * std::cos(yaw) - d[1] * std::sin(yaw), d[0] * std::sin(yaw) + d[1] * std::cos(yaw), d[2]};
        const double horiz = std::hypot(e[0], e[1]);
        const double elev = std::fmax(-1.5, std::fmin(1.5, std::atan2(e[2], horiz) + pitch));
        const double dir[3] = {e[0] / horiz * std::cos(elev), e[1] / horiz * std::cos(elev), std::sin(elev)};
        s.view.set_solar_eye_direction(dir);
    }
}

void session_zoom(ProgramSession& s, double factor)
{
    const ViewMode mode = s.view.mode();
    if (mode == VIEW_SOLAR_SYSTEM) {
        const double range = s.view.solar().view_range * factor;
        s.view.set_solar_view_range(std::fmax(1e-5, std::fmin(1e4, range)));
        s.services.sync_view_state();
    } else {
        s.view.set_fov(mode, s.view.fov_deg(mode) * factor);
    }
}

bool session_moon_horizontal(ProgramSession& s, double* alt_deg, double* az_deg)
{
    VemarStarBase* moon = s.modules.moon();
    Horizontal_Coordinates hor{};
    if (!moon || !moon->Get_EC_Coordinates(&s.services.current_time, 0, COORD_HORIZONTAL, &hor))
        return false;
    *alt_deg = hor.altitude.value;
    *az_deg = hor.azimuth.value;
    return true;
}

bool session_look_at_moon(ProgramSession& s)
{
    VemarStarBase* moon = s.modules.moon();
    if (!moon)
        return false;
    switch (s.view.mode()) {
    case VIEW_HORIZONTAL: {
        double alt, az;
        if (!session_moon_horizontal(s, &alt, &az))
            return false;
        s.follow_moon = true;
        // Below the horizon: its azimuth, with the horizon low in the view
        // rather than bare ground in the middle of it.
        if (alt < 0.0)
            alt = std::min(kDefaultLookAltDeg, kHorizonLowInFov * s.view.fov_deg(VIEW_HORIZONTAL));
        s.view.look_horizontal(az, alt);
        return true;
    }
    case VIEW_EQUATORIAL: {
        Equator_Coordinates equ{};
        if (!moon->Get_EC_Coordinates(&s.services.current_time, 0, COORD_EQUATORIAL, &equ))
            return false;
        s.follow_moon = true;
        s.view.look_equatorial(equ.ra_deg.value, equ.dec_deg.value);
        return true;
    }
    case VIEW_SOLAR_SYSTEM:
        s.follow_moon = true;  // the 3-D view's target moves with it
        aim_solar_view(s);
        return true;
    }
    return false;
}

std::vector<ModuleMenu> session_module_menus(ProgramSession& s) { return s.modules.menus(); }

std::string session_follow_note(ProgramSession& s)
{
    double alt, az;
    if (!s.follow_moon || s.view.mode() != VIEW_HORIZONTAL || !session_moon_horizontal(s, &alt, &az) || alt >= 0.0)
        return "";
    return std::string(" | ") + _("the Moon is below the horizon");
}
