// Fuzz target: image files through the host's Load_Image into the Moon's
// texture loader (On_InitGL), then released (On_Exit). See image_harness.h.
#include "image_harness.h"
#include "ravoni.h"

extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

namespace {

void load_and_release(RecordingHost& host, const char* data_dir)
{
    vemar_paths_t paths{data_dir, data_dir, data_dir};
    VemarStarBase* moon = nullptr;
    Init_Class(&moon);
    moon->plugin_menu = nullptr;
    moon->planets = nullptr;
    moon->host = &host;
    moon->paths = &paths;
    moon->On_InitGL();
    image_harness_after_load("ravoni");
    moon->On_Exit();
    Delete_Class(&moon);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    image_harness_init((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RecordingHost host;
    load_and_release(host, image_harness_prepare(data, size, host, k_as_decoded));
    load_and_release(host, image_harness_prepare(data, size, host, k_odd_depths[size % 5]));
    return 0;
}
