// The UI-init callbacks the modules register with Register_Init_UI, each
// with the module whose On_Init registered it, so that the module driver
// can run a callback in its module's text domain and forget a module's
// callbacks before the module is closed.
//
// The owner is whatever the driver named with set_registrant() when the
// callback arrived; null for callbacks registered outside a module's call.
#ifndef HOST_SERVICES_INIT_UI_REGISTRY_H
#define HOST_SERVICES_INIT_UI_REGISTRY_H

#include <cstddef>
#include <vector>

#include "vemar_plugin.h"

struct InitUiEntry {
    vemar_init_ui_callback callback;
    void* user_data;
    VemarStarBase* owner;
};

class InitUiRegistry {
public:
    // The module whose calls register callbacks from now on; null: none.
    void set_registrant(VemarStarBase* owner) { registrant_ = owner; }
    void add(vemar_init_ui_callback callback, void* user_data);

    size_t size() const { return entries_.size(); }
    // A copy: a running callback may register more, which moves the others.
    InitUiEntry at(size_t i) const { return entries_[i]; }
    // Drops every callback that a module registered.
    void forget_module_callbacks();

private:
    std::vector<InitUiEntry> entries_;
    VemarStarBase* registrant_ = nullptr;
};

#endif
