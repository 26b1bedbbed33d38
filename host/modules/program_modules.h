// The program's view of its modules: loading them from the plug-in
// directory and driving them in the contract's order.
//
// In: the plug-in directory, the host services, the planets object and the
// paths record. Out: the loaded objects, driven through On_Init, the
// UI-init callbacks, On_InitGL, On_Paint (star objects before tools, so a
// tool such as the landscape covers what lies below the horizon), pop-up
// menus, On_Exit and Delete_Class. Each module's gettext_set runs before
// the calls that show its translated text.
#ifndef HOST_PROGRAM_MODULES_H
#define HOST_PROGRAM_MODULES_H

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "vemar_plugin.h"

class HostServices;

struct ModuleMenu {
    std::string label;  // the module's class name (translated)
    GtkWidget* plugin_menu;
};

class ProgramModules {
public:
    ProgramModules();
    ~ProgramModules();
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

    // Loads every module in `dir` and runs On_Init; files that are not
    // modules are reported and skipped. False only when `dir` is unusable.
    bool load(const std::string& dir, HostServices* services, VemarStarBase* planets, vemar_paths_t* paths,
              std::string* error);
    void run_init_ui(window_elements_t* elements);
    void init_gl();
    void paint(my_time* time, ViewMode mode, bool draw);
    void view_mode_changed(ViewMode mode);
    // A new pop-up menu for `object`'s item `index`: its own items, then
    // each tool's; null when nothing was added.
    GtkWidget* popup_menu(VemarStarBase* object, long index);
    void exit();
    void delete_all();

    // The first star object whose item 0 answers horizontal coordinates
    // (the Moon); null when there is none.
    VemarStarBase* moon();
    std::vector<ModuleMenu> menus();
    std::vector<VemarStarBase*> objects() const;

private:
    struct Impl;
    Impl* impl_;
};

#endif
