// Loading and releasing the ground and panorama textures through the kit,
// with the landscape's own console lines.
#include "computation.h"

#include <glib.h>

#include "kit/texture.h"
#include "landscapes.h"

namespace landscapes {

uint32_t g_current_landscapes[2] = {0, 0};
char t_file[256];

namespace {

const char k_file_stem[] = "data/greenlake";
const char k_file_suffix[] = ".png";

const vemar_kit::TextureLines k_lines = {
    "load tex %s: %d ok: %d, %d, %d\n",
    "load tex %s: %d bits per pixel cannot be used (24 or 32 are), not loaded\n",
};

// Loads file `index` into element `index`. A path that does not fit is
// neither truncated nor used: t_file is emptied and one console line says
// why.
void load_one_texture(const char* data_dir, int index)
{
    if (!vemar_kit::format_path(t_file, sizeof t_file, "%s%s%0d%s", data_dir, k_file_stem, index, k_file_suffix)) {
        g_print("Texture path is longer than %d bytes, not loaded: %s%s%0d%s\n", static_cast<int>(sizeof t_file) - 1,
                data_dir, k_file_stem, index, k_file_suffix);
        g_current_landscapes[index] = 0;
        return;
    }
    g_current_landscapes[index] = vemar_kit::load_texture(p_instance->host, t_file, k_lines);
}

}  // namespace

void landscapes_load_texture()
{
    for (int index = 0; index < 2; ++index)
        load_one_texture(p_instance->paths->data_dir, index);
}

void landscapes_free_texture()
{
    for (uint32_t& texture : g_current_landscapes)
        vemar_kit::release_texture(&texture);
}

}  // namespace landscapes
