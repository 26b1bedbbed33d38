// The landscape object: the module's one object, its life cycle, its text
// domain, and the information record of a tool without sky objects.
#include "landscapes.h"

#include <glib/gi18n.h>

#include "computation.h"
#include "kit/text_domain.h"

using namespace landscapes;

namespace landscapes {
VemarToolLandscapes* p_instance = nullptr;
const char landscapes_text_domain[] = "landscapes";
}  // namespace landscapes

void VemarToolLandscapes::gettext_set() { vemar_kit::use_text_domain(landscapes_text_domain, paths->data_dir); }

GString* VemarToolLandscapes::Get_My_ClassName()
{
    // TRANSLATORS: the tool's class name, as the host lists its plug-ins.
    return g_string_new(_("landscapes"));
}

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
