// Time of one whole frame of the host through the program's own frame code,
// drawn into an offscreen framebuffer of each size (a GLX pbuffer's context:
// run under an X display, e.g. xvfb-run). glFinish waits for the
// rasteriser, so the time includes the drawing.
//
// The frames compared are timed interleaved in this one process, round
// after round (paired_rounds.h): whatever else the machine does falls on
// each of them alike, and the ratio of their medians is what one adds to
// the other. The cases, each named as in the output:
//   frame/VIEW/SIZE  each view (solar, horizontal, equatorial) at 320x200,
//                    640x400, 1024x640 and 1920x1080: the host without any
//                    module, with the real modules (the view on the Moon,
//                    the landscape on), in the sky views with the Moon
//                    alone (no landscape), and an empty frame (the
//                    framebuffer cleared and waited for: what any frame
//                    costs at that size), the same camera in all.
//   frame/ground/1024x640  the horizontal view 30 degrees down, the ground
//                    filling it, without and with the modules.
//   templates        the equatorial view at 320x200, the cheapest frame of
//                    the host, with 0, 1, 2 and 10 copies of a template
//                    module loaded (template_module.cpp).
//   stars/VIEW       what the stars and then their names add to a sky
//                    view's night frame at 1024x640, the host without modules.
//   star count       the horizontal view's night frame at 1024x640 with the
//                    brightest 0, 1000 and 4000 stars and with all of them.
//   planets/VIEW     a sky view's night frame at 1024x640, the host without
//                    modules or stars, without the planets' names and with
//                    them; and planet places, what each frame's sky state
//                    works out for the planets (places, magnitudes, sizes)
//                    alone, at an instant that moves each time as it does
//                    while time runs (and a day a second), and after a
//                    jump to a far date each time.
// A new feature's cost is one more variant of a case: a host (or a switch
// set in `enter` and put back in `leave`) with the feature and the same
// frame without it.
//
// Usage: bench_frame [--rounds=N] [--filter=TEXT] [--json=PATH]: N rounds
// (100), only the cases whose name holds TEXT, the figures also as JSON at
// PATH, with every round's timings. The llvmpipe threads are those of the
// environment (LP_NUM_THREADS), named in the output. Whatever moves some of
// a process's frames' times by a few per cent (where its buffers lie, the
// machine's state over its half-minute) holds for all of its rounds, so
// steady figures pool the rounds of several processes (bench/run.sh runs
// four of 25 rounds; bench/print_tables.py pools them).
#include <GL/gl.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl_context.h"
#include "offscreen_target.h"
#include "paired_rounds.h"
#include "planet_places.h"
#include "program_session.h"

namespace {

constexpr double k_jd = 2461398.27;  // 2026-12-23 18:30 UT: the Moon is up over Greenwich
constexpr int k_sizes[][2] = {{320, 200}, {640, 400}, {1024, 640}, {1920, 1080}};
constexpr const char* k_view_names[] = {"solar", "horizontal", "equatorial"};

struct Host {
    std::unique_ptr<ProgramSession> session = std::make_unique<ProgramSession>();
    GtkWidget* window = nullptr;
    GtkWidget* display_menu = nullptr;
    bool ok = false;

    Host(const std::string& plugin_dir, const std::string& config_dir, bool landscapes)
    {
        g_mkdir_with_parents(plugin_dir.c_str(), 0755);
        HostOptions o;
        o.plugin_dir = plugin_dir;
        o.data_dir = VEMAR_BUILD_DATA_DIR;
        o.config_dir = config_dir;
        o.jd_ut = k_jd;
        o.landscapes = landscapes;
        std::string error;
        ok = session->start(o, &error);
        if (!ok)
            std::cerr << "bench_frame: " << plugin_dir << ": " << error << "\n";
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        display_menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
        session->window_elements() = window_elements_t{display_menu, GTK_WINDOW(window), nullptr, nullptr};
        session->attach_window(nullptr);
        session->run_init_ui();
        session->init_gl();
    }
};

// One GL context for every host; the modules' textures live in it.
struct Bench {
    TestGLContext context{64, 64};
    std::map<std::string, std::unique_ptr<Host>> hosts;
    std::map<int, std::unique_ptr<OffscreenTarget>> framebuffers;

    Host& host(const std::string& plugin_dir)
    {
        auto& h = hosts[plugin_dir];
        if (!h) {
            const std::string config = VEMAR_BENCH_WORK_DIR "/config-" + std::to_string(hosts.size());
            h = std::make_unique<Host>(plugin_dir, config, true);
        }
        return *h;
    }
    OffscreenTarget& framebuffer(int size)
    {
        auto& f = framebuffers[size];
        if (!f) {
            f = std::make_unique<OffscreenTarget>(k_sizes[size][0], k_sizes[size][1]);
            OffscreenTarget::unbind();
        }
        return *f;
    }
};

// Where every host of a case looks: the view, and in the sky views the
// direction and field the host with the Moon finds it at.
struct Aim {
    ViewMode mode = VIEW_HORIZONTAL;
    double lon_deg = 0.0, lat_deg = 0.0, fov_deg = 60.0;

    void apply(Host& h) const
    {
        h.session->stop_following_moon();
        h.session->set_mode(mode);
        if (mode == VIEW_HORIZONTAL)
            h.session->view().look_horizontal(lon_deg, lat_deg);
        else if (mode == VIEW_EQUATORIAL)
            h.session->view().look_equatorial(lon_deg, lat_deg);
        if (mode != VIEW_SOLAR_SYSTEM)
            h.session->view().set_fov(mode, fov_deg);
    }
};

Aim aim_at_moon(Host& moon_host, ViewMode mode)
{
    Aim a;
    a.mode = mode;
    ProgramSession& s = *moon_host.session;
    s.set_mode(mode);
    if (mode == VIEW_SOLAR_SYSTEM)
        return a;
    s.look_at_moon();
    s.stop_following_moon();
    const HostView& v = s.view();
    const HostView::SkyCamera& c = mode == VIEW_HORIZONTAL ? v.horizontal() : v.equatorial();
    a.lon_deg = c.lon_deg;
    a.lat_deg = c.lat_deg;
    a.fov_deg = v.fov_deg(mode);
    return a;
}

Bench& bench()
{
    static Bench b;
    return b;
}

std::string size_label(int size) { return std::to_string(k_sizes[size][0]) + "x" + std::to_string(k_sizes[size][1]); }

// A frame of `host` as `aim` says, at `size`, waited for.
PairedVariant frame_variant(const std::string& name, Host& host, const Aim& aim, int size)
{
    OffscreenTarget* fb = &bench().framebuffer(size);
    const int w = k_sizes[size][0], h = k_sizes[size][1];
    Host* hp = &host;
    return PairedVariant{name, [hp, aim, fb] {
                             aim.apply(*hp);
                             fb->bind();
                         },
                         [hp, w, h] {
                             hp->session->render(w, h);
                             glFinish();
                         },
                         [] { OffscreenTarget::unbind(); }};
}

// The framebuffer cleared as a frame clears it, and waited for.
PairedVariant empty_variant(int size)
{
    OffscreenTarget* fb = &bench().framebuffer(size);
    const int w = k_sizes[size][0], h = k_sizes[size][1];
    return PairedVariant{"empty frame", [fb] { fb->bind(); },
                         [w, h] {
                             glViewport(0, 0, w, h);
                             glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
                             glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                             glFinish();
                         },
                         [] { OffscreenTarget::unbind(); }};
}

struct Hosts {
    Host* none;       // no module
    Host* modules;    // the real modules, the landscape on
    Host* moon_only;  // the Moon alone (a copy of its module: see bench/CMakeLists.txt)
};

std::vector<PairedCase> frame_cases(const Hosts& h)
{
    std::vector<PairedCase> cases;
    for (int view = 0; view < 3; ++view) {
        const Aim aim = aim_at_moon(*h.modules, static_cast<ViewMode>(view));
        for (int size = 0; size < 4; ++size) {
            PairedCase c{std::string("frame/") + k_view_names[view] + "/" + size_label(size), {}};
            c.variants.push_back(frame_variant("no module", *h.none, aim, size));
            c.variants.push_back(frame_variant("the modules", *h.modules, aim, size));
            if (view != VIEW_SOLAR_SYSTEM)
                c.variants.push_back(frame_variant("the Moon", *h.moon_only, aim, size));
            c.variants.push_back(empty_variant(size));
            cases.push_back(std::move(c));
        }
    }
    // The ground filling the view: the horizontal view 30 degrees down.
    Aim ground = aim_at_moon(*h.modules, VIEW_HORIZONTAL);
    ground.lat_deg = -30.0;
    PairedCase c{"frame/ground/1024x640", {}};
    c.variants.push_back(frame_variant("no module", *h.none, ground, 2));
    c.variants.push_back(frame_variant("the modules", *h.modules, ground, 2));
    c.variants.push_back(empty_variant(2));
    cases.push_back(std::move(c));
    return cases;
}

PairedCase template_case()
{
    Aim aim;
    aim.mode = VIEW_EQUATORIAL;
    PairedCase c{"templates/equatorial/320x200", {}};
    for (int count : {0, 1, 2, 10}) {
        Host& host = bench().host(VEMAR_BENCH_WORK_DIR "/templates-" + std::to_string(count));
        if (host.ok)
            c.variants.push_back(frame_variant(std::to_string(count) + " template modules", host, aim, 0));
    }
    return c;
}

// The stars of `host` as one variant wants them: `field` shown in place of
// the catalogue (the catalogue put back after), names on or off.
struct StarSetting {
    std::string name;
    std::shared_ptr<std::unique_ptr<StarField>> field;  // null: no stars
    bool names = false;
};

PairedVariant star_variant(const StarSetting& setting, Host& host, const Aim& aim)
{
    PairedVariant v = frame_variant(setting.name, host, aim, 2);
    ProgramSession* s = host.session.get();
    auto catalogue = std::make_shared<std::unique_ptr<StarField>>();
    auto enter = v.enter, leave = v.leave;
    v.enter = [=] {
        enter();
        *catalogue = s->replace_stars(setting.field ? std::move(*setting.field) : nullptr);
        s->sky_options().star_names = setting.names;
    };
    v.leave = [=] {
        std::unique_ptr<StarField> shown = s->replace_stars(std::move(*catalogue));
        if (setting.field)
            *setting.field = std::move(shown);
        s->sky_options().star_names = true;
        leave();
    };
    return v;
}

std::shared_ptr<std::unique_ptr<StarField>> brightest(const StarField& catalogue, size_t count, size_t* drawn)
{
    const std::vector<CatalogueStar>& all = catalogue.stars();
    *drawn = std::min(all.size(), count);
    return std::make_shared<std::unique_ptr<StarField>>(
        std::make_unique<StarField>(std::vector<CatalogueStar>(all.begin(), all.begin() + long(*drawn))));
}

std::vector<PairedCase> star_cases(const Hosts& h)
{
    std::vector<PairedCase> cases;
    StarField* catalogue = h.none->session->stars();
    if (!catalogue) {
        std::cerr << "bench_frame: no data/stars.tsv; the star cases are left out\n";
        return cases;
    }
    size_t all = 0;
    for (int view : {1, 2}) {
        const Aim aim = aim_at_moon(*h.modules, static_cast<ViewMode>(view));
        PairedCase c{std::string("stars/") + k_view_names[view], {}};
        c.variants.push_back(star_variant({"no stars", nullptr, false}, *h.none, aim));
        c.variants.push_back(star_variant({"stars", brightest(*catalogue, 1000000, &all), false}, *h.none, aim));
        c.variants.push_back(star_variant({"stars and names", brightest(*catalogue, 1000000, &all), true}, *h.none, aim));
        cases.push_back(std::move(c));
    }
    const Aim aim = aim_at_moon(*h.modules, VIEW_HORIZONTAL);
    PairedCase c{"star count/horizontal", {}};
    for (size_t count : {size_t(0), size_t(1000), size_t(4000), size_t(1000000)}) {
        size_t drawn = 0;
        auto field = count ? brightest(*catalogue, count, &drawn) : nullptr;
        c.variants.push_back(star_variant({std::to_string(drawn) + " stars", field, false}, *h.none, aim));
    }
    cases.push_back(std::move(c));
    return cases;
}

std::vector<PairedCase> planet_cases(const Hosts& h)
{
    std::vector<PairedCase> cases;
    for (int view : {1, 2}) {
        const Aim aim = aim_at_moon(*h.modules, static_cast<ViewMode>(view));
        PairedCase c{std::string("planets/") + k_view_names[view], {}};
        for (const bool names : {false, true}) {
            PairedVariant v = star_variant({names ? "planets and their names" : "planets", nullptr, false}, *h.none, aim);
            auto enter = v.enter;
            ProgramSession* s = h.none->session.get();
            v.enter = [=] {
                enter();
                s->sky_options().planet_names = names;
            };
            auto leave = v.leave;
            v.leave = [=] {
                s->sky_options().planet_names = true;
                leave();
            };
            c.variants.push_back(v);
        }
        cases.push_back(std::move(c));
    }
    // The places at an instant that moves as the clock runs (a step of
    // 1e-4 days, some 9 s, a frame; and a day a second at 60 frames a
    // second), and after a jump to a far date each frame, where every
    // planet works out its nodes anew.
    auto jd = std::make_shared<double>(k_jd);
    auto fast = std::make_shared<double>(k_jd);
    auto jumps = std::make_shared<int>(0);
    auto places_at = [](double t) {
        PlanetPlace places[k_planet_count];
        planet_places_at(t, places);
    };
    cases.push_back(PairedCase{"planet places",
                               {PairedVariant{"planet places", {}, [=] {
                                                  places_at(*jd);
                                                  *jd += 1e-4;
                                              },
                                              {}},
                                PairedVariant{"a day a second", {}, [=] {
                                                  places_at(*fast);
                                                  *fast += 1.0 / 60.0;
                                              },
                                              {}},
                                PairedVariant{"after a jump", {}, [=] {
                                                  places_at(k_jd + (*jumps % 100) * 1000.37);
                                                  ++*jumps;
                                              },
                                              {}}}});
    return cases;
}

struct Arguments {
    PairedSettings settings;
    std::string filter, json;
};

bool parse(int argc, char** argv, Arguments* a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--rounds=", 0) == 0)
            a->settings.rounds = std::atoi(arg.c_str() + 9);
        else if (arg.rfind("--filter=", 0) == 0)
            a->filter = arg.substr(9);
        else if (arg.rfind("--json=", 0) == 0)
            a->json = arg.substr(7);
        else {
            std::cerr << "bench_frame: unknown argument " << arg
                      << "\nusage: bench_frame [--rounds=N] [--filter=TEXT] [--json=PATH]\n";
            return false;
        }
    }
    if (a->settings.rounds < 1) {
        std::cerr << "bench_frame: --rounds needs a positive number\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    Arguments args;
    if (!parse(argc, argv, &args))
        return 2;
    Bench& b = bench();
    if (!b.context.ok()) {
        std::cerr << "bench_frame: needs an X display with GLX\n";
        return 1;
    }
    const Hosts hosts{&b.host(VEMAR_BENCH_WORK_DIR "/no-plugins"), &b.host(VEMAR_BUILD_PLUGIN_DIR),
                      &b.host(VEMAR_BENCH_WORK_DIR "/moon-only")};
    if (!hosts.none->ok || !hosts.modules->ok || !hosts.moon_only->ok) {
        std::cerr << "bench_frame: needs the built modules\n";
        return 1;
    }
    if (!b.framebuffer(3).complete()) {
        std::cerr << "bench_frame: no offscreen framebuffer\n";
        return 1;
    }
    std::vector<PairedCase> cases = frame_cases(hosts);
    cases.push_back(template_case());
    for (PairedCase& c : star_cases(hosts))
        cases.push_back(std::move(c));
    for (PairedCase& c : planet_cases(hosts))
        cases.push_back(std::move(c));
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [&](const PairedCase& c) { return c.name.find(args.filter) == std::string::npos; }),
                cases.end());
    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string thread_note = threads ? std::string("LP_NUM_THREADS=") + threads : "LP_NUM_THREADS unset";
    const std::vector<CaseFigures> figures = run_paired_rounds(cases, args.settings);
    std::cout << thread_note << "\n" << paired_figures_text(figures);
    if (!args.json.empty()) {
        std::ofstream out(args.json);
        out << paired_figures_json(figures, thread_note);
        if (!out) {
            std::cerr << "bench_frame: cannot write " << args.json << "\n";
            return 1;
        }
    }
    return 0;
}
