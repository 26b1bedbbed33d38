// Loading and releasing the ground and panorama textures.
#include "computation.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdio>
#include <cstdlib>

#include "landscapes.h"

uint32_t g_current_landscapes[2] = {0, 0};
char t_file[256];

namespace {

const char k_file_stem[] = "data/greenlake";
const char k_file_suffix[] = ".png";

// Formats the path of file `index` into t_file. A path that does not fit
// is neither truncated nor used: t_file is emptied, one console line says
// why, and the result is false.
bool build_texture_path(const char* data_dir, int index)
{
    int length = snprintf(t_file, sizeof t_file, "%s%s%0d%s", data_dir, k_file_stem, index, k_file_suffix);
    if (length >= 0 && static_cast<size_t>(length) < sizeof t_file)
        return true;
    t_file[0] = '\0';
    g_print("Texture path is longer than %d bytes, not loaded: %s%s%0d%s\n", static_cast<int>(sizeof t_file) - 1,
            data_dir, k_file_stem, index, k_file_suffix);
    return false;
}

// Texture parameters and unpack state for tightly packed rows. The rows
// are 4-byte aligned only when their length is a multiple of 4; otherwise
// GL must read them byte-aligned, or it would skew the picture and read
// past the end of the buffer.
void set_texture_state(const image_info_t& info)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    const long row_bytes = static_cast<long>(info.width) * (info.bits_per_pixel / 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, row_bytes % 4 == 0 ? 4 : 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

// Uploads RGBA (32 bits) or RGB (24 bits) pixels with their mipmaps into
// the texture bound to GL_TEXTURE_2D.
void upload_pixels(const unsigned char* pixels, const image_info_t& info)
{
    const bool rgba = info.bits_per_pixel == 32;
    const GLint components = rgba ? 4 : 3;
    const GLenum format = rgba ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, components, info.width, info.height, 0, format, GL_UNSIGNED_BYTE, pixels);
    GLint code = gluBuild2DMipmaps(GL_TEXTURE_2D, components, info.width, info.height, format, GL_UNSIGNED_BYTE,
                                   pixels);
    if (code != 0)
        g_print("Error during loading texture, code is: %d\n", code);
}

// A file that gave no usable texture: its reserved name goes back and the
// element reads 0.
void drop_texture(int index)
{
    glDeleteTextures(1, &g_current_landscapes[index]);
    g_current_landscapes[index] = 0;
}

// Loads file `index` into element `index`.
void load_one_texture(int index)
{
    if (!build_texture_path(p_instance->paths->data_dir, index)) {
        g_current_landscapes[index] = 0;
        return;
    }
    glGenTextures(1, &g_current_landscapes[index]);
    image_info_t info{};
    unsigned char* pixels = p_instance->host->Load_Image(t_file, &info);
    if (!pixels) {
        drop_texture(index);
        return;
    }
    // Only RGB and RGBA samples are known; any other depth would make GL
    // read a buffer of another size than the one the host allocated.
    if (info.bits_per_pixel != 24 && info.bits_per_pixel != 32) {
        g_print("load tex %s: %d bits per pixel cannot be used (24 or 32 are), not loaded\n", t_file,
                info.bits_per_pixel);
        free(pixels);
        drop_texture(index);
        return;
    }
    g_print("load tex %s: %d ok: %d, %d, %d\n", t_file, static_cast<int>(g_current_landscapes[index]), info.width,
            info.height, info.bits_per_pixel);
    glBindTexture(GL_TEXTURE_2D, g_current_landscapes[index]);
    set_texture_state(info);
    upload_pixels(pixels, info);
    free(pixels);
}

}  // namespace

void landscapes_load_texture()
{
    glEnable(GL_TEXTURE_2D);
    for (int index = 0; index < 2; ++index) {
        load_one_texture(index);
        glDisable(GL_TEXTURE_2D);
    }
}

void landscapes_free_texture()
{
    for (int index = 0; index < 2; ++index)
        if (g_current_landscapes[index] != 0)
            glDeleteTextures(1, &g_current_landscapes[index]);
}
