// Loading and releasing the Moon's surface texture through the kit, with
// the Moon's own console lines.
#include "computation.h"
#include "kit/texture.h"
#include "ravoni.h"

using namespace ravoni;

namespace ravoni {
char t_file[256];
}

namespace {

const char k_texture_file[] = "data/moon.png";

const vemar_kit::TextureLines k_lines = {
    "load tex %s: %d ok\n",
    "load tex %s: %d bits per pixel, not loaded\n",
};

}  // namespace

void ravoni_load_texture()
{
    const char* data_dir = p_instance->paths->data_dir;
    // A path that does not fit is not used: cut short, it could name
    // another file.
    if (!vemar_kit::format_path(t_file, sizeof t_file, "%s%s", data_dir, k_texture_file)) {
        g_print("load tex %s%s: path longer than %d bytes, not loaded\n", data_dir, k_texture_file,
                int(sizeof t_file) - 1);
        p_ravoni_info.texture = 0;
        return;
    }
    // A missing image is not reported.
    p_ravoni_info.texture = vemar_kit::load_texture(p_instance->host, t_file, k_lines);
}

void ravoni_free_texture() { vemar_kit::release_texture(&p_ravoni_info.texture); }
