// The calls into the modules between frames: view changes, pop-up menus,
// finding the Moon, the modules' menus and names, each in the module's own
// text domain.
#include "module_loader.h"

#include "host_services.h"
#include "text_domain_scope.h"

void ModuleLoader::view_mode_changed(ViewMode mode)
{
    if (stage_ == Stage::Loaded)
        return;
    for (const auto& m : modules_)
        m->object->On_ViewModeChanged(mode);
}

GtkWidget* ModuleLoader::popup_menu(VemarStarBase* object, long index)
{
    if (stage_ == Stage::Loaded)
        return nullptr;
    GtkWidget* menu = gtk_menu_new();
    module_add_popup_menu(object, index, menu);
    for (const auto& m : modules_)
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

VemarStarBase* ModuleLoader::moon()
{
    if (stage_ == Stage::Loaded)
        return nullptr;
    for (const auto& m : modules_) {
        Horizontal_Coordinates hor{};
        if (!m->is_tool && m->object->m_index_count() > 0 &&
            m->object->Get_EC_Coordinates(&host_->current_time, 0, COORD_HORIZONTAL, &hor))
            return m->object;
    }
    return nullptr;
}

std::vector<ModuleMenu> ModuleLoader::menus()
{
    std::vector<ModuleMenu> out;
    for (const auto& m : modules_) {
        std::string label = module_class_name(m->object);
        out.push_back({label.empty() ? m->file_name : label, m->menu});
    }
    return out;
}

std::vector<VemarStarBase*> ModuleLoader::objects() const
{
    std::vector<VemarStarBase*> out;
    for (const auto& m : modules_)
        out.push_back(m->object);
    return out;
}

VemarToolBase* as_tool(VemarStarBase* object)
{
    return dynamic_cast<VemarToolBase*>(object);
}

std::string take_gstring(GString* text)
{
    if (!text)
        return std::string();
    std::string result(text->str, text->len);
    g_string_free(text, TRUE);
    return result;
}

std::string module_class_name(VemarStarBase* object)
{
    TextDomainScope domain;
    object->gettext_set();
    return take_gstring(object->Get_My_ClassName());
}

std::string module_object_name(VemarStarBase* object, long index)
{
    TextDomainScope domain;
    object->gettext_set();
    return take_gstring(object->Get_Object_Name(index));
}

void module_add_popup_menu(VemarStarBase* object, long index, GtkWidget* menu)
{
    TextDomainScope domain;
    object->gettext_set();
    object->Add_PopUp_Menu(index, menu);
}

void tool_add_popup_menu_to_another(VemarToolBase* tool, long index, GtkWidget* menu, VemarStarBase* object)
{
    TextDomainScope domain;
    tool->gettext_set();
    tool->Add_PopUp_Menu_To_Another(index, menu, object);
}
