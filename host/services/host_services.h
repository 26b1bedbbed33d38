// The host's service object: what plug-ins reach through their `host` member.
//
// One class, implemented in three units by concern:
//   services_astro.cpp  coordinate conversions, precession, the Sun (ERFA)
//   services_gl.cpp     projections, drawing-state brackets, depth ranges,
//                       feedback tokens, panorama bands (on a HostView)
//   services_data.cpp   images (gdk-pixbuf), settings (GKeyFile), redraw
//                       requests, UI-init registrations
// Each unit keeps its own members in its section below.
#ifndef HOST_HOST_SERVICES_H
#define HOST_HOST_SERVICES_H

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "astro_observer.h"
#include "depth_range.h"
#include "drawing_state.h"
#include "feedback.h"
#include "init_ui_registry.h"
#include "vemar_host.h"

class HostView;
class HostSettings;

class HostServices final : public VemarHost {
public:
    HostServices();
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // --- astronomy (services_astro.cpp) ---
    bool Convert_Coordinates(double jd, Coordinates from, Coordinates to, const void* src, void* dst,
                             double dist_au) override;
    bool Rectangular_To_Ecliptic(double jd, double x, double y, double z, Ecliptic_Coordinates* out,
                                 double epoch) override;
    bool Precess_Ecliptic(Ecliptic_Coordinates* coords, double from_jd, double to_jd) override;
    bool Precess_Equator(Equator_Coordinates* coords, double from_jd, double to_jd) override;
    bool Get_Sun_Altitude(const my_time* time, sun_position_t* out, int flags) override;

    // --- view and drawing (services_gl.cpp) ---
    void Solar_To_Scene(double* x, double* y, double* z) override;
    void Horizontal_To_Scene(const Horizontal_Coordinates* coords, double* x, double* y, double* z) override;
    void Equator_To_Scene(const Equator_Coordinates* coords, double* x, double* y, double* z) override;
    bool Project_To_Screen(double x, double y, double z, double* screen_x, double* screen_y, int flags) override;
    void Get_Eye_Position(double eye_xyz[3], double target_xyz[3]) override;
    double Get_View_Resolution(ViewMode mode) override;
    uint32_t Get_Feedback_Token(VemarStarBase* object, long index, int flags) override;
    void Push_Drawing_State() override;
    void Pop_Drawing_State() override;
    void Begin_Depth_Range(double dist_au) override;
    void End_Depth_Range() override;
    void Load_Projection(int which) override;
    void Draw_Panorama_Band(uint32_t texture, int repeat, int start, float azimuth_span_deg,
                            float lower_altitude_deg, float upper_altitude_deg) override;

    // --- data and UI (services_data.cpp) ---
    unsigned char* Load_Image(const char* path, image_info_t* info) override;
    bool Config_Get(const char* key, char* buffer) override;
    bool Config_Set(const char* key, const char* value) override;
    void Request_Redraw() override;
    bool Register_Init_UI(vemar_init_ui_callback callback, void* user_data, int flags) override;

    // ===== astronomy section =====
    double observer_lat_deg = 51.4769;  // geodetic latitude, north positive
    double observer_lon_deg = 0.0;      // longitude, east positive
    double observer_height_m = 0.0;     // above the WGS84 ellipsoid
    // Horizontal results show the apparent altitude. Off here (the bare
    // geometry); the program turns it on unless the user chose otherwise.
    bool refraction = false;
    ObserverPlace observer_place() const;
    // What the horizontal view shows for a geometric altitude: raised by
    // refraction while it is on (the host's own objects use this).
    double shown_altitude_deg(double true_alt_deg) const;

    // ===== view and drawing section =====
    HostView* view = nullptr;  // camera and projections of the view being drawn (not owned)
    std::unique_ptr<HostView> own_view;  // the view `view` points at unless a window supplies another
    DrawingStateStack drawing_states;
    DepthRangeStack depth_ranges;
    FeedbackTokens feedback_tokens;
    // Sets up a frame of `mode` in the current GL context: viewport,
    // matrices, lights (from the Sun's altitude at current_time), blending
    // and depth test; keeps the state members in step with the view.
    void begin_frame(ViewMode mode);
    // screen_scale_x/y, view_range and scene_units_per_au from the view.
    void sync_view_state();
    // Around a module's On_Paint / On_InitGL / On_Exit: the module may not
    // close brackets it did not open; bracket_check_end is false when it
    // left drawing-state or depth-range brackets open (reported once per
    // module, with host_module_name) and closes them itself.
    void bracket_check_begin(VemarStarBase* module);
    bool bracket_check_end(VemarStarBase* module);
    int bracket_report_count() const { return bracket_reports_; }  // console reports made so far

    // ===== data and UI section =====
    HostSettings* settings = nullptr;  // settings store (not owned); null: nothing is stored
    InitUiRegistry init_ui;  // what Register_Init_UI collected, with the registering module
    std::function<void()> redraw_handler;  // the window's repaint hook, if any
    int redraw_requests = 0;

private:
    struct BracketMark {
        VemarStarBase* module;
        int states, depths;            // depths at the start of the call
        int state_floor, depth_floor;  // floors to restore at the end
    };
    std::vector<BracketMark> bracket_marks_;
    std::set<std::pair<const VemarStarBase*, int>> bracket_faults_reported_;  // (module, fault kind)
    int bracket_reports_ = 0;
    void report_bracket_fault(const VemarStarBase* module, int kind, const char* what);
    const VemarStarBase* checked_module() const;  // the module being checked, or null
};

#endif
