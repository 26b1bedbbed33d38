// Moon map: an albedo field built on the unit sphere (so the map has no
// seam at longitude 180 and no pinch at the poles), then coloured.
#include "moon_map.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMoonRadiusKm = 1737.4;

struct Vec3 {
    double x, y, z;
};

Vec3 unit_from_latlon(double lat_deg, double lon_deg)
{
    const double lat = lat_deg * kPi / 180.0, lon = lon_deg * kPi / 180.0;
    return Vec3{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float smoothstep(float edge0, float edge1, float v)
{
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A feature seen from one map point: angular distance (degrees) and the
// bearing from the feature's centre (radians, from north through east).
struct Polar {
    double distance_deg;
    double bearing_rad;
};

Polar polar_from(const Vec3& centre, const Vec3& p)
{
    const double d = std::acos(std::clamp(dot(centre, p), -1.0, 1.0)) * 180.0 / kPi;
    // Local east and north at the centre.
    Vec3 east{-centre.y, centre.x, 0.0};
    double n = std::sqrt(east.x * east.x + east.y * east.y);
    if (n < 1e-9)
        east = Vec3{0.0, 1.0, 0.0}, n = 1.0;
    east = Vec3{east.x / n, east.y / n, 0.0};
    const Vec3 north{centre.y * east.z - centre.z * east.y, centre.z * east.x - centre.x * east.z,
                     centre.x * east.y - centre.y * east.x};
    return Polar{d, std::atan2(dot(p, east), dot(p, north))};
}

struct Field {
    int width, height;
    std::vector<float> albedo;
    std::vector<Vec3> points;
    float& at(int x, int y) { return albedo[static_cast<size_t>(y) * width + x]; }
};

double lat_of_row(const Field& f, int y) { return 90.0 - (y + 0.5) * 180.0 / f.height; }
double lon_of_column(const Field& f, int x) { return (x + 0.5) * 360.0 / f.width - 180.0; }

// Calls fn(x, y, polar) for every map point within `reach_deg` of `centre`.
template <typename Fn>
void for_each_near(Field& f, const LunarFeature& feature, double reach_deg, Fn fn)
{
    const Vec3 centre = unit_from_latlon(feature.lat_deg, feature.lon_deg);
    const double cos_reach = std::cos(std::min(reach_deg, 180.0) * kPi / 180.0);
    const int y0 = std::max(0, static_cast<int>((90.0 - feature.lat_deg - reach_deg) / 180.0 * f.height) - 1);
    const int y1 = std::min(f.height - 1, static_cast<int>((90.0 - feature.lat_deg + reach_deg) / 180.0 * f.height) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Vec3& p = f.points[static_cast<size_t>(y) * f.width + x];
            if (dot(p, centre) >= cos_reach)
                fn(x, y, polar_from(centre, p));
        }
}

double radius_deg(const LunarFeature& feature) { return feature.diameter_km / 2.0 / kMoonRadiusKm * 180.0 / kPi; }

void paint_highlands(Field& f)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Vec3& p = f.points[static_cast<size_t>(y) * f.width + x];
            const float n = fbm3(p.x * 6, p.y * 6, p.z * 6, 6, 11u);
            f.at(x, y) = 0.70f + 0.10f * n;
        }
}

// The point where a sea's shore is judged: the map point moved by a smooth
// noise field, the same for every sea, so that neighbouring lobes merge
// into one irregular outline with bays and capes instead of round edges.
Vec3 shore_point(const Vec3& p)
{
    constexpr float kWarp = 0.07f, kFrequency = 3.5f;
    Vec3 q{p.x + kWarp * fbm3(p.x * kFrequency, p.y * kFrequency, p.z * kFrequency, 4, 51u),
           p.y + kWarp * fbm3(p.x * kFrequency, p.y * kFrequency, p.z * kFrequency, 4, 52u),
           p.z + kWarp * fbm3(p.x * kFrequency, p.y * kFrequency, p.z * kFrequency, 4, 53u)};
    const double n = std::sqrt(dot(q, q));
    return Vec3{q.x / n, q.y / n, q.z / n};
}

// One lobe of a sea: a dark, smooth floor out to its warped, ragged shore.
// The floor darkens a little toward the middle, as the lava is thicker there.
void paint_mare(Field& f, const LunarFeature& mare)
{
    const double r = radius_deg(mare);
    const Vec3 centre = unit_from_latlon(mare.lat_deg, mare.lon_deg);
    for_each_near(f, mare, r * 1.6, [&](int x, int y, const Polar&) {
        const Vec3& p = f.points[static_cast<size_t>(y) * f.width + x];
        const Vec3 q = shore_point(p);
        const float d = static_cast<float>(std::acos(std::clamp(dot(centre, q), -1.0, 1.0)) * 180.0 / kPi / r);
        const float ragged = 0.10f * fbm3(p.x * 24, p.y * 24, p.z * 24, 3, 210u);
        const float inside = 1.0f - smoothstep(0.86f + ragged, 1.0f + ragged, d);
        // Seas differ from each other (broad noise) and within (fine noise).
        const float floor = 0.37f + 0.07f * fbm3(p.x * 4, p.y * 4, p.z * 4, 3, 310u) +
                            0.03f * fbm3(p.x * 16, p.y * 16, p.z * 16, 3, 300u) + 0.03f * std::min(d, 1.0f);
        float& a = f.at(x, y);
        a = a + (std::min(a, floor) - a) * inside;
    });
}

// A crater: darker floor (or a dark lava floor), bright rim, faint ejecta;
// a fresh one has a bright floor and halo.
void paint_crater(Field& f, const LunarFeature& crater, float rim_strength, bool fresh = false)
{
    const double r = radius_deg(crater);
    const float floor_albedo = crater.kind == FeatureKind::DarkCrater ? 0.24f : -1.0f;
    for_each_near(f, crater, r * 2.0, [&](int x, int y, const Polar& pol) {
        const float d = static_cast<float>(pol.distance_deg / r);
        float& a = f.at(x, y);
        if (d < 0.9f)
            a = floor_albedo > 0 ? floor_albedo : fresh ? a + (0.92f - a) * 0.6f : a * 0.88f;
        const float rim = std::exp(-std::pow((d - 1.0f) / 0.14f, 2.0f));
        a += (0.95f - a) * rim_strength * rim;
        if (d > 1.0f)
            a += (0.9f - a) * (fresh ? 0.35f : 0.12f) * (1.0f - smoothstep(1.0f, 2.0f, d));
    });
}

// A young crater: a bright halo and thin, straight rays of uneven
// brightness (a pixel or so of the map wide), the longest reaching far
// across the seas.
void paint_rays(Field& f, const LunarFeature& crater, int index)
{
    const double r = radius_deg(crater);
    const double reach = std::clamp(r * 30.0, 12.0, 45.0);
    Random random(900u + index);
    struct Ray {
        double bearing, width_deg, length_deg, strength;
    };
    std::vector<Ray> rays(r > 1.0 ? 26 : 14);
    for (Ray& ray : rays) {
        const double length = reach * std::pow(random.uniform(0.15f, 1.0f), 0.7f);
        ray = Ray{random.uniform(-kPi, kPi), random.uniform(0.25f, 0.5f), length,
                  random.uniform(0.35f, 1.0f)};
    }
    for_each_near(f, crater, reach, [&](int x, int y, const Polar& pol) {
        const Vec3& p = f.points[static_cast<size_t>(y) * f.width + x];
        float light = static_cast<float>(0.8 * std::exp(-std::pow(pol.distance_deg / (1.8 * r), 2.0)));
        const float patchy = 0.6f + 0.4f * fbm3(p.x * 40, p.y * 40, p.z * 40, 3, 700u + index);
        for (const Ray& ray : rays) {
            const double delta = std::remainder(pol.bearing_rad - ray.bearing, 2.0 * kPi);
            if (std::cos(delta) <= 0.0 || pol.distance_deg < r)
                continue;
            // Thin streaks that fade toward their ends.
            const double across = std::sin(delta) * pol.distance_deg;
            const double along = pol.distance_deg / ray.length_deg;
            light += static_cast<float>(ray.strength * patchy * std::exp(-std::pow(across / ray.width_deg, 2.0)) *
                                        std::exp(-along * along * 2.5));
        }
        float& a = f.at(x, y);
        a += (0.96f - a) * 0.5f * std::min(light, 1.0f);
    });
}

// The crater population: many small craters and few large ones (the
// number larger than D falls as 1/D^2), from 12 km (about a pixel of the
// map) to 200 km, anywhere on the sphere; the seas, younger, keep only a
// sixth of them. One in fifteen is fresh and bright.
void paint_crater_population(Field& f)
{
    Random random(4242u);
    constexpr double kMinKm = 12.0, kMaxKm = 200.0;
    const float min_u = static_cast<float>((kMinKm / kMaxKm) * (kMinKm / kMaxKm));
    for (int i = 0; i < 6000; ++i) {
        const double lat = std::asin(random.uniform(-1.0f, 1.0f)) * 180.0 / kPi;
        const double lon = random.uniform(-180.0f, 180.0f);
        const double diameter = kMinKm / std::sqrt(random.uniform(min_u, 1.0f));
        const bool fresh = random.uniform(0.0f, 1.0f) < 1.0f / 15.0f;
        const float keep = random.uniform(0.0f, 1.0f);
        const int x = std::clamp(static_cast<int>((lon + 180.0) / 360.0 * f.width), 0, f.width - 1);
        const int y = std::clamp(static_cast<int>((90.0 - lat) / 180.0 * f.height), 0, f.height - 1);
        if (f.at(x, y) < 0.52f && keep > 1.0f / 6.0f)
            continue;  // on a sea
        const LunarFeature c{"", lat, lon, diameter, FeatureKind::Crater};
        paint_crater(f, c, diameter > 40.0 ? 0.18f : 0.10f, fresh);
    }
}

}  // namespace

Raster draw_moon_map(const std::vector<LunarFeature>& features, int width, int height)
{
    Field f{width, height, std::vector<float>(static_cast<size_t>(width) * height), {}};
    f.points.resize(f.albedo.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.points[static_cast<size_t>(y) * width + x] = unit_from_latlon(lat_of_row(f, y), lon_of_column(f, x));

    paint_highlands(f);
    for (const LunarFeature& feature : features)
        if (feature.kind == FeatureKind::Mare)
            paint_mare(f, feature);
    paint_crater_population(f);
    int index = 0;
    for (const LunarFeature& feature : features)
        if (feature.kind != FeatureKind::Mare)
            paint_crater(f, feature, 0.6f);
    for (const LunarFeature& feature : features)
        if (feature.kind == FeatureKind::BrightCrater)
            paint_rays(f, feature, index++);

    Raster out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float a = std::clamp(f.at(x, y), 0.0f, 1.0f);
            // Highlands a faint warm grey, seas a little bluer.
            const float sea = 1.0f - smoothstep(0.40f, 0.60f, a);
            out.at(x, y) = Rgba{a * (0.99f - 0.03f * sea), a * 0.98f, a * (0.93f + 0.05f * sea), 1.0f};
        }
    return out;
}
