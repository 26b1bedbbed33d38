// The Moon object: identity, display settings, information record,
// coordinate services, and the operations the Moon does nothing in.
#include "computation.h"
#include "ravoni.h"

ravoni_info_t p_ravoni_info;
bool p_config_show = false;

void ravoni_load_config() {}
void ravoni_save_config() {}

GString* VemarMoonOfEarth::Get_My_ClassName() { return g_string_new("Ravoni"); }
GString* VemarMoonOfEarth::Get_Object_Name(long) { return g_string_new("Ravoni: Moon"); }
void VemarMoonOfEarth::On_Init() {}
void VemarMoonOfEarth::Get_Info(my_time*, long, star_object_info*) {}
bool VemarMoonOfEarth::Get_SC_Coordinates(my_time*, long, Coordinates, void*) { return false; }
bool VemarMoonOfEarth::Get_EC_Coordinates(my_time*, long, Coordinates, void*) { return false; }

void VemarMoonOfEarth::On_PaintStackedGraph(my_time*, ViewMode, long) {}
bool VemarMoonOfEarth::On_PaintSelectionFlag(my_time*, ViewMode, long, StarObjectDrawFlag_t) { return false; }
void VemarMoonOfEarth::On_Drag(long, Equator_Coordinates*) {}
void VemarMoonOfEarth::On_ViewModeChanged(ViewMode) {}
bool VemarMoonOfEarth::On_ShowText(my_time*, ViewMode, long, GtkTextView*) { return false; }
bool VemarMoonOfEarth::On_AddToSetup(GtkNotebook*) { return false; }
watching_date_t VemarMoonOfEarth::Get_BestWatchingDate(long) { return watching_date_t{0, 0, 0}; }
int VemarMoonOfEarth::m_index_count() { return 1; }
