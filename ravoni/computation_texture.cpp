// Loading and releasing the Moon's surface texture.
//
// The image comes from the host's Load_Image as tightly packed rows of
// 8-bit samples, RGB at 24 bits per pixel and RGBA at 32; it is uploaded as
// level 0 and as a full mipmap chain, and the buffer is freed here.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

#include "computation.h"
#include "ravoni.h"

char t_file[256];

namespace {

const char k_texture_file[] = "data/moon.png";

// The path into t_file; false (and a console line) when it does not fit,
// so that a cut-short path never names another file.
bool build_texture_path(const char* data_dir)
{
    const int length = snprintf(t_file, sizeof t_file, "%s%s", data_dir, k_texture_file);
    if (length >= 0 && size_t(length) < sizeof t_file)
        return true;
    g_print("load tex %s%s: path longer than %d bytes, not loaded\n", data_dir, k_texture_file,
            int(sizeof t_file) - 1);
    t_file[0] = '\0';
    return false;
}

void upload(const unsigned char* pixels, const image_info_t& info)
{
    glBindTexture(GL_TEXTURE_2D, p_ravoni_info.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);

    const bool rgba = info.bits_per_pixel == 32;
    const GLint components = rgba ? 4 : 3;
    const GLenum format = rgba ? GL_RGBA : GL_RGB;
    // Rows are tightly packed: a row whose length is not a multiple of 4
    // bytes would make GL read past each row, and past the buffer's end.
    const long row_bytes = long(info.width) * components;
    glPixelStorei(GL_UNPACK_ALIGNMENT, row_bytes % 4 == 0 ? 4 : 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, components, info.width, info.height, 0, format, GL_UNSIGNED_BYTE, pixels);
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, info.width, info.height, format, GL_UNSIGNED_BYTE, pixels);
}

// Drops the name made for a texture that could not be loaded.
void give_up_texture()
{
    glDeleteTextures(1, &p_ravoni_info.texture);
    p_ravoni_info.texture = 0;
    glDisable(GL_TEXTURE_2D);
}

}  // namespace

void ravoni_load_texture()
{
    glEnable(GL_TEXTURE_2D);
    if (!build_texture_path(p_instance->paths->data_dir)) {
        p_ravoni_info.texture = 0;
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glGenTextures(1, &p_ravoni_info.texture);

    image_info_t info = {0, 0, 0};
    unsigned char* pixels = p_instance->host->Load_Image(t_file, &info);
    if (!pixels) {
        give_up_texture();  // a missing image is not reported
        return;
    }
    if (info.bits_per_pixel != 24 && info.bits_per_pixel != 32) {
        // Only RGB and RGBA buffers can be uploaded; any other depth would
        // be read with the wrong size.
        g_print("load tex %s: %d bits per pixel, not loaded\n", t_file, info.bits_per_pixel);
        free(pixels);
        give_up_texture();
        return;
    }
    g_print("load tex %s: %d ok\n", t_file, int(p_ravoni_info.texture));
    upload(pixels, info);
    free(pixels);
    glDisable(GL_TEXTURE_2D);
}

void ravoni_free_texture()
{
    if (p_ravoni_info.texture == 0)
        return;
    glDeleteTextures(1, &p_ravoni_info.texture);
    // A name once deleted may be handed to another module's texture.
    p_ravoni_info.texture = 0;
}
