// Fuzz target: image files through the host's Load_Image into the
// landscape's texture loader, for both of its files (On_InitGL), then
// released (On_Exit). See image_harness.h.
#include "image_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    image_harness_init((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return image_harness_run(data, size, "landscapes");
}
