// gdk-pixbuf to tightly packed, bottom-up RGB(A) rows.
#include "image_loader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "host_text.h"
namespace {

// The largest side a picture may have. It is the largest texture Mesa's
// software renderer takes, and a picture beyond it cannot become a texture
// anyway: a corrupt header that claims some 2^25 pixels a side even crashes
// Mesa's glTexImage2D instead of failing with GL_INVALID_VALUE.
constexpr int MAX_SIDE_PIXELS = 16384;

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

}  // namespace

unsigned char* load_image_bottom_up(const char* path, image_info_t* info, std::string* error)
{
    if (!path || !info) {
        *error = _("no file name given");
        return nullptr;
    }
    GError* gerror = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path, &gerror);
    if (!pixbuf) {
        *error = gerror ? gerror->message : _("unknown error");
        if (gerror)
            g_error_free(gerror);
        return nullptr;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    unsigned char* pixels = nullptr;
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        (channels != 3 && channels != 4))
        *error = _("unsupported pixel layout");
    else if (width > MAX_SIDE_PIXELS || height > MAX_SIDE_PIXELS)
        *error = host_format("picture of %d x %d pixels is larger than the %d pixels a side a texture takes", width,
                             height, MAX_SIDE_PIXELS);
    else if (!(pixels = packed_bottom_up_copy(pixbuf, width, height, channels)))
        *error = _("not enough memory for the pixels");
    else
        *info = image_info_t{width, height, channels * 8};
    g_object_unref(pixbuf);
    return pixels;
}
