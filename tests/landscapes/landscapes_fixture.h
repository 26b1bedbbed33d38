// Test fixture for the landscape module linked in directly: a fresh plug-in
// object on a recording host, its module globals reset, the base members
// filled as the host fills them (data_dir: the build tree's data directory),
// and the console output of g_print captured.
#ifndef TESTS_LANDSCAPES_FIXTURE_H
#define TESTS_LANDSCAPES_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computation.h"
#include "landscapes.h"
#include "recording_host.h"

// The module's globals, as the tests name them.
using namespace landscapes;

// The module's entry points (exported with C linkage, declared by no header).
extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

class LandscapesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A real top-level window and two menus, standing in for the host's
    // main window, the plug-in's own menu and the display menu.
    void make_window();
    // On_Init, then the UI-init callback it registered, as the host runs
    // them once its main window exists (makes the window if there is none).
    void init_ui();

    RecordingHost host;
    vemar_paths_t paths{VEMAR_TEST_DATA_DIR, "", ""};
    VemarStarBase* object = nullptr;
    VemarToolLandscapes* tool = nullptr;

    GtkWidget* main_window = nullptr;
    GtkWidget* plugin_menu = nullptr;
    GtkWidget* display_menu = nullptr;
    window_elements_t window{};
};

// What g_print wrote since the last SetUp.
std::string& captured_console();

// Labels of the menu items of a menu shell, in order.
std::vector<std::string> menu_labels(GtkWidget* menu);
// The index-th child of a menu shell.
GtkWidget* menu_child(GtkWidget* menu, int index);

#endif
