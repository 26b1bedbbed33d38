// A module that defines, with default visibility, a function of the same
// name and signature as one of the host's (session_now_julian_day), and
// prints what its own call of it answers when the host starts it. Were the
// host to export its functions, the call would land in the host's.
#include <glib.h>

#include "kit/no_op_operations.h"
#include "vemar_plugin.h"

double session_now_julian_day() { return 4242.0; }

namespace {
class Namesake final : public vemar_kit::NoOpOperations<VemarStarBase> {
public:
    void On_Init() override { g_print("namesake answers %.1f\n", session_now_julian_day()); }
};
}  // namespace

VEMAR_EXPORT void Init_Class(VemarStarBase** out) { *out = new Namesake; }

VEMAR_EXPORT void Delete_Class(VemarStarBase** object) { delete static_cast<Namesake*>(*object); }
