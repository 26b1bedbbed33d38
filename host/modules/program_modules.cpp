// The program's module driving, on the host's module loader.
#include "program_modules.h"

#include <memory>

#include "host_services.h"
#include "module_loader.h"

struct ProgramModules::Impl {
    HostServices* services = nullptr;
    std::unique_ptr<ModuleLoader> loader;
    bool gl_ready = false;
    bool exited = false;
    bool deleted = false;

    bool usable() const { return loader && !deleted; }
};

ProgramModules::ProgramModules() : impl_(new Impl) {}

ProgramModules::~ProgramModules()
{
    delete_all();
    delete impl_;
}

bool ProgramModules::load(const std::string& dir, HostServices* services, VemarStarBase* planets,
                          vemar_paths_t* paths, std::string* error)
{
    if (!g_file_test(dir.c_str(), G_FILE_TEST_IS_DIR)) {
        *error = "the plug-in directory " + dir + " does not exist (see --plugin-dir)";
        return false;
    }
    impl_->services = services;
    impl_->loader = std::make_unique<ModuleLoader>(services, planets, paths);
    impl_->loader->load_directory(dir);
    impl_->loader->init();
    return true;
}

void ProgramModules::run_init_ui(window_elements_t* elements)
{
    if (impl_->usable())
        impl_->loader->init_ui(elements);
}

void ProgramModules::init_gl()
{
    if (!impl_->usable() || impl_->gl_ready)
        return;
    impl_->loader->init_gl();
    impl_->gl_ready = true;
}

// Star objects first, then tools: a tool such as the landscape paints over
// whatever lies below the horizon.
void ProgramModules::paint(my_time* time, ViewMode mode, bool draw)
{
    if (!impl_->usable() || !impl_->gl_ready || impl_->exited)
        return;
    HostServices& s = *impl_->services;
    for (bool tools : {false, true})
        for (const auto& m : impl_->loader->modules()) {
            if (m->is_tool != tools)
                continue;
            s.bracket_check_begin(m->object);
            m->object->On_Paint(time, mode, draw);
            s.bracket_check_end(m->object);
        }
}

void ProgramModules::view_mode_changed(ViewMode mode)
{
    if (impl_->usable())
        for (const auto& m : impl_->loader->modules())
            m->object->On_ViewModeChanged(mode);
}

GtkWidget* ProgramModules::popup_menu(VemarStarBase* object, long index)
{
    if (!impl_->usable())
        return nullptr;
    GtkWidget* menu = gtk_menu_new();
    module_add_popup_menu(object, index, menu);
    for (const auto& m : impl_->loader->modules())
        if (VemarToolBase* tool = as_tool(m->object))
            tool_add_popup_menu_to_another(tool, index, menu, object);
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    const bool empty = items == nullptr;
    g_list_free(items);
    if (empty) {
        gtk_widget_destroy(menu);
        return nullptr;
    }
    return menu;
}

void ProgramModules::exit()
{
    if (!impl_->usable() || impl_->exited)
        return;
    impl_->exited = true;
    impl_->loader->exit();
}

void ProgramModules::delete_all()
{
    if (!impl_->usable())
        return;
    impl_->deleted = true;
    impl_->loader->unload();
}

VemarStarBase* ProgramModules::moon()
{
    if (!impl_->usable())
        return nullptr;
    for (const auto& m : impl_->loader->modules()) {
        Horizontal_Coordinates hor{};
        if (!m->is_tool && m->object->m_index_count() > 0 &&
            m->object->Get_EC_Coordinates(&impl_->services->current_time, 0, COORD_HORIZONTAL, &hor))
            return m->object;
    }
    return nullptr;
}

std::vector<ModuleMenu> ProgramModules::menus()
{
    std::vector<ModuleMenu> out;
    if (!impl_->usable())
        return out;
    for (const auto& m : impl_->loader->modules()) {
        std::string label = module_class_name(m->object);
        out.push_back({label.empty() ? m->file_name : label, m->menu});
    }
    return out;
}

std::vector<VemarStarBase*> ProgramModules::objects() const
{
    std::vector<VemarStarBase*> out;
    if (impl_->usable())
        for (const auto& m : impl_->loader->modules())
            out.push_back(m->object);
    return out;
}
