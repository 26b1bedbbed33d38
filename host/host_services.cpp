// Construction of the host's service object and its state defaults.
#include "host_services.h"

HostServices::HostServices()
{
    current_time = my_time{2451545.0, 0.0};
    focus_object = nullptr;
    view_range = 1.0f;
    screen_scale_x = 1.0;
    screen_scale_y = 1.0;
    scene_units_per_au = 1.0;
    main_window_info = nullptr;
}

HostServices::~HostServices() = default;
