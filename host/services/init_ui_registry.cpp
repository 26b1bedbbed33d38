// The UI-init callbacks and the modules that registered them.
#include "init_ui_registry.h"

#include <algorithm>

void InitUiRegistry::add(vemar_init_ui_callback callback, void* user_data)
{
    entries_.push_back({callback, user_data, registrant_});
}

void InitUiRegistry::forget_module_callbacks()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const InitUiEntry& e) { return e.owner; }),
                   entries_.end());
}
