// PNG reading with gdk-pixbuf and region means.
#include "picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>

bool Picture::load(const std::string& path)
{
    GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!p)
        return false;
    width = gdk_pixbuf_get_width(p);
    height = gdk_pixbuf_get_height(p);
    const int n = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
    const guchar* px = gdk_pixbuf_get_pixels(p);
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = px[y * stride + x * n + c];
    g_object_unref(p);
    return true;
}

double Picture::channel_mean(int channel, int x0, int y0, int x1, int y1) const
{
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(width, x1), y1 = std::min(height, y1);
    double sum = 0.0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
            sum += rgb[(static_cast<size_t>(y) * width + x) * 3 + channel];
    return n ? sum / n : 0.0;
}

double Picture::mean(int x0, int y0, int x1, int y1) const
{
    return (channel_mean(0, x0, y0, x1, y1) + channel_mean(1, x0, y0, x1, y1) + channel_mean(2, x0, y0, x1, y1)) /
           3.0;
}

double Picture::disc_mean(double cx, double cy, double r, double dx, double dy) const
{
    double sum = 0.0;
    long n = 0;
    for (int y = std::max(0, int(cy - r)); y < std::min(height, int(cy + r) + 1); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(width, int(cx + r) + 1); ++x) {
            const double ox = x + 0.5 - cx, oy = y + 0.5 - cy;
            if (ox * ox + oy * oy > r * r || ((dx != 0.0 || dy != 0.0) && ox * dx + oy * dy <= 0.0))
                continue;
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}
