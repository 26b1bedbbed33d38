// Moon map: the albedo field built on the unit sphere, layer by layer in
// the order the surface was made (highlands and their craters, the seas
// over them, the young craters and rays over all), then coloured.
#include "moon_map.h"

#include <algorithm>

#include "moon_craters.h"
#include "moon_ground.h"
#include "moon_rays.h"
#include "moon_seas.h"
#include "sphere_field.h"

Raster draw_moon_map(const LunarTable& table, int width, int height)
{
    Field f(width, height);
    paint_highlands(f);
    paint_seas(f, table.seas);
    paint_patches(f, table.patches);
    paint_crater_population(f);
    paint_named_craters(f, table.craters);
    paint_small_ray_systems(f);
    paint_rayed_craters(f, table.rayed);

    Raster out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = f.index(x, y);
            const float a = std::clamp(f.albedo[i], 0.0f, 1.0f);
            // Highlands a faint warm grey, the seas a little bluer.
            const float sea = f.sea[i];
            out.at(x, y) = Rgba{a * (0.99f - 0.02f * sea), a * 0.98f, a * (0.94f + 0.03f * sea), 1.0f};
        }
    return out;
}
