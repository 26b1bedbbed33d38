// Construction of the host's service object and its state defaults.
#include "host_services.h"

#include "view.h"

HostServices::HostServices()
{
    current_time = my_time{2451545.0, 0.0};
    focus_object = nullptr;
    main_window_info = nullptr;
    own_view.reset(new HostView);
    view = own_view.get();
    sync_view_state();  // view_range, screen_scale_x/y, scene_units_per_au
}

HostServices::~HostServices() = default;
