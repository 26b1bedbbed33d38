// Stand-ins for the view and drawing services, linked into the astronomy
// tests only while the host library does not yet carry its GL unit.
#include "host_services.h"

void HostServices::Solar_To_Scene(double*, double*, double*) {}
void HostServices::Horizontal_To_Scene(const Horizontal_Coordinates*, double*, double*, double*) {}
void HostServices::Equator_To_Scene(const Equator_Coordinates*, double*, double*, double*) {}
bool HostServices::Project_To_Screen(double, double, double, double*, double*, int) { return false; }
void HostServices::Get_Eye_Position(double*, double*) {}
double HostServices::Get_View_Resolution(ViewMode) { return 1.0; }
uint32_t HostServices::Get_Feedback_Token(VemarStarBase*, long, int) { return 0; }
void HostServices::Push_Drawing_State() {}
void HostServices::Pop_Drawing_State() {}
void HostServices::Begin_Depth_Range(double) {}
void HostServices::End_Depth_Range() {}
void HostServices::Load_Projection(int) {}
void HostServices::Draw_Panorama_Band(uint32_t, int, int, float, float, float) {}
unsigned char* HostServices::Load_Image(const char*, image_info_t*) { return nullptr; }
bool HostServices::Config_Get(const char*, char* buffer) { buffer[0] = 0; return false; }
bool HostServices::Config_Set(const char*, const char*) { return false; }
void HostServices::Request_Redraw() {}
bool HostServices::Register_Init_UI(vemar_init_ui_callback, void*, int) { return false; }
