// Time of one whole frame of the host, in each view, with the real modules
// (the Moon followed by the view, the landscape on) and without any module,
// through the program's own frame code in an offscreen GL context (a GLX
// pbuffer: run under an X display, e.g. xvfb-run). glFinish waits for the
// rasteriser, so the time includes the drawing. The ratio of the two runs
// of a view is what the modules add to a frame; BM_FrameStars, what the
// stars add.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>

#include <memory>
#include <string>

#include "gl_context.h"
#include "program_session.h"

namespace {

constexpr int k_width = 1024, k_height = 640;
constexpr double k_jd = 2461398.27;  // 2026-12-23 18:30 UT: the Moon is up over Greenwich

struct Host {
    std::unique_ptr<ProgramSession> session = std::make_unique<ProgramSession>();
    GtkWidget* window = nullptr;
    GtkWidget* display_menu = nullptr;
    bool ok = false;

    Host(const std::string& plugin_dir, const std::string& config_dir)
    {
        g_mkdir_with_parents(plugin_dir.c_str(), 0755);
        HostOptions o;
        o.plugin_dir = plugin_dir;
        o.data_dir = VEMAR_BUILD_DATA_DIR;
        o.config_dir = config_dir;
        o.jd_ut = k_jd;
        o.width = k_width;
        o.height = k_height;
        o.landscapes = true;
        std::string error;
        ok = session_start(*session, o, &error);
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        display_menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
        session->elements = window_elements_t{display_menu, GTK_WINDOW(window), nullptr, nullptr};
        session->services.main_window_info = &session->elements;
    }
    void start_gl()
    {
        session_run_init_ui(*session);
        session_init_gl(*session);
    }
};

// One GL context for both hosts; the modules' textures live in it.
struct Bench {
    TestGLContext context{k_width, k_height};
    Host with{VEMAR_BUILD_PLUGIN_DIR, VEMAR_BENCH_WORK_DIR "/config-with"};
    Host without{VEMAR_BENCH_WORK_DIR "/no-plugins", VEMAR_BENCH_WORK_DIR "/config-without"};

    Bench()
    {
        if (!context.ok())
            return;
        with.start_gl();
        without.start_gl();
    }
    // Both hosts look where the one with the Moon finds it.
    void aim(ViewMode mode)
    {
        session_set_mode(*with.session, mode);
        session_set_mode(*without.session, mode);
        if (mode == VIEW_SOLAR_SYSTEM)
            return;
        session_look_at_moon(*with.session);
        const HostView& v = with.session->view;
        if (mode == VIEW_HORIZONTAL)
            without.session->view.look_horizontal(v.horizontal().lon_deg, v.horizontal().lat_deg);
        else
            without.session->view.look_equatorial(v.equatorial().lon_deg, v.equatorial().lat_deg);
        without.session->view.set_fov(mode, v.fov_deg(mode));
    }
};

Bench& bench()
{
    static Bench b;
    return b;
}

void BM_Frame(benchmark::State& state)
{
    Bench& b = bench();
    Host& host = state.range(1) ? b.with : b.without;
    if (!b.context.ok() || !host.ok) {
        state.SkipWithError("needs an X display with GLX and the built modules");
        return;
    }
    const ViewMode mode = static_cast<ViewMode>(state.range(0));
    b.aim(mode);
    for (auto _ : state) {
        session_render(*host.session, k_width, k_height);
        glFinish();
    }
    static const char* views[] = {"solar", "horizontal", "equatorial"};
    state.SetLabel(std::string(views[mode]) + (state.range(1) ? ", with the modules" : ", no module"));
}

// What the stars, and then their names, add to a sky view's frame: the host
// without modules, with its catalogue and without it, the night sky of k_jd.
void BM_FrameStars(benchmark::State& state)
{
    Bench& b = bench();
    ProgramSession& s = *b.without.session;
    if (!b.context.ok() || !b.without.ok || !s.stars) {
        state.SkipWithError("needs an X display with GLX and data/stars.tsv");
        return;
    }
    const ViewMode mode = static_cast<ViewMode>(state.range(0));
    b.aim(mode);
    std::unique_ptr<StarField> stars = std::move(s.stars);
    if (state.range(1))
        s.stars = std::move(stars);
    s.sky.star_names = state.range(1) == 2;
    for (auto _ : state) {
        session_render(s, k_width, k_height);
        glFinish();
    }
    if (!s.stars)
        s.stars = std::move(stars);
    s.sky.star_names = true;
    static const char* variants[] = {", no stars", ", stars", ", stars and names"};
    state.SetLabel(std::string(mode == VIEW_HORIZONTAL ? "horizontal" : "equatorial") + variants[state.range(1)]);
}

}  // namespace

BENCHMARK(BM_Frame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStars)->ArgsProduct({{1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
