// vemar-host: the planetarium window, or one snapshot (with an X display
// or without one), or the Moon's information text or its almanac, from
// the command line.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <gtk/gtkgl.h>

#include <malloc.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "almanac_command.h"
#include "host_text.h"
#include "message_language.h"
#include "moon_info.h"
#include "options.h"
#include "program_paths.h"
#include "program_session.h"
#include "window_headless.h"
#include "window_snapshot.h"
#include "window.h"

namespace {

int run_snapshot(MainWindow* w, const std::string& path)
{
    std::string error;
    if (!snapshot_window(w, path, &error)) {
        std::fprintf(stderr, "vemar-host: --snapshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Standard output holds only what an option promises; a write that fails
// (a full disk, a closed pipe) is an error of that option.
bool print_to_stdout(const std::string& text, const char* option)
{
    const bool ok = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (!ok)
        std::fprintf(stderr, "vemar-host: %s\n",
                     host_format("%s: cannot write to standard output: %s", option, std::strerror(errno)).c_str());
    return ok;
}

// One of the Moon's texts (--moon-info and the like), on a line of its own.
int run_moon_text(MainWindow* w, const std::string& option)
{
    std::string text, error;
    if (!read_moon_text(*w->session, *find_moon_text(option.c_str()), &text, &error)) {
        std::fprintf(stderr, "vemar-host: %s: %s\n", option.c_str(), error.c_str());
        return 1;
    }
    return print_to_stdout(text + "\n", option.c_str()) ? 0 : 1;
}

// The Moon's events, before any display is opened: none is needed.
int run_almanac(const HostOptions& options)
{
    std::string text, error;
    const int status = almanac_text(options, &text, &error);
    if (status != 0) {
        std::fprintf(stderr, "vemar-host: %s\n", error.c_str());
        return status;
    }
    return print_to_stdout(text, "--almanac") ? 0 : 1;
}

// The modules' console lines (g_print) are diagnostics: they go to
// standard error with the host's own.
void print_to_stderr(const gchar* text)
{
    std::fputs(text, stderr);
}

// Ctrl+C or a termination request closes the window as its close button
// does, so the modules still run On_Exit and store their settings.
gboolean on_stop_signal(gpointer data)
{
    main_window_close(static_cast<MainWindow*>(data));
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

// The C library's allocator keeps large blocks (up to 32 MiB) in its heaps
// and gives freed memory back to the system only when 64 MiB lie free at the
// top, rather than mapping each large block anew and unmapping it when
// freed. The modules' start-up is made of such blocks (each picture decoded,
// GLU's mipmap levels, the GL driver's textures, freed in turn and at exit):
// mapped anew, each page of them was faulted in again, and each unmapping
// stopped every thread of the process to flush its address cache. Kept,
// they are reused: the first frame with the modules came some 3-4 ms
// sooner (without modules it is the same), for some 10 MB more at the
// process's peak, freed blocks being kept for reuse.
//
// Every thread allocates from the one heap. The pictures are decoded on
// threads of their own (picture_prefetch.h) and uploaded on the main
// thread: with a heap for each thread, the memory the decoding had faulted
// in stayed in the decoding threads' heaps, and the textures, mipmap levels
// and copies made on the main thread faulted in fresh pages. With one heap
// they reuse it: the modules' textures load some 1.5 ms sooner and the
// process ends with less memory to give back. The program's threads are
// few (the decoding, the GL driver's rasteriser, which allocates little
// while it draws), so they seldom wait on the heap's lock.
//
// Allocators that replace the C library's (AddressSanitizer's, Valgrind's)
// ignore these settings, so what they check is unchanged.
void reuse_freed_memory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    reuse_freed_memory();
    g_set_print_handler(print_to_stderr);
    // GTK's own options (--display, --sync, ...) are taken out first; GTK
    // also sets the locale from the environment then.
    gtk_parse_args(&argc, &argv);
    prefer_english_catalogues();
    // The options' messages are translated from the default data directory;
    // the session binds the one --data-dir names.
    host_text_bind(resolve_program_paths("", "", "").data_dir);
    HostOptions options;
    std::string error;
    if (!parse_options(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vemar-host: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
        return print_to_stdout(options_usage(), "--help") ? 0 : 1;
    if (options.almanac)
        return run_almanac(options);
    // Without an X display a snapshot is still made, offscreen through
    // EGL (window_headless.h); the window and --moon-info need the display.
    const bool display = gtk_init_check(&argc, &argv) && gtk_gl_init_check(&argc, &argv);
    const bool snapshot_only = !options.snapshot_path.empty() && options.moon_texts.empty();
    if (!display && !snapshot_only) {
        std::fprintf(stderr, "vemar-host: %s\n", _("cannot open the X display (is DISPLAY set? try xvfb-run)"));
        return 1;
    }
    if (!display)
        headless_quiet_gtk();
    ProgramSession session;
    if (!session.start(options, &error)) {
        std::fprintf(stderr, "vemar-host: %s\n", error.c_str());
        return 1;
    }
    if (!display)
        return headless_snapshot(&session, options.snapshot_path);
    const std::unique_ptr<MainWindow> window = main_window_create(&session, session.width_px(), session.height_px());
    MainWindow* w = window.get();
    const bool headless = !options.snapshot_path.empty() || !options.moon_texts.empty();
    int status = 0;
    if (headless) {
        if (!options.snapshot_path.empty())
            status = run_snapshot(w, options.snapshot_path);
        for (const std::string& option : options.moon_texts)
            if (status == 0)
                status = run_moon_text(w, option);
    } else {
        g_unix_signal_add(SIGINT, on_stop_signal, w);
        g_unix_signal_add(SIGTERM, on_stop_signal, w);
        gtk_widget_show(w->window);
        gtk_main();
    }
    main_window_close(w);
    const int taken_out = session.modules().taken_out();
    if (options.strict && taken_out > 0) {
        std::fprintf(stderr, "vemar-host: %s\n",
                     host_format("--strict: %d module(s) taken out after a call failed (named above)", taken_out).c_str());
        status = 1;
    }
    return status;
}
