// The module's two exported entry points. They are kept apart from the rest
// of the module (landscapes_core) so that a test can link the module's
// objects next to another module's, whose entry points have the same C names.
#include "landscapes.h"

VEMAR_EXPORT void Init_Class(VemarStarBase** out)
{
    // Default-initialised: nothing but the virtual-table pointer is set; the
    // host fills the base members before its first call.
    landscapes::p_instance = new VemarToolLandscapes;
    *out = landscapes::p_instance;
}

VEMAR_EXPORT void Delete_Class(VemarStarBase** object)
{
    // The base has no virtual destructor: release through the derived type.
    delete static_cast<VemarToolLandscapes*>(*object);
}
