// PNG and JPEG through gdk-pixbuf to tightly packed, bottom-up RGB(A) rows.
#include "image_loader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>

namespace {

// The gdk-pixbuf loader for the file's signature, or null for any other
// format. Only the first bytes are looked at.
const char* loader_type(const unsigned char* head, size_t n)
{
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF};
    if (n >= sizeof png && std::memcmp(head, png, sizeof png) == 0)
        return "png";
    if (n >= sizeof jpeg && std::memcmp(head, jpeg, sizeof jpeg) == 0)
        return "jpeg";
    return nullptr;
}

std::string size_text(int w, int h)
{
    return std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

// The size in the picture's header, read without decoding it, within the
// bounds; false with the reason otherwise.
bool header_size_allowed(const char* path, const char* type, std::string* error)
{
    int w = 0, h = 0;
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path, &w, &h);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    const bool same_type = name && std::strcmp(name, type) == 0;
    g_free(name);
    if (!same_type || w <= 0 || h <= 0) {
        *error = std::string("not a readable ") + (std::strcmp(type, "png") == 0 ? "PNG" : "JPEG") + " file";
        return false;
    }
    if (w > IMAGE_MAX_SIDE_PIXELS || h > IMAGE_MAX_SIDE_PIXELS || long(w) * long(h) > IMAGE_MAX_PIXELS) {
        *error = "picture of " + size_text(w, h) + " is larger than allowed (at most " +
                 std::to_string(IMAGE_MAX_SIDE_PIXELS) + " pixels a side and " +
                 std::to_string(IMAGE_MAX_PIXELS) + " in all)";
        return false;
    }
    return true;
}

// Decoding the whole file at once: unlike the incremental loader, this
// refuses a truncated PNG instead of handing back its first rows. The
// header was checked, so the loader gdk-pixbuf picks is the one of `type`.
GdkPixbuf* decode(const char* path, std::string* error)
{
    GError* gerror = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path, &gerror);
    if (!pixbuf)
        *error = gerror ? gerror->message : "the picture could not be decoded";
    g_clear_error(&gerror);
    return pixbuf;
}

// gdk-pixbuf pads each row to its rowstride; copy row by row, flipped.
unsigned char* packed_bottom_up_copy(GdkPixbuf* pixbuf, int width, int height, int channels)
{
    const size_t row_bytes = static_cast<size_t>(width) * channels;
    if (height > 0 && row_bytes > SIZE_MAX / static_cast<size_t>(height))
        return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(row_bytes * height));
    if (!out)
        return nullptr;
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    for (int row = 0; row < height; ++row)
        std::memcpy(out + row_bytes * row, pixels + stride * (height - 1 - row), row_bytes);
    return out;
}

GdkPixbuf* open_picture(const char* path, std::string* error)
{
    FILE* file = g_fopen(path, "rb");
    if (!file) {
        *error = std::strerror(errno);
        return nullptr;
    }
    unsigned char head[8];
    const size_t n = std::fread(head, 1, sizeof head, file);
    GdkPixbuf* pixbuf = nullptr;
    if (std::ferror(file))
        *error = std::strerror(errno);
    else if (const char* type = loader_type(head, n)) {
        if (header_size_allowed(path, type, error))
            pixbuf = decode(path, error);
    } else {
        *error = n == 0 ? "the file is empty" : "not a PNG or JPEG file";
    }
    std::fclose(file);
    return pixbuf;
}

}  // namespace

unsigned char* load_image_bottom_up(const char* path, image_info_t* info, std::string* error)
{
    if (!path || !info) {
        *error = "no file name given";
        return nullptr;
    }
    GdkPixbuf* pixbuf = open_picture(path, error);
    if (!pixbuf)
        return nullptr;
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    unsigned char* pixels = nullptr;
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        (channels != 3 && channels != 4))
        *error = "unsupported pixel layout";
    else if (width > IMAGE_MAX_SIDE_PIXELS || height > IMAGE_MAX_SIDE_PIXELS || long(width) * height > IMAGE_MAX_PIXELS)
        *error = "picture of " + size_text(width, height) + " is larger than allowed";
    else if (!(pixels = packed_bottom_up_copy(pixbuf, width, height, channels)))
        *error = "not enough memory for the pixels";
    else
        *info = image_info_t{width, height, channels * 8};
    g_object_unref(pixbuf);
    return pixels;
}
