// Stroke glyphs on a 4 x 6 cell, y down; GL_LINES pairs per glyph.
#include "sky_glyphs.h"

#include <GL/gl.h>

#include <cstring>

namespace {

struct Glyph {
    char c;
    const char* segments;  // pairs of points "x0y0x1y1" per segment, x 0..4, y 0..6
};

constexpr Glyph kGlyphs[] = {
    {'N', "060000464640"},
    {'E', "4000000606460333"},
    {'S', "40000003034343464606"},
    {'W', "0016162222363640"},
};

const char* segments_of(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return g.segments;
    return "";
}

}  // namespace

void draw_stroke_text(const char* text, double centre_x, double centre_y, double height_px)
{
    const double unit = height_px / 6.0;
    const double advance = 6.0 * unit;
    const double width = std::strlen(text) * advance - 2.0 * unit;
    double x0 = centre_x - width / 2.0;
    const double y0 = centre_y - height_px / 2.0;
    glBegin(GL_LINES);
    for (const char* p = text; *p; ++p, x0 += advance) {
        const char* s = segments_of(*p);
        const size_t n = std::strlen(s) / 4 * 4;
        for (size_t i = 0; i < n; i += 4) {
            glVertex2d(x0 + (s[i] - '0') * unit, y0 + (s[i + 1] - '0') * unit);
            glVertex2d(x0 + (s[i + 2] - '0') * unit, y0 + (s[i + 3] - '0') * unit);
        }
    }
    glEnd();
}
