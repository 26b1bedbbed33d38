// landscapes.so as the host loads it: its exported names, and the Moon's
// module and this one together in one process, each opened with
// RTLD_LOCAL as GModule's G_MODULE_BIND_LOCAL does. Both modules have
// globals and functions of the same names (p_instance, t_file,
// callback_init_ui); each must keep reaching its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "gl_context.h"
#include "recording_host.h"
#include "vemar_plugin.h"

namespace {

const std::string k_landscapes_so = std::string(VEMAR_PLUGIN_DIR) + "/landscapes.so";
const std::string k_ravoni_so = std::string(VEMAR_PLUGIN_DIR) + "/ravoni.so";

// Dynamic symbols the file defines, by name.
std::set<std::string> defined_dynamic_symbols(const std::string& file)
{
    std::set<std::string> names;
    std::string command = std::string(NM_PROGRAM) + " -D --defined-only " + file;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[900];
        // Absolute symbols ('A') are version definitions, not code or data.
        if (sscanf(line, "%63s %7s %899s", address, type, name) == 3 && std::string(type) != "A")
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

// The entry points, the linker's section markers, and the type information
// and virtual tables of the contract's classes, shared on purpose so that
// dynamic_cast works across the boundary.
TEST(LandscapesModule, ExportsOnlyTheEntryPoints)
{
    // The two entry points, versioned with the contract version.
    const std::string v = "@@VEMAR_CONTRACT_" + std::to_string(VEMAR_CONTRACT_VERSION);
    EXPECT_EQ(defined_dynamic_symbols(k_landscapes_so), (std::set<std::string>{"Delete_Class" + v, "Init_Class" + v}));

    void* module = dlopen(k_landscapes_so.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* hidden : {"p_instance", "t_file", "g_current_landscapes", "landscapes_show",
                               "landscapes_show_item", "landscapes_config_load", "callback_init_ui"})
        EXPECT_EQ(dlsym(module, hidden), nullptr) << hidden;
    dlclose(module);
}

// One loaded module, its object, and a host of its own.
struct LoadedModule {
    explicit LoadedModule(const std::string& file)
    {
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        init = reinterpret_cast<vemar_init_class_fn>(dlsym(handle, "Init_Class"));
        release = reinterpret_cast<vemar_delete_class_fn>(dlsym(handle, "Delete_Class"));
        menu = gtk_menu_new();
        g_object_ref_sink(menu);
    }
    ~LoadedModule()
    {
        if (object)
            release(&object);
        if (menu)
            g_object_unref(menu);
        if (handle)
            dlclose(handle);
    }
    // Init_Class, then the base members as the host fills them.
    void create(window_elements_t* window)
    {
        init(&object);
        host.main_window_info = window;
        object->plugin_menu = menu;
        object->planets = nullptr;
        object->host = &host;
        object->paths = &paths;
    }
    // Runs every UI-init callback the module registered with its host.
    void run_init_ui(window_elements_t* window)
    {
        for (auto& registration : host.init_ui)
            registration.first(window, registration.second);
    }

    void* handle = nullptr;
    vemar_init_class_fn init = nullptr;
    vemar_delete_class_fn release = nullptr;
    VemarStarBase* object = nullptr;
    RecordingHost host;
    vemar_paths_t paths{VEMAR_TEST_DATA_DIR, "", ""};
    GtkWidget* menu = nullptr;
};

std::string menu_text(GtkWidget* menu)
{
    std::string text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* c = children; c; c = c->next)
        text += std::string(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(c->data))))) + "\n";
    g_list_free(children);
    return text;
}

int count_with_prefix(const RecordingHost& host, const std::string& prefix)
{
    return static_cast<int>(host.calls_named(prefix).size());
}

TEST(LandscapesModule, SharesAProcessWithTheMoonWithoutInterference)
{
    GtkWidget* main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* display_menu = gtk_menu_new();
    g_object_ref_sink(display_menu);
    window_elements_t window{display_menu, GTK_WINDOW(main_window), nullptr, nullptr};
    TestGLContext gl;
    ASSERT_TRUE(gl.ok());

    // The landscape first: a p_instance shared with the Moon would now be
    // overwritten by the Moon's object.
    LoadedModule land(k_landscapes_so), moon(k_ravoni_so);
    ASSERT_TRUE(land.handle && moon.handle) << dlerror();
    land.create(&window);
    moon.create(&window);
    ASSERT_NE(land.object, moon.object);
    EXPECT_NE(dynamic_cast<VemarToolBase*>(land.object), nullptr);
    EXPECT_EQ(dynamic_cast<VemarToolBase*>(moon.object), nullptr);

    land.object->On_Init();
    moon.object->On_Init();
    ASSERT_EQ(land.host.init_ui.size(), 1u);
    land.object->gettext_set();
    land.run_init_ui(&window);
    moon.object->gettext_set();
    moon.run_init_ui(&window);

    EXPECT_EQ(menu_text(land.menu), "About Tool PlugIn - Landscapes\n");
    EXPECT_EQ(menu_text(moon.menu).find("Landscapes"), std::string::npos);
    GtkWidget* check = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(display_menu));
    for (GList* i = items; i; i = i->next)
        if (GTK_IS_CHECK_MENU_ITEM(i->data))
            check = GTK_WIDGET(i->data);
    g_list_free(items);
    ASSERT_NE(check, nullptr);

    // The landscape's handler reaches its own object, host and domain.
    const size_t moon_calls = moon.host.calls.size();
    textdomain("ravoni");
    gtk_menu_item_activate(GTK_MENU_ITEM(check));
    EXPECT_EQ(land.host.count("Request_Redraw"), 1);
    EXPECT_STREQ(textdomain(nullptr), "landscapes");
    EXPECT_EQ(moon.host.calls.size(), moon_calls);

    GString* land_name = land.object->Get_My_ClassName();
    GString* moon_name = moon.object->Get_My_ClassName();
    EXPECT_STREQ(land_name->str, "landscapes");
    EXPECT_STRNE(moon_name->str, "landscapes");
    g_string_free(land_name, TRUE);
    g_string_free(moon_name, TRUE);

    // Each module's texture loader builds its paths in its own t_file and
    // asks its own host.
    land.object->On_InitGL();
    moon.object->On_InitGL();
    EXPECT_EQ(count_with_prefix(land.host, "Load_Image(" + std::string(VEMAR_TEST_DATA_DIR) + "data/greenlake"), 2);
    EXPECT_EQ(count_with_prefix(moon.host, "Load_Image(" + std::string(VEMAR_TEST_DATA_DIR) + "data/greenlake"), 0);
    EXPECT_EQ(land.host.count("Load_Image"), 2);

    land.object->On_Exit();
    moon.object->On_Exit();
    EXPECT_EQ(land.host.calls_named("Config_Set"), std::vector<std::string>{"Config_Set(landscapes_show, 1)"});
    EXPECT_EQ(count_with_prefix(moon.host, "Config_Set(landscapes_show"), 0);

    gtk_widget_destroy(main_window);
    g_object_unref(display_menu);
}

}  // namespace
