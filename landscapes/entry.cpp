// The module's two exported entry points and its one object.
#include "landscapes.h"

VemarToolLandscapes* p_instance = nullptr;

VEMAR_EXPORT void Init_Class(VemarStarBase** out)
{
    // Default-initialised: nothing but the virtual-table pointer is set; the
    // host fills the base members before its first call.
    p_instance = new VemarToolLandscapes;
    *out = p_instance;
}

VEMAR_EXPORT void Delete_Class(VemarStarBase** object)
{
    // The base has no virtual destructor: release through the derived type.
    delete static_cast<VemarToolLandscapes*>(*object);
}
