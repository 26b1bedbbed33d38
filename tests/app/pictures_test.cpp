// The picture tool: the three pictures at power-of-two sizes (the
// panorama with an alpha channel, transparent sky above opaque land that
// fades out at its bottom edge), the
// Moon map's seas, their tones and its seam, Tycho's long rays and
// Aristarchus the brightest spot, and a bad feature table refused with the
// file, line and reason.
#include <gtest/gtest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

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

// The Moon map as drawn from the shipped table, read as grey (the green
// channel) at selenographic places.
class MoonMap {
public:
    MoonMap()
    {
        const std::string path = std::string(VEMAR_TEST_DATA_DIR) + "data/moon.png";
        pixbuf_ = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        if (!pixbuf_)
            return;
        w = gdk_pixbuf_get_width(pixbuf_);
        h = gdk_pixbuf_get_height(pixbuf_);
        stride_ = gdk_pixbuf_get_rowstride(pixbuf_);
        channels_ = gdk_pixbuf_get_n_channels(pixbuf_);
        px_ = gdk_pixbuf_get_pixels(pixbuf_);
    }
    ~MoonMap()
    {
        if (pixbuf_)
            g_object_unref(pixbuf_);
    }
    bool loaded() const { return pixbuf_ != nullptr; }
    int grey(int x, int y) const { return px_[y * stride_ + ((x % w + w) % w) * channels_ + 1]; }
    // Mean grey over a square of (2 * half + 1) pixels a side.
    double box(int cx, int cy, int half) const
    {
        double sum = 0.0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                sum += grey(x, std::clamp(y, 0, h - 1));
        return sum / ((2 * half + 1) * (2 * half + 1));
    }
    int column(double lon_deg) const { return int((lon_deg + 180.0) / 360.0 * w); }
    int row(double lat_deg) const { return int((90.0 - lat_deg) / 180.0 * h); }
    double at(double lat_deg, double lon_deg, int half = 2) const { return box(column(lon_deg), row(lat_deg), half); }
    int w = 0, h = 0;

private:
    GdkPixbuf* pixbuf_ = nullptr;
    int stride_ = 0, channels_ = 0;
    const guchar* px_ = nullptr;
};

// The place `distance_km` from (lat, lon) along the great circle leaving at
// `bearing_deg` (from north through east), on the Moon's sphere.
void travel(double lat_deg, double lon_deg, double bearing_deg, double distance_km, double* lat_out, double* lon_out)
{
    const double rad = M_PI / 180.0, d = distance_km / 1737.4;
    const double lat = lat_deg * rad, b = bearing_deg * rad;
    const double lat2 = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(b));
    const double dlon = std::atan2(std::sin(b) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(lat2));
    *lat_out = lat2 / rad;
    *lon_out = std::remainder(lon_deg + dlon / rad, 360.0);
}

// The seas dark at their places and the highlands bright, the seas of
// different tones, and no seam where longitude -180 meets +180.
TEST(Pictures, MoonMapShowsTheSeasWithoutASeam)
{
    const MoonMap map;
    ASSERT_TRUE(map.loaded());
    const double highlands = (map.at(-30.0, 10.0) + map.at(-5.0, 110.0) + map.at(10.0, -150.0) + map.at(-60.0, 60.0)) / 4.0;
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
        EXPECT_LT(map.at(sea.lat_deg, sea.lon_deg), 0.75 * highlands) << sea.name;
    // Not one flat tone: Tranquillitatis darker than Serenitatis, whose
    // middle is lighter than its dark southern and eastern border.
    struct Darker {
        const char* name;
        Sea dark, light;
    };
    const Darker pairs[] = {{"Tranquillitatis, Serenitatis", {"", 8.5, 31.4}, {"", 28.0, 17.5}},
                            {"Serenitatis' western border, its middle", {"", 24.0, 10.0}, {"", 28.0, 17.5}},
                            {"Serenitatis' eastern border, its middle", {"", 27.0, 29.5}, {"", 28.0, 17.5}}};
    for (const Darker& p : pairs)
        EXPECT_LT(map.at(p.dark.lat_deg, p.dark.lon_deg, 3) + 12.0, map.at(p.light.lat_deg, p.light.lon_deg, 3)) << p.name;
    // Across the seam the map changes no more than between two neighbouring
    // columns elsewhere.
    double seam = 0.0, inner = 0.0;
    for (int y = 0; y < map.h; ++y) {
        seam += std::abs(map.grey(0, y) - map.grey(map.w - 1, y));
        inner += std::abs(map.grey(map.w / 3, y) - map.grey(map.w / 3 + 1, y));
    }
    EXPECT_LT(seam, 2.0 * inner + map.h);
}

// Tycho's rays are long straight streaks: on circles 1,000 and 1,400 km
// from it, some bearing is much brighter than the rest of the circle at
// both distances. And Aristarchus is the brightest spot of the whole map.
TEST(Pictures, MoonMapTychosRaysReachFarAndAristarchusIsTheBrightest)
{
    const MoonMap map;
    ASSERT_TRUE(map.loaded());
    const double tycho_lat = -43.3, tycho_lon = -11.2;
    auto ring = [&](double distance_km) {
        std::vector<double> grey;
        for (int i = 0; i < 720; ++i) {
            double lat = 0.0, lon = 0.0;
            travel(tycho_lat, tycho_lon, i * 0.5, distance_km, &lat, &lon);
            grey.push_back(map.at(lat, lon, 1));
        }
        return grey;
    };
    const std::vector<double> near = ring(1000.0), far = ring(1400.0);
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double near_median = median(near), far_median = median(far);
    int streaks = 0;
    for (size_t i = 0; i < near.size(); ++i) {
        if (near[i] < near_median + 25.0)
            continue;
        // The same streak 400 km further out: within a degree of bearing.
        bool further = false;
        for (int k = -2; k <= 2; ++k)
            further = further || far[(i + near.size() + k) % near.size()] >= far_median + 20.0;
        streaks += further;
    }
    EXPECT_GE(streaks, 2) << "bright bearings 1,000 km out that carry on to 1,400 km";

    int best_x = 0, best_y = 0;
    double best = 0.0;
    for (int y = 1; y < map.h - 1; ++y)
        for (int x = 0; x < map.w; ++x) {
            const double v = map.box(x, y, 1);
            if (v > best)
                best = v, best_x = x, best_y = y;
        }
    EXPECT_LE(std::abs(best_x - map.column(-47.4)), 3);
    EXPECT_LE(std::abs(best_y - map.row(23.7)), 3);
}

// Each bad line is refused with the file, its line and what is wrong with
// it, after a good sea line (so the table's first line is never the fault).
TEST(Pictures, BadFeatureTableIsRefused)
{
    const std::string dir = fresh_dir("pictures_bad");
    const std::string table = dir + "/features.tsv";
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"crater\tBad\t95\t0\t100\t-\t0.1", "features.tsv:3: latitude \"95\""},
        {"sea\tMare Bad\t0.4\t0.4\t0.02\t10 20, 12", "features.tsv:3: outline point \" 12\""},
        {"sea\tMare Bad\t0.4\t0.4\t0.02\t10 20, 12 24", "features.tsv:3: an outline needs at least 3 points"},
        {"ray\tNobody\t10\t500\t0.5", "features.tsv:3: ray of \"Nobody\", which no rayed line above names"},
        {"rayed\tTycho\t-43\t-11\t85\t1.5\t800\t10", "features.tsv:3: brightness \"1.5\""},
        {"lake\tLacus\t0\t0", "features.tsv:3: kind \"lake\" is none of"},
        {"patch\tShort\t0\t0\t10", "features.tsv:3: patch expects 8 tab-separated fields, found 5"},
    };
    for (const Case& c : cases) {
        std::ofstream(table) << "# kind\tname\t...\nsea\tMare Good\t0.4\t0.4\t0.02\t10 20, 12 24, 8 26\n" << c.line << "\n";
        const HostRun bad = run_program(VEMAR_PICTURES_EXE, {table, dir});
        EXPECT_EQ(bad.status, 1) << c.line;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.line << "\n" << bad.err;
    }
    const HostRun missing = run_program(VEMAR_PICTURES_EXE, {dir + "/none.tsv", dir});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.tsv: cannot open"), std::string::npos) << missing.err;
}

}  // namespace
