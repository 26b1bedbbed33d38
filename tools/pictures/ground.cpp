// Ground: grass noise at two scales with a few darker tufts.
#include "ground.h"

#include "noise.h"

Raster draw_ground(int width, int height)
{
    Raster out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float coarse = fbm2_wrap_xy(x / 32.0f, y / 32.0f, width / 32, height / 32, 4, 21u);
            const float fine = fbm2_wrap_xy(x / 2.0f, y / 2.0f, width / 2, height / 2, 2, 22u);
            const float g = 0.42f + 0.08f * coarse + 0.05f * fine;
            out.at(x, y) = Rgba{g * 0.62f, g, g * 0.36f, 1.0f};
        }
    return out;
}
