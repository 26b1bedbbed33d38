// Fuzz target: image files through the host's Load_Image into the
// landscape's texture loader, for both of its files (On_InitGL), then
// released (On_Exit). See image_harness.h.
#include "image_harness.h"
#include "landscapes.h"

extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

namespace {

void load_and_release(RecordingHost& host, const char* data_dir)
{
    vemar_paths_t paths{data_dir, data_dir, data_dir};
    VemarStarBase* land = nullptr;
    Init_Class(&land);
    land->plugin_menu = nullptr;
    land->planets = nullptr;
    land->host = &host;
    land->paths = &paths;
    land->On_InitGL();
    image_harness_after_load("landscapes");
    land->On_Exit();
    Delete_Class(&land);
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
