// The plug-in base classes and the module entry points.
//
// A module exports Init_Class and Delete_Class (C linkage). The host calls
// Init_Class, fills plugin_menu, planets, host and paths, then drives the
// object through the virtual operations below, in virtual-table order:
// nineteen of VemarStarBase, then three that VemarToolBase adds. The order
// of the calls, the GL state of On_Paint, the feedback pass and who owns
// what: docs/plugin-guide.md (installed as share/doc/vemar/plugin-guide.md).
#ifndef VEMAR_PLUGIN_H
#define VEMAR_PLUGIN_H

#include "vemar_angles.h"
#include "vemar_host.h"
#include "vemar_types.h"
#include "vemar_version.h"

#define VEMAR_EXPORT extern "C" __attribute__((visibility("default")))
// The contract's classes keep default visibility in modules built with
// hidden visibility, so that their type information is shared and
// dynamic_cast and typeid work across the module boundary.
#define VEMAR_API_CLASS __attribute__((visibility("default")))

// Abstract base of every plug-in object. No constructor and no virtual
// destructor: creation sets nothing but the virtual-table pointer.
class VEMAR_API_CLASS VemarStarBase {
public:
    // Binds the module's own text domain and makes it current; the host
    // calls it before every call that returns or shows text.
    virtual void gettext_set() = 0;
    // Appends the module's items to the pop-up menu of its object `index`
    // (after a right click picked it); the items belong to the menu.
    virtual void Add_PopUp_Menu(long index, GtkWidget* menu) = 0;
    // A new GString (the host frees it): the translated class name, the
    // label of the module's Plug-ins submenu.
    virtual GString* Get_My_ClassName() = 0;
    // A new GString (the host frees it) naming object `index`, or null.
    // Not called by the host today.
    virtual GString* Get_Object_Name(long index) = 0;
    // Once, after the base members are filled: register the UI-init
    // callback (host->Register_Init_UI), set defaults.
    virtual void On_Init() = 0;
    // Once at shutdown, GL context current: delete textures, store settings.
    virtual void On_Exit() = 0;
    // Once the GL context exists and is current: load textures.
    virtual void On_InitGL() = 0;
    // A frame of view `mode` (0 3-D, 1 horizontal, 2 equatorial) for
    // `time`; `draw` false is the feedback (picking) pass: a pass-through
    // token, then one primitive per object. Leave the GL state as found
    // (brackets: Push_Drawing_State / Pop_Drawing_State).
    virtual void On_Paint(my_time* time, ViewMode mode, bool draw) = 0;
    // Not called by the host today.
    virtual void On_PaintStackedGraph(my_time* time, ViewMode mode, long index) = 0;
    // Not called by the host today; false: nothing drawn.
    virtual bool On_PaintSelectionFlag(my_time* time, ViewMode mode, long index, StarObjectDrawFlag_t flag) = 0;
    // Not called by the host today.
    virtual void On_Drag(long index, Equator_Coordinates* position) = 0;
    // The view changed to `mode` (between frames).
    virtual void On_ViewModeChanged(ViewMode mode) = 0;
    // Not called by the host today; true when text was added to `view`.
    virtual bool On_ShowText(my_time* time, ViewMode mode, long index, GtkTextView* view) = 0;
    // Not called by the host today; true when a page was added.
    virtual bool On_AddToSetup(GtkNotebook* notebook) = 0;
    // Heliocentric place of object `index` in `system` (0: x, y, z in AU,
    // J2000 ecliptic); true when `out` was filled. Asked of the Moon only.
    virtual bool Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out) = 0;
    // Geocentric place (1: Horizontal_Coordinates, 2: Equator_Coordinates
    // of date); true when `out` was filled. Asked of the Moon only.
    virtual bool Get_EC_Coordinates(my_time* time, long index, Coordinates system, void* out) = 0;
    // Fills the caller's record. Not called by the host today.
    virtual void Get_Info(my_time* time, long index, star_object_info* info) = 0;
    // All zero: no best date. Not called by the host today.
    virtual watching_date_t Get_BestWatchingDate(long index) = 0;
    // How many objects the module shows (a tool: 0).
    virtual int m_index_count() = 0;

    // Filled by the host before any call; plug-ins never write them.
    GtkWidget* plugin_menu;  // the plug-in's own menu (a menu shell)
    VemarStarBase* planets;  // the planets object: index 3 is the Earth
    VemarHost* host;         // the host service object
    vemar_paths_t* paths;    // first member: data_dir

    // The host's own members; no plug-in reads or writes them.
    void* host_module;            // the loaded module
    const char* host_module_name; // its file name, for diagnostics
};

// Abstract base of tool plug-ins; adds three operations and no data.
class VEMAR_API_CLASS VemarToolBase : public VemarStarBase {
public:
    // Appends the tool's items to the pop-up menu of another module's object.
    virtual void Add_PopUp_Menu_To_Another(long index, GtkWidget* menu, VemarStarBase* object) = 0;
    // Not called by the host today.
    virtual void On_DoSet() = 0;
    // Not called by the host today.
    virtual void On_SelectionChanged() = 0;
};

// The virtual-table pointer, the four base members and the host's two; the
// tool base adds no data.
static_assert(sizeof(VemarStarBase) == 7 * sizeof(void*) && sizeof(VemarToolBase) == sizeof(VemarStarBase),
              "plug-in base layout");

// Entry point types, as the host resolves them. Init_Class makes the
// module's one object with new; Delete_Class deletes it through its own
// type (the base has no virtual destructor).
typedef void (*vemar_init_class_fn)(VemarStarBase** out);
typedef void (*vemar_delete_class_fn)(VemarStarBase** object);

#endif
