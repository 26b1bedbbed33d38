// The image fuzz harness: input file, Load_Image contract, GL context.
#include "image_harness.h"

#include <GL/gl.h>
#include <glib.h>
#include <sanitizer/asan_interface.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "gl_context.h"
#include "host_services.h"
#include "vemar_plugin.h"

const int k_odd_depths[5] = {8, 16, 48, 0, 64};

namespace {

std::string work_dir;    // <fuzz build dir>/image-work-<pid>/
std::string input_path;  // the file every Load_Image reads
HostServices* services = nullptr;

void write_input(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(input_path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr, "cannot write %s", input_path.c_str());
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The host's contract for a decoded image.
void check_decoded(unsigned char* pixels, const image_info_t& info)
{
    if (!pixels)
        return;
    FUZZ_CHECK(info.width > 0 && info.height > 0, "Load_Image gave pixels for a %d x %d image", info.width,
               info.height);
    FUZZ_CHECK(info.bits_per_pixel == 24 || info.bits_per_pixel == 32, "Load_Image gave %d bits per pixel",
               info.bits_per_pixel);
    const size_t bytes = size_t(info.width) * size_t(info.height) * size_t(info.bits_per_pixel / 8);
    FUZZ_CHECK(__asan_region_is_poisoned(pixels, bytes) == nullptr,
               "Load_Image buffer for %d x %d x %d holds fewer than %zu bytes", info.width, info.height,
               info.bits_per_pixel, bytes);
}

// The same picture claimed at `depth` bits per pixel, in a buffer of exactly
// that size (what a host with other depths would hand over).
unsigned char* with_depth(unsigned char* pixels, image_info_t* info, int depth)
{
    const size_t bytes = size_t(info->width) * size_t(info->height) * size_t(depth) / 8;
    const size_t have = size_t(info->width) * size_t(info->height) * size_t(info->bits_per_pixel / 8);
    unsigned char* out = static_cast<unsigned char*>(std::malloc(bytes > 0 ? bytes : 1));
    std::memcpy(out, pixels, bytes < have ? bytes : have);
    if (bytes > have)
        std::memset(out + have, 0x5a, bytes - have);
    std::free(pixels);
    info->bits_per_pixel = depth;
    return out;
}

}  // namespace

void image_harness_init(const char* argv0)
{
    static TestGLContext context(64, 64);
    if (!context.ok()) {
        std::fprintf(stderr, "%s: needs an X display with GLX (run it under Xvfb)\n", argv0);
        std::exit(1);
    }
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    FUZZ_CHECK(n > 0, "cannot read /proc/self/exe");
    exe[n] = '\0';
    std::string dir(exe);
    dir.resize(dir.rfind('/') + 1);
    work_dir = dir + "image-work-" + std::to_string(getpid()) + "/";
    std::string cmd = "mkdir -p '" + work_dir + "data'";
    FUZZ_CHECK(std::system(cmd.c_str()) == 0, "cannot create %s", work_dir.c_str());
    input_path = work_dir + "input.img";
    // The loaders print a line per texture and the host names every file it
    // cannot load: keep the fuzzer's own output readable.
    g_set_print_handler([](const gchar*) {});
    g_set_printerr_handler([](const gchar*) {});
    services = new HostServices;
}

const char* image_harness_prepare(const uint8_t* data, size_t size, RecordingHost& host, int claimed_depth)
{
    write_input(data, size);
    image_info_t info{-1, -1, -1};
    unsigned char* pixels = services->Load_Image(input_path.c_str(), &info);
    check_decoded(pixels, info);
    // Every Load_Image of the module gets its own copy of this decoding.
    const size_t bytes = pixels ? size_t(info.width) * size_t(info.height) * size_t(info.bits_per_pixel / 8) : 0;
    std::shared_ptr<unsigned char> decoded(pixels, std::free);

    host.calls.clear();
    host.on_load_image = [decoded, bytes, info, claimed_depth](const char*, image_info_t* out) -> unsigned char* {
        if (!decoded)
            return nullptr;
        unsigned char* p = static_cast<unsigned char*>(std::malloc(bytes));
        std::memcpy(p, decoded.get(), bytes);
        *out = info;
        if (claimed_depth != k_as_decoded)
            p = with_depth(p, out, claimed_depth);
        return p;
    };
    return work_dir.c_str();
}

namespace {
// After a loader ran: checks the GL state it must leave (GL_TEXTURE_2D off)
// and clears pending GL errors.
void check_after_load(const char* module)
{
    FUZZ_CHECK(!glIsEnabled(GL_TEXTURE_2D), "%s: GL_TEXTURE_2D left on after loading", module);
    while (glGetError() != GL_NO_ERROR) {
    }
}

// The module's one object, set up as the host sets it up, loading its
// textures and releasing them again.
void load_and_release(RecordingHost& host, const char* data_dir, const char* module)
{
    vemar_paths_t paths{data_dir, data_dir, data_dir};
    VemarStarBase* object = nullptr;
    Init_Class(&object);
    object->plugin_menu = nullptr;
    object->planets = nullptr;
    object->host = &host;
    object->paths = &paths;
    object->On_InitGL();
    check_after_load(module);
    object->On_Exit();
    Delete_Class(&object);
}
}  // namespace

int image_harness_run(const uint8_t* data, size_t size, const char* module)
{
    static RecordingHost host;
    load_and_release(host, image_harness_prepare(data, size, host, k_as_decoded), module);
    load_and_release(host, image_harness_prepare(data, size, host, k_odd_depths[size % 5]), module);
    return 0;
}
