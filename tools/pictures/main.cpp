// vemar-pictures FEATURES.tsv OUTDIR
// Writes OUTDIR/moon.png (1024x512 Moon map), OUTDIR/greenlake1.png
// (2048x256 panorama with alpha) and OUTDIR/greenlake0.png (512x512 ground).
// Sizes are powers of two so that mipmaps are built from them as they are.
#include <cstdio>
#include <string>

#include "ground.h"
#include "lunar_features.h"
#include "moon_map.h"
#include "panorama.h"

namespace {

bool save(const Raster& raster, const std::string& path, bool alpha)
{
    std::string error;
    if (!raster.save_png(path, alpha, &error)) {
        std::fprintf(stderr, "vemar-pictures: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vemar-pictures FEATURES.tsv OUTDIR\n");
        return 2;
    }
    LunarTable features;
    std::string error;
    if (!read_lunar_features(argv[1], &features, &error)) {
        std::fprintf(stderr, "vemar-pictures: %s\n", error.c_str());
        return 1;
    }
    const std::string dir = argv[2];
    const bool ok = save(draw_moon_map(features, 1024, 512), dir + "/moon.png", false) &&
                    save(draw_panorama(2048, 256), dir + "/greenlake1.png", true) &&
                    save(draw_ground(512, 512), dir + "/greenlake0.png", false);
    return ok ? 0 : 1;
}
