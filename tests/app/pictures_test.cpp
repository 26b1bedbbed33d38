// The picture tool: the three pictures at power-of-two sizes (the
// panorama with an alpha channel, transparent sky above opaque land that
// fades out at its bottom edge), the
// Moon map's seas and seam, and a bad feature table refused with the file,
// line and reason.
#include <gtest/gtest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdlib>
#include <fstream>

#include "run_host.h"

namespace {

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(Pictures, PowerOfTwoSizesAndThePanoramasAlpha)
{
    for (const char* name : {"moon.png", "greenlake0.png", "greenlake1.png"}) {
        const std::string path = std::string(VEMAR_TEST_DATA_DIR) + "data/" + name;
        GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        ASSERT_NE(p, nullptr) << path;
        EXPECT_TRUE(power_of_two(gdk_pixbuf_get_width(p)) && power_of_two(gdk_pixbuf_get_height(p))) << name;
        const bool panorama = std::string(name) == "greenlake1.png";
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(p), panorama) << name;
        if (panorama) {
            const guchar* px = gdk_pixbuf_get_pixels(p);
            const int stride = gdk_pixbuf_get_rowstride(p), h = gdk_pixbuf_get_height(p);
            EXPECT_EQ(px[3], 0);  // sky at the top-left
            // Land 3 degrees below the horizon (the picture spans 40 above
            // to 5 below), fading out over the ground picture at its bottom.
            const int land_row = int((40.0 + 3.0) / 45.0 * h);
            EXPECT_EQ(px[land_row * stride + 3], 255);
            EXPECT_LT(px[(h - 1) * stride + 3], 32);
        }
        g_object_unref(p);
    }
}

// The Moon map as drawn from the shipped table: the seas dark at their
// places and the highlands bright, no seam where longitude -180 meets +180.
TEST(Pictures, MoonMapShowsTheSeasWithoutASeam)
{
    const std::string path = std::string(VEMAR_TEST_DATA_DIR) + "data/moon.png";
    GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    ASSERT_NE(p, nullptr) << path;
    const int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p), stride = gdk_pixbuf_get_rowstride(p);
    const int channels = gdk_pixbuf_get_n_channels(p);
    const guchar* px = gdk_pixbuf_get_pixels(p);
    auto grey = [&](int x, int y) { return px[y * stride + x * channels + 1]; };
    // Mean grey over a 5x5 square at a selenographic place.
    auto at = [&](double lat_deg, double lon_deg) {
        const int cx = int((lon_deg + 180.0) / 360.0 * w), cy = int((90.0 - lat_deg) / 180.0 * h);
        double sum = 0.0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                sum += grey((x + w) % w, y);
        return sum / 25.0;
    };
    const double highlands = (at(-30.0, 10.0) + at(-5.0, 110.0) + at(10.0, -150.0) + at(-60.0, 60.0)) / 4.0;
    struct Sea {
        const char* name;
        double lat_deg, lon_deg;
    };
    const Sea seas[] = {{"Procellarum, north", 40.0, -55.0}, {"Procellarum, south", -8.0, -48.0},
                        {"Imbrium", 33.0, -16.0},           {"Frigoris, west", 57.0, -25.0},
                        {"Frigoris, east", 56.0, 20.0},      {"Serenitatis", 28.0, 17.5},
                        {"Tranquillitatis", 8.5, 31.4},      {"Crisium", 17.0, 59.0},
                        {"Fecunditatis", -7.8, 51.3},        {"Nectaris", -15.2, 35.5},
                        {"Nubium", -21.3, -16.6},            {"Humorum", -24.4, -38.6},
                        {"Grimaldi's floor", -5.2, -68.6},   {"Plato's floor", 51.6, -9.4}};
    for (const Sea& sea : seas)
        EXPECT_LT(at(sea.lat_deg, sea.lon_deg), 0.75 * highlands) << sea.name;
    // Across the seam the map changes no more than between two neighbouring
    // columns elsewhere.
    double seam = 0.0, inner = 0.0;
    for (int y = 0; y < h; ++y) {
        seam += std::abs(grey(0, y) - grey(w - 1, y));
        inner += std::abs(grey(w / 3, y) - grey(w / 3 + 1, y));
    }
    EXPECT_LT(seam, 2.0 * inner + h);
    g_object_unref(p);
}

TEST(Pictures, BadFeatureTableIsRefused)
{
    const std::string dir = fresh_dir("pictures_bad");
    const std::string table = dir + "/features.tsv";
    std::ofstream(table) << "# name\tlat\tlon\tdiameter\tkind\nMare Good\t10\t20\t300\tmare\nMare Bad\t95\t0\t100\tmare\n";
    const HostRun bad = run_program(VEMAR_PICTURES_EXE, {table, dir});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("features.tsv:3: latitude \"95\""), std::string::npos) << bad.err;
    const HostRun missing = run_program(VEMAR_PICTURES_EXE, {dir + "/none.tsv", dir});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.tsv: cannot open"), std::string::npos) << missing.err;
}

}  // namespace
