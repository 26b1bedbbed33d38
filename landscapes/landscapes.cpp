// The landscape object's life cycle, its text domain, and the operations a
// tool without sky objects answers with fixed values.
#include "landscapes.h"

#include <glib/gi18n.h>

#include "computation.h"

const char landscapes_text_domain[] = "landscapes";

void VemarToolLandscapes::gettext_set()
{
    gchar* locale_dir = g_strdup_printf("%slocale", paths->data_dir);
    bindtextdomain(landscapes_text_domain, locale_dir);
    g_free(locale_dir);
    bind_textdomain_codeset(landscapes_text_domain, "UTF-8");
    textdomain(landscapes_text_domain);
}

GString* VemarToolLandscapes::Get_My_ClassName()
{
    // TRANSLATORS: the tool's class name, as the host lists its plug-ins.
    return g_string_new(_("landscapes"));
}
GString* VemarToolLandscapes::Get_Object_Name(long) { return nullptr; }

void VemarToolLandscapes::On_Init() { host->Register_Init_UI(callback_init_ui, plugin_menu, 0); }

void VemarToolLandscapes::On_Exit()
{
    landscapes_free_texture();
    landscapes_config_save();
}

void VemarToolLandscapes::On_InitGL() { landscapes_load_texture(); }

void VemarToolLandscapes::Get_Info(my_time*, long, star_object_info* info)
{
    info->colour = 0;
    info->colour_set = false;
    info->magnitude = 0.0;
    info->magnitude_set = false;
    info->info_value = 0.0;
    info->info_value_set = false;
}

void VemarToolLandscapes::On_PaintStackedGraph(my_time*, ViewMode, long) {}
bool VemarToolLandscapes::On_PaintSelectionFlag(my_time*, ViewMode, long, StarObjectDrawFlag_t) { return false; }
void VemarToolLandscapes::On_Drag(long, Equator_Coordinates*) {}
void VemarToolLandscapes::On_ViewModeChanged(ViewMode) {}
bool VemarToolLandscapes::On_ShowText(my_time*, ViewMode, long, GtkTextView*) { return false; }
bool VemarToolLandscapes::On_AddToSetup(GtkNotebook*) { return false; }
bool VemarToolLandscapes::Get_SC_Coordinates(my_time*, long, Coordinates, void*) { return false; }
bool VemarToolLandscapes::Get_EC_Coordinates(my_time*, long, Coordinates, void*) { return false; }
watching_date_t VemarToolLandscapes::Get_BestWatchingDate(long) { return watching_date_t{0, 0, 0}; }
int VemarToolLandscapes::m_index_count() { return 0; }
void VemarToolLandscapes::Add_PopUp_Menu_To_Another(long, GtkWidget*, VemarStarBase*) {}
void VemarToolLandscapes::On_DoSet() {}
void VemarToolLandscapes::On_SelectionChanged() {}
