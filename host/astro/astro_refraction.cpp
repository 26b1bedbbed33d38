// Saemundsson's refraction formula, tapered below the horizon.
#include "astro_refraction.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double k_deg_to_rad = M_PI / 180.0;
constexpr double k_zenith_offset_arcmin = 0.0019279;  // makes R(90°) = 0
constexpr double k_peak_alt_deg = -1.9;               // R is largest here
constexpr double k_fade_end_deg = -5.0;               // ... and nothing from here down

double saemundsson_arcmin(double h_deg)
{
    return 1.02 / std::tan((h_deg + 10.3 / (h_deg + 5.11)) * k_deg_to_rad) + k_zenith_offset_arcmin;
}

}  // namespace

double refraction_raise_deg(double true_alt_deg)
{
    if (!(true_alt_deg > k_fade_end_deg))
        return 0.0;  // NaN too: no raise
    if (true_alt_deg >= k_peak_alt_deg)
        return std::max(0.0, saemundsson_arcmin(std::min(true_alt_deg, 90.0))) / 60.0;
    const double share = (true_alt_deg - k_fade_end_deg) / (k_peak_alt_deg - k_fade_end_deg);
    return share * saemundsson_arcmin(k_peak_alt_deg) / 60.0;
}

double apparent_altitude_deg(double true_alt_deg)
{
    return std::min(90.0, true_alt_deg + refraction_raise_deg(true_alt_deg));
}
