// The Moon object set up the way the host sets it up: created by the
// module's Init_Class, its base members filled with the given host, a
// FakePlanets, a paths record whose data_dir is the build's data directory
// (or another given one) and a plug-in menu; released by Delete_Class.
#ifndef TESTS_MOON_OBJECT_MOON_HARNESS_H
#define TESTS_MOON_OBJECT_MOON_HARNESS_H

#include "fake_planets.h"
#include "ravoni.h"

// The module's globals, as the tests name them.
using namespace ravoni;

extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

struct MoonHarness {
    explicit MoonHarness(VemarHost* host, const char* data_dir = VEMAR_TEST_DATA_DIR,
                         GtkWidget* plugin_menu = nullptr)
        : paths{data_dir, "", ""}
    {
        Init_Class(&moon);
        moon->plugin_menu = plugin_menu;
        moon->planets = &planets;
        moon->host = host;
        moon->paths = &paths;
    }
    ~MoonHarness() { Delete_Class(&moon); }
    MoonHarness(const MoonHarness&) = delete;
    MoonHarness& operator=(const MoonHarness&) = delete;

    FakePlanets planets;
    vemar_paths_t paths;
    VemarStarBase* moon = nullptr;
};

#endif
