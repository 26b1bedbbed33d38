// Deterministic noise for the generated pictures: lattice value noise in
// three dimensions (for points on the Moon's sphere, no seam), in two
// dimensions with a period (for pictures that wrap around in azimuth), a
// periodic sum of sines for hill outlines, and a small seeded generator.
// All results lie in [-1, 1] unless said otherwise.
#ifndef PICTURES_NOISE_H
#define PICTURES_NOISE_H

#include <cstdint>

// Fractal sum of `octaves` value-noise layers at point (x, y, z).
float fbm3(float x, float y, float z, int octaves, uint32_t seed);

// Fractal value noise over (x, y), periodic with `period_x` lattice cells
// in x at the first octave (each further octave doubles the frequency and
// the period, so the sum stays periodic) and unbounded in y.
float fbm2_wrap_x(float x, float y, int period_x, int octaves, uint32_t seed);

// Fractal value noise periodic in both x and y (first-octave periods).
float fbm2_wrap_xy(float x, float y, int period_x, int period_y, int octaves, uint32_t seed);

// A wavy outline around a full turn: sum of sines with whole frequencies
// 1..terms, amplitudes falling as 1/k^roughness, at angle `turn_rad`.
float periodic_outline(float turn_rad, int terms, float roughness, uint32_t seed);

// Small deterministic generator (xorshift) for placing features.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    // Uniform in [lo, hi).
    float uniform(float lo, float hi);

private:
    uint32_t state_;
};

#endif
