// Value noise: hashed lattice values blended with a smooth step.
#include "noise.h"

#include <cmath>

namespace {

uint32_t hash(int32_t x, int32_t y, int32_t z, uint32_t seed)
{
    uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x165667b1u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float lattice(int32_t x, int32_t y, int32_t z, uint32_t seed)
{
    return static_cast<float>(hash(x, y, z, seed) & 0xffffffu) / 8388607.5f - 1.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

int32_t wrap(int32_t i, int32_t period) { return period > 0 ? ((i % period) + period) % period : i; }

float value3(float x, float y, float z, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy), iz = static_cast<int32_t>(fz);
    const float tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    float c[2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            c[dz][dy] = lerp(lattice(ix, iy + dy, iz + dz, seed), lattice(ix + 1, iy + dy, iz + dz, seed), tx);
    return lerp(lerp(c[0][0], c[0][1], ty), lerp(c[1][0], c[1][1], ty), tz);
}

float value2(float x, float y, int period_x, int period_y, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const int32_t x0 = wrap(ix, period_x), x1 = wrap(ix + 1, period_x);
    const int32_t y0 = wrap(iy, period_y), y1 = wrap(iy + 1, period_y);
    const float a = lerp(lattice(x0, y0, 0, seed), lattice(x1, y0, 0, seed), tx);
    const float b = lerp(lattice(x0, y1, 0, seed), lattice(x1, y1, 0, seed), tx);
    return lerp(a, b, ty);
}

float fbm2(float x, float y, int period_x, int period_y, int octaves, uint32_t seed)
{
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * value2(x, y, period_x, period_y, seed + 101u * o);
        norm += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        period_x *= 2;
        period_y *= 2;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

}  // namespace

float fbm3(float x, float y, float z, int octaves, uint32_t seed)
{
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * value3(x, y, z, seed + 101u * o);
        norm += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

float fbm2_wrap_x(float x, float y, int period_x, int octaves, uint32_t seed)
{
    return fbm2(x, y, period_x, 0, octaves, seed);
}

float fbm2_wrap_xy(float x, float y, int period_x, int period_y, int octaves, uint32_t seed)
{
    return fbm2(x, y, period_x, period_y, octaves, seed);
}

float periodic_outline(float turn_rad, int terms, float roughness, uint32_t seed)
{
    Random random(seed);
    float sum = 0.0f, norm = 0.0f;
    for (int k = 1; k <= terms; ++k) {
        const float amplitude = 1.0f / std::pow(static_cast<float>(k), roughness);
        const float phase = random.uniform(0.0f, 6.2831853f);
        sum += amplitude * std::sin(k * turn_rad + phase);
        norm += amplitude;
    }
    return sum / norm * 1.6f;
}

uint32_t Random::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Random::uniform(float lo, float hi)
{
    return lo + (hi - lo) * (static_cast<float>(next() & 0xffffffu) / 16777216.0f);
}
