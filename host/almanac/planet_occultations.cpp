// The planets' places screened on a half-day step against the Moon's
// hourly samples; each close approach searched on the planet's place of
// each instant, as the observer sees it.
#include "planet_occultations.h"

#include <array>
#include <cmath>

#include <erfa.h>

#include "astro_frames.h"
#include "astro_observer.h"

namespace {

// Over half a day a planet's apparent path bends by well under an
// arcsecond from the chord between its ends.
constexpr double k_planet_step_days = 0.5;

using Direction = std::array<double, 3>;

// The geocentric directions of all seven planets every half day over the
// samples' span; false where the planets are not to be had.
struct PlanetTrack {
    double start_jd = 0.0;
    std::vector<std::array<Direction, k_planet_count>> at;
    std::vector<bool> known;
};

PlanetTrack planet_track(double start_jd, double end_jd)
{
    PlanetTrack t;
    t.start_jd = start_jd;
    const long count = static_cast<long>(std::ceil((end_jd - start_jd) / k_planet_step_days)) + 1;
    for (long n = 0; n <= count; ++n) {
        const double jd = start_jd + static_cast<double>(n) * k_planet_step_days;
        PlanetPlace places[k_planet_count];
        std::array<Direction, k_planet_count> dirs{};
        const bool ok = planet_places_at(jd, places);
        for (int i = 0; ok && i < k_planet_count; ++i)
            direction_to_vector(places[i].ra_deg, places[i].dec_deg, dirs[i].data());
        t.at.push_back(dirs);
        t.known.push_back(ok);
    }
    return t;
}

// The cosine of the angle between the Moon's sample and the planet's
// direction interpolated along the chord; -2 where either is unknown.
double cos_to_planet(const PlanetTrack& t, int planet, const MoonSample& s)
{
    const double x = (s.jd - t.start_jd) / k_planet_step_days;
    const long n = static_cast<long>(std::floor(x));
    if (!s.known || n < 0 || static_cast<size_t>(n) + 1 >= t.at.size() || !t.known[n] || !t.known[n + 1])
        return -2.0;
    const double f = x - static_cast<double>(n);
    double p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = (1.0 - f) * t.at[n][planet][k] + f * t.at[n + 1][planet][k];
    return eraPdp(p, const_cast<double*>(s.dir)) / eraPm(p);
}

// The planet as the observer sees it at `jd_ut`: its light-time place with
// the annual aberration, on the mean equator of the date, less the
// observer's geocentric position. Its magnitude then.
bool planet_seen_from(const ObserverPlace& place, Planet planet, double jd_ut, double dir[3], double* vmag)
{
    PlanetPlace p;
    if (!planet_place_at(planet, jd_ut, &p))
        return false;
    double apparent[3], of_date[3];
    with_annual_aberration(jd_ut, p.j2000_direction, apparent);
    frame_transform(Frame::MeanEquator, k_j2000_jd, Frame::MeanEquator, jd_ut, apparent, of_date);
    double geo_au[3], topo_au[3];
    eraSxp(p.earth_distance_au, of_date, geo_au);
    geocentric_to_topocentric(jd_ut, place, Frame::MeanEquator, jd_ut, geo_au, topo_au);
    double distance_au;
    eraPn(topo_au, &distance_au, dir);
    if (vmag)
        *vmag = p.vmag;
    return true;
}

void planet_passages(const MoonPlace& moon, Planet planet, const std::vector<double>& cos_to_body,
                     const std::vector<MoonSample>& coarse, double start_jd, double end_jd,
                     std::vector<AlmanacEvent>* out)
{
    const ObserverPlace place = moon.host().observer().place();
    auto seen = [&](double jd, double dir[3]) { return planet_seen_from(place, planet, jd, dir, nullptr); };
    for (size_t i : close_approaches(cos_to_body)) {
        for (const TimeRoot& r : limb_crossings(moon, seen, coarse[i].jd, start_jd, end_jd)) {
            double dir[3], vmag = 0.0;
            planet_seen_from(place, planet, r.jd, dir, &vmag);
            AlmanacEvent e{r.rising ? AlmanacEventKind::occultation_end : AlmanacEventKind::occultation_start, r.jd,
                           vmag};
            e.occulted = OccultedBody::planet;
            e.planet = planet;
            out->push_back(e);
        }
    }
}

}  // namespace

std::vector<AlmanacEvent> planet_occultation_events(const MoonPlace& moon, double start_jd, double end_jd)
{
    if (!(end_jd > start_jd))
        return {};
    return planet_occultation_events(moon, coarse_moon_samples(moon, start_jd, end_jd), start_jd, end_jd);
}

std::vector<AlmanacEvent> planet_occultation_events(const MoonPlace& moon, const std::vector<MoonSample>& coarse,
                                                    double start_jd, double end_jd)
{
    std::vector<AlmanacEvent> out;
    if (!(end_jd > start_jd) || coarse.empty())
        return out;
    const PlanetTrack track = planet_track(coarse.front().jd, coarse.back().jd);
    std::vector<double> cos_to_body(coarse.size());
    for (int i = 0; i < k_planet_count; ++i) {
        for (size_t j = 0; j < coarse.size(); ++j)
            cos_to_body[j] = cos_to_planet(track, i, coarse[j]);
        planet_passages(moon, planet_at(i), cos_to_body, coarse, start_jd, end_jd, &out);
    }
    return out;
}
