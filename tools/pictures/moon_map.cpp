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

// Distance from a sea's centre in units of its radius. Seas far from the
// equator (Mare Frigoris) are long bands along their parallel, not discs:
// there the north-south extent is a quarter of the east-west one.
float mare_distance(const LunarFeature& mare, double r, const Polar& pol)
{
    if (std::fabs(mare.lat_deg) < 50.0)
        return static_cast<float>(pol.distance_deg / r);
    const double along = pol.distance_deg * std::sin(pol.bearing_rad);
    const double across = pol.distance_deg * std::cos(pol.bearing_rad) * 4.0;
    return static_cast<float>(std::sqrt(along * along + across * across) / r);
}

// A sea: a dark, smooth patch with a ragged shore.
void paint_mare(Field& f, const LunarFeature& mare, int index)
{
    const double r = radius_deg(mare);
    for_each_near(f, mare, r * 1.3, [&](int x, int y, const Polar& pol) {
        const Vec3& p = f.points[static_cast<size_t>(y) * f.width + x];
        const float ragged = 0.18f * fbm3(p.x * 9, p.y * 9, p.z * 9, 4, 200u + index);
        const float edge = 1.0f + ragged;
        const float inside = 1.0f - smoothstep(edge * 0.8f, edge, mare_distance(mare, r, pol));
        const float floor = 0.30f + 0.05f * fbm3(p.x * 14, p.y * 14, p.z * 14, 4, 300u);
        float& a = f.at(x, y);
        a = a + (std::min(a, floor) - a) * inside;
    });
}

// A crater: darker floor (or a dark lava floor), bright rim, faint ejecta.
void paint_crater(Field& f, const LunarFeature& crater, float rim_strength)
{
    const double r = radius_deg(crater);
    const float floor_albedo = crater.kind == FeatureKind::DarkCrater ? 0.26f : -1.0f;
    for_each_near(f, crater, r * 2.0, [&](int x, int y, const Polar& pol) {
        const float d = static_cast<float>(pol.distance_deg / r);
        float& a = f.at(x, y);
        if (d < 0.9f)
            a = floor_albedo > 0 ? floor_albedo : a * 0.9f;
        const float rim = std::exp(-std::pow((d - 1.0f) / 0.12f, 2.0f));
        a += (0.95f - a) * rim_strength * rim;
        if (d > 1.0f)
            a += (0.9f - a) * 0.15f * (1.0f - smoothstep(1.0f, 2.0f, d));
    });
}

// A young crater: a bright floor and halo, and long straight rays.
void paint_rays(Field& f, const LunarFeature& crater, int index)
{
    const double r = radius_deg(crater);
    const double reach = std::clamp(r * 28.0, 15.0, 60.0);
    Random random(900u + index);
    struct Ray {
        double bearing, width_deg, length_deg, strength;
    };
    std::vector<Ray> rays(18);
    for (Ray& ray : rays)
        ray = Ray{random.uniform(-kPi, kPi), random.uniform(0.4f, 1.1f) * std::max(r * 0.6, 0.8),
                  random.uniform(0.35f, 1.0f) * reach, random.uniform(0.4f, 1.0f)};
    for_each_near(f, crater, reach, [&](int x, int y, const Polar& pol) {
        float light = static_cast<float>(0.9 * std::exp(-std::pow(pol.distance_deg / (2.2 * r), 2.0)));
        for (const Ray& ray : rays) {
            const double delta = std::remainder(pol.bearing_rad - ray.bearing, 2.0 * kPi);
            if (std::cos(delta) <= 0.0)
                continue;
            const double across = std::sin(delta) * pol.distance_deg;
            const double along = pol.distance_deg / ray.length_deg;
            light += static_cast<float>(ray.strength * std::exp(-std::pow(across / ray.width_deg, 2.0)) *
                                        std::exp(-along * along * 3.0));
        }
        float& a = f.at(x, y);
        a += (0.98f - a) * 0.55f * std::min(light, 1.0f);
    });
}

// Many small craters scattered everywhere, for texture.
void paint_small_craters(Field& f)
{
    Random random(4242u);
    for (int i = 0; i < 500; ++i) {
        LunarFeature c{"", std::asin(random.uniform(-1.0f, 1.0f)) * 180.0 / kPi, random.uniform(-180.0f, 180.0f),
                       15.0 + 60.0 * std::pow(random.uniform(0.0f, 1.0f), 3.0f), FeatureKind::Crater};
        paint_crater(f, c, 0.25f);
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
    paint_small_craters(f);
    int index = 0;
    for (const LunarFeature& feature : features)
        if (feature.kind == FeatureKind::Mare)
            paint_mare(f, feature, index++);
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
            out.at(x, y) = Rgba{a, a * 0.98f, a * 0.94f, 1.0f};
        }
    return out;
}
