// The Moon's coordinate services against the recording host: which host
// operations run, in which order, with which systems, distances and epochs,
// which members of the output are written, and that every failure leaves
// the output untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "computation.h"
#include "moon_harness.h"
#include "recording_host.h"

namespace {

// Julian days begin at noon, so the .5 puts this at 0h.
constexpr double k_jd = 2448724.5;
// TT - UT on that day (1992-04-12): TAI - UTC 26 s + 32.184 s. The series is
// evaluated at the dynamical time; the host is still given the UT day.
constexpr double k_tt_minus_ut_s = 58.184;

// Output buffer filled with a byte pattern, so that any write shows.
struct Sentinel {
    alignas(Equator_Coordinates) unsigned char bytes[sizeof(Equator_Coordinates)];
    Sentinel() { std::memset(bytes, 0xAB, sizeof bytes); }
    // Looks at each byte, padding included, so even a partly written record shows. Only a write of
    // the value 0xAB itself would go unnoticed.
    bool untouched() const
    {
        for (unsigned char b : bytes)
            if (b != 0xAB)
                return false;
        return true;
    }
};

// 17 significant digits tell any two doubles apart, so comparing these texts compares exact
// values. Whole numbers come out short, as the 2451545 in the expected calls.
std::string fmt17(double v)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The reference position comes from the module's own series, while the conversions and the planets
// are doubles with known answers. Each expected result can therefore be put together exactly from
// known parts.
class CoordinateServices : public ::testing::Test {
protected:
    // The order of these members matters, since they are initialised in the order of declaration:
    // harness takes the address of host, and moon is read from harness.
    RecordingHost host;
    MoonHarness harness{&host};
    VemarStarBase* moon = harness.moon;
    my_time time{k_jd, 0.0};
    Ecliptic_Coordinates moon_ecl{};
    double moon_dist_au = 0.0;
    // About 0.00242 long, while moon_dist_au comes from the series, so the recorded distances show
    // which of the two was passed.
    double moon_geo_au[3] = {0.0012, -0.0021, 0.0001};

    void SetUp() override
    {
        // 58.184 / 86400 is about 0.000673 days. The service is expected to evaluate the series at
        // this shifted time; a reference computed for the plain UT day would not equal its result
        // exactly.
        const my_time tt{k_jd + k_tt_minus_ut_s / 86400.0, 0.0};
        ASSERT_TRUE(ravoni_computation_ecl(&tt, &moon_ecl, &moon_dist_au));
        // The host's ecliptic-to-rectangular conversion writes a known vector.
        host.on_convert = [this](double, Coordinates, Coordinates to, const void*, void* dst, double) {
            // Other targets report success without writing anything, so a test that needs their
            // output installs its own hook.
            if (to == COORD_RECTANGULAR)
                std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
            return true;
        };
    }

    // The distance expected in the conversions to horizontal and equatorial, which start from the
    // rectangular vector and not from the series.
    double moon_geo_length_au() const
    {
        return std::sqrt(moon_geo_au[0] * moon_geo_au[0] + moon_geo_au[1] * moon_geo_au[1] +
                         moon_geo_au[2] * moon_geo_au[2]);
    }

    // The first host call of each path that gets past the series: ecliptic (4) to rectangular (0),
    // for the UT day and with the distance from the series.
    std::string to_rectangular_call() const
    {
        return "Convert_Coordinates(" + fmt17(k_jd) + ", 4, 0, " + fmt17(moon_dist_au) + ")";
    }
};

TEST_F(CoordinateServices, HeliocentricIsMoonGeocentricPlusEarthHeliocentric)
{
    const Ecliptic_Coordinates* seen_src = nullptr;
    Ecliptic_Coordinates seen_ecl{};
    // Replaces the hook from SetUp to look at the source as well. The record is copied during the
    // call, since src may point to a local variable that is gone afterwards.
    host.on_convert = [&](double, Coordinates, Coordinates, const void* src, void* dst, double) {
        seen_src = static_cast<const Ecliptic_Coordinates*>(src);
        seen_ecl = *seen_src;
        std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
        return true;
    };
    double xyz[3] = {0, 0, 0};
    ASSERT_TRUE(moon->Get_SC_Coordinates(&time, 0, COORD_RECTANGULAR, xyz));

    EXPECT_EQ(host.calls, std::vector<std::string>{to_rectangular_call()});
    // Exact equality is meant: both sides come from the same series at the same dynamical time.
    EXPECT_EQ(seen_ecl.longitude.value, moon_ecl.longitude.value);
    EXPECT_EQ(seen_ecl.latitude.value, moon_ecl.latitude.value);
    EXPECT_EQ(harness.planets.requests, std::vector<std::string>{"3/0"});
    // The caller's own pointer is handed on, so the Earth is requested for the UT day and not for
    // the shifted time of the series.
    EXPECT_EQ(harness.planets.request_times[0], &time);
    // The sum can be compared exactly because the test repeats the same single addition for each
    // axis.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(xyz[k], moon_geo_au[k] + harness.planets.earth_au[k]) << k;
}

TEST_F(CoordinateServices, HeliocentricFailuresLeaveOutputUntouched)
{
    // The two counts tell how far the service gets before it gives up: 0 and 0 for a system it
    // does not offer or a failed series, 1 and 0 for a failed conversion, 1 and 1 when the planets
    // fail.
    struct Case {
        const char* name;
        Coordinates system;
        double jd;
        bool convert_ok, planets_ok;
        size_t host_calls, planets_calls;
    };
    // A date that is not a number makes the series itself fail, so this case needs no hook.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"horizontal", COORD_HORIZONTAL, k_jd, true, true, 0, 0},
        {"equatorial", COORD_EQUATORIAL, k_jd, true, true, 0, 0},
        {"ecliptic", COORD_ECLIPTIC, k_jd, true, true, 0, 0},
        {"ephemeris fails", COORD_RECTANGULAR, nan, true, true, 0, 0},
        {"conversion fails", COORD_RECTANGULAR, k_jd, false, true, 1, 0},
        {"planets fail", COORD_RECTANGULAR, k_jd, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        harness.planets.requests.clear();
        // In the case where the planets fail, this hook does write its vector, yet the output must
        // stay untouched. The conversion must therefore not go straight into the caller's buffer.
        host.on_convert = [&](double, Coordinates, Coordinates, const void*, void* dst, double) {
            if (c.convert_ok)
                std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
            return c.convert_ok;
        };
        harness.planets.result = c.planets_ok;
        my_time t{c.jd, 0.0};
        Sentinel out;
        EXPECT_FALSE(moon->Get_SC_Coordinates(&t, 0, c.system, out.bytes));
        EXPECT_TRUE(out.untouched());
        EXPECT_EQ(host.calls.size(), c.host_calls);
        EXPECT_EQ(harness.planets.requests.size(), c.planets_calls);
    }
}

TEST_F(CoordinateServices, GeocentricRectangularPassesTheHostsAnswerOn)
{
    double xyz[3] = {0, 0, 0};
    EXPECT_TRUE(moon->Get_EC_Coordinates(&time, 0, COORD_RECTANGULAR, xyz));
    EXPECT_EQ(host.calls, std::vector<std::string>{to_rectangular_call()});
    EXPECT_EQ(xyz[0], moon_geo_au[0]);
    EXPECT_EQ(xyz[2], moon_geo_au[2]);

    // Without a hook the host answers with convert_result, and its false must come back as the
    // result of the service.
    host.on_convert = nullptr;
    host.convert_result = false;
    EXPECT_FALSE(moon->Get_EC_Coordinates(&time, 0, COORD_RECTANGULAR, xyz));
}

// The longitude marks the record on its way through the chain: 100.0 from the rectangular vector,
// 100.5 after the precession, and 100.5 is what the horizontal conversion must receive.
TEST_F(CoordinateServices, HorizontalGoesThroughJ2000EclipticPrecessedToDate)
{
    // Remembers where the ecliptic record was written, as the precession is expected to change
    // that same record in place.
    Ecliptic_Coordinates* rect_out = nullptr;
    host.on_rect_to_ecl = [&](double, double, double, double, Ecliptic_Coordinates* out, double) {
        rect_out = out;
        out->longitude.value = 100.0;
        out->latitude.value = 5.0;
        return true;
    };
    host.on_precess_ecliptic = [&](Ecliptic_Coordinates* c, double, double) {
        EXPECT_EQ(c, rect_out);
        EXPECT_EQ(c->longitude.value, 100.0);
        c->longitude.value = 100.5;
        return true;
    };
    host.on_convert = [&](double, Coordinates, Coordinates to, const void* src, void* dst, double) {
        if (to == COORD_RECTANGULAR) {
            std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
            return true;
        }
        EXPECT_EQ(static_cast<const Ecliptic_Coordinates*>(src)->longitude.value, 100.5);
        Horizontal_Coordinates* hor = static_cast<Horizontal_Coordinates*>(dst);
        // 99 cannot occur as minutes or seconds, so a part taken over from the host instead of
        // derived from the value would show.
        hor->altitude = Sexagesimal_Angle{99, 99, 99, -0.5};
        hor->azimuth = Sexagesimal_Angle{99, 99, 99, 123.456};
        return true;
    };
    Horizontal_Coordinates out{};
    ASSERT_TRUE(moon->Get_EC_Coordinates(&time, 0, COORD_HORIZONTAL, &out));

    const std::vector<std::string> expected = {
        to_rectangular_call(),
        "Rectangular_To_Ecliptic(" + fmt17(k_jd) + ", " + fmt17(moon_geo_au[0]) + ", " + fmt17(moon_geo_au[1]) +
            ", " + fmt17(moon_geo_au[2]) + ", 2451545)",
        "Precess_Ecliptic(2451545, " + fmt17(k_jd) + ")",
        // The Moon's distance (the vector's length), so that the host can
        // apply the observer's parallax.
        "Convert_Coordinates(" + fmt17(k_jd) + ", 4, 1, " + fmt17(moon_geo_length_au()) + ")",
    };
    EXPECT_EQ(host.calls, expected);
    // Values copied, integers split afresh.
    EXPECT_EQ(out.altitude.value, -0.5);
    // -0.5 splits into 0 degrees and -30 minutes: with no whole degrees, the sign moves to the
    // minutes.
    EXPECT_EQ(out.altitude.whole, 0);
    EXPECT_EQ(out.altitude.minutes, -30);
    EXPECT_EQ(out.altitude.seconds, 0);
    EXPECT_EQ(out.azimuth.value, 123.456);
    EXPECT_EQ(out.azimuth.whole, 123);
    // 0.456 * 60 = 27.36 gives 27 minutes, and 0.36 * 60 = 21.6 is rounded to 22 seconds.
    EXPECT_EQ(out.azimuth.minutes, 27);
    EXPECT_EQ(out.azimuth.seconds, 22);
}

TEST_F(CoordinateServices, EquatorialDerivesDegreesFromHoursThenPrecesses)
{
    host.on_rect_to_ecl = [](double, double, double, double, Ecliptic_Coordinates* out, double) {
        out->longitude.value = 97.0;
        return true;
    };
    Equator_Coordinates before_precession{};
    // Copies the record as it arrives, because the checks below concern what the service prepared
    // and not what the precession makes of it.
    host.on_precess_equator = [&](Equator_Coordinates* c, double, double) {
        before_precession = *c;
        return true;
    };
    host.on_convert = [&](double, Coordinates, Coordinates to, const void* src, void* dst, double) {
        if (to == COORD_RECTANGULAR) {
            std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
            return true;
        }
        // The J2000 record goes in as it is: no ecliptic precession first.
        EXPECT_EQ(static_cast<const Ecliptic_Coordinates*>(src)->longitude.value, 97.0);
        Equator_Coordinates* equ = static_cast<Equator_Coordinates*>(dst);
        equ->ra_deg.value = 1.0;  // ignored: degrees come from the hour form
        equ->ra_h.value = 6.5;
        equ->dec_h.value = -0.5;
        return true;
    };
    // The 0xAB pattern also serves the last check of this test, where members that the service has
    // not written must still show it.
    Sentinel out;
    ASSERT_TRUE(moon->Get_EC_Coordinates(&time, 0, COORD_EQUATORIAL, out.bytes));

    const std::vector<std::string> expected = {
        to_rectangular_call(),
        "Rectangular_To_Ecliptic(" + fmt17(k_jd) + ", " + fmt17(moon_geo_au[0]) + ", " + fmt17(moon_geo_au[1]) +
            ", " + fmt17(moon_geo_au[2]) + ", 2451545)",
        "Convert_Coordinates(" + fmt17(k_jd) + ", 4, 2, " + fmt17(moon_geo_length_au()) + ")",
        "Precess_Equator(2451545, " + fmt17(k_jd) + ")",
    };
    EXPECT_EQ(host.calls, expected);
    const Sexagesimal_Angle& ra = before_precession.ra_deg;
    const Sexagesimal_Angle& dec = before_precession.dec_deg;
    // 6.5 h * 15 = 97.5 degrees, split into 97, 30 and 0. The ra_deg of 1.0 from the hook must not
    // appear.
    EXPECT_EQ(ra.value, 97.5);
    EXPECT_EQ((std::vector<int>{ra.whole, ra.minutes, ra.seconds}), (std::vector<int>{97, 30, 0}));
    // The declination is taken over without the factor 15: -0.5 in dec_h stays -0.5 in dec_deg.
    EXPECT_EQ(dec.value, -0.5);
    EXPECT_EQ((std::vector<int>{dec.whole, dec.minutes, dec.seconds}), (std::vector<int>{0, -30, 0}));
    // The hour groups are the host's to fill in Precess_Equator.
    Sentinel pattern;
    // Compares two groups starting at ra_h in one go, so it relies on the two hour groups lying
    // side by side in the record.
    EXPECT_EQ(std::memcmp(&before_precession.ra_h, pattern.bytes, 2 * sizeof(Sexagesimal_Angle)), 0);
}

TEST_F(CoordinateServices, GeocentricFailuresLeaveOutputUntouched)
{
    struct Case {
        const char* name;
        Coordinates system;
        double jd;
        bool inner_ok;   // conversion to rectangular
        bool target_ok;  // conversion to horizontal or equatorial
        size_t host_calls;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The counts follow the chains: horizontal makes four calls, with the failing conversion last.
    // Equatorial stops after three, as its precession would come only after the conversion that
    // fails.
    const Case cases[] = {
        {"galactic", COORD_GALACTIC, k_jd, true, true, 0},
        {"ecliptic", COORD_ECLIPTIC, k_jd, true, true, 0},
        {"rectangular, ephemeris fails", COORD_RECTANGULAR, nan, true, true, 0},
        {"horizontal, ephemeris fails", COORD_HORIZONTAL, nan, true, true, 0},
        {"equatorial, ephemeris fails", COORD_EQUATORIAL, nan, true, true, 0},
        {"horizontal, inner call fails", COORD_HORIZONTAL, k_jd, false, true, 1},
        {"equatorial, inner call fails", COORD_EQUATORIAL, k_jd, false, true, 1},
        {"horizontal, conversion fails", COORD_HORIZONTAL, k_jd, true, false, 4},
        {"equatorial, conversion fails", COORD_EQUATORIAL, k_jd, true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.on_convert = [&](double, Coordinates, Coordinates to, const void*, void* dst, double) {
            if (to == COORD_RECTANGULAR && c.inner_ok)
                std::memcpy(dst, moon_geo_au, sizeof moon_geo_au);
            // The target system picks the flag, so the inner conversion can succeed while the one
            // that follows it fails.
            return to == COORD_RECTANGULAR ? c.inner_ok : c.target_ok;
        };
        my_time t{c.jd, 0.0};
        Sentinel out;
        EXPECT_FALSE(moon->Get_EC_Coordinates(&t, 0, c.system, out.bytes));
        EXPECT_TRUE(out.untouched());
        EXPECT_EQ(host.calls.size(), c.host_calls);
        // The equatorial precession comes last, so it may not run in any of these failures.
        EXPECT_EQ(host.count("Precess_Equator"), 0);
    }
}

}  // namespace
