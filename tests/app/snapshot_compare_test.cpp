// Snapshots of each view, held to the pictures kept in tests/app/snapshots/:
// every channel of every pixel within one level of the kept picture. They
// guard the frame's shortcuts (the dome's cached colours, the panorama's
// transparent facets left out, the bodies' positions computed once an
// instant): none of them may change what a frame shows.
//
// The scenes cover the landscape magnified and reduced (the panorama's
// picture at its own mipmap levels), by day, in twilight and at night, the
// equatorial and the 3-D view. After a deliberate change of the picture,
// VEMAR_REFRESH_SNAPSHOTS=1 writes the kept pictures anew from this build.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "picture.h"
#include "run_host.h"

namespace {

struct Scene {
    const char* name;
    std::vector<std::string> args;
};

const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> list = {
        {"dusk_landscape", {"--time", "2026-12-13T16:30:00Z", "--lat", "48", "--lon", "11", "--look", "214,11",
                            "--fov", "28", "--landscapes", "on", "--size", "480x300"}},
        {"twilight_wide", {"--time", "2026-12-23T17:00:00Z", "--look", "180,-3", "--fov", "120", "--landscapes",
                           "on", "--size", "400x250"}},
        {"skyline_close", {"--time", "2026-12-23T15:00:00Z", "--look", "226,3", "--fov", "6", "--landscapes", "on",
                           "--size", "400x250"}},
        {"day_moon", {"--time", "2026-12-17T14:00:00Z", "--look", "moon", "--fov", "40", "--landscapes", "on",
                      "--size", "400x250"}},
        {"night_moon", {"--time", "2026-12-23T22:30:00Z", "--look", "moon", "--fov", "5", "--landscapes", "off",
                        "--size", "400x250"}},
        {"equatorial", {"--view", "equatorial", "--time", "2026-12-23T18:30:00Z", "--look", "moon", "--fov", "4",
                        "--size", "400x250"}},
        {"solar", {"--view", "solar", "--look", "moon", "--range", "0.004", "--time", "2026-12-15T16:00:00Z",
                   "--size", "400x250"}},
    };
    return list;
}

std::string kept_path(const Scene& s) { return std::string(VEMAR_SNAPSHOT_DIR) + "/" + s.name + ".png"; }

std::string render(const Scene& s, const std::string& dir)
{
    const std::string png = dir + "/" + s.name + ".png";
    std::vector<std::string> args = {"--plugin-dir", VEMAR_TEST_PLUGIN_DIR, "--data-dir", VEMAR_TEST_DATA_DIR,
                                     "--config-dir", dir + "/config-" + s.name, "--snapshot", png};
    args.insert(args.end(), s.args.begin(), s.args.end());
    const HostRun run = run_host(args);
    EXPECT_EQ(run.status, 0) << s.name << "\n" << run.err;
    return png;
}

// The largest difference of any channel of any pixel, and how many pixels
// differ at all.
struct Difference {
    int largest = 0;
    long pixels = 0;
};

Difference compare(const Picture& a, const Picture& b)
{
    Difference d;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
        d.largest = std::max(d.largest, worst);
        d.pixels += worst > 0;
    }
    return d;
}

TEST(SnapshotCompare, EachViewMatchesItsKeptPictureWithinOneLevel)
{
    const std::string dir = fresh_dir("snapshot_compare");
    const bool refresh = std::getenv("VEMAR_REFRESH_SNAPSHOTS") != nullptr;
    for (const Scene& s : scenes()) {
        SCOPED_TRACE(s.name);
        const std::string png = render(s, dir);
        if (refresh) {
            gchar* bytes = nullptr;
            gsize size = 0;
            ASSERT_TRUE(g_file_get_contents(png.c_str(), &bytes, &size, nullptr));
            ASSERT_TRUE(g_file_set_contents(kept_path(s).c_str(), bytes, static_cast<gssize>(size), nullptr));
            g_free(bytes);
            continue;
        }
        Picture now, kept;
        ASSERT_TRUE(now.load(png));
        ASSERT_TRUE(kept.load(kept_path(s))) << kept_path(s);
        ASSERT_EQ(now.width, kept.width);
        ASSERT_EQ(now.height, kept.height);
        const Difference d = compare(now, kept);
        EXPECT_LE(d.largest, 1) << d.pixels << " pixels differ, by up to " << d.largest << " levels";
    }
}

}  // namespace
