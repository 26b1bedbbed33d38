// The Moon's module itself, loaded by the host's loader and driven through
// the host's real services: its equatorial and horizontal coordinates must
// agree with ERFA's lunar theory carried to the mean equator and equinox of
// date and with ERFA's horizontal transformation, and its heliocentric
// vector with its geocentric one plus the Earth's.
#include <gtest/gtest.h>

#include <cmath>

#include "astro_test_util.h"
#include "host_services.h"
#include "module_loader.h"
#include "planets.h"

namespace {

// The module's truncated theory against eraMoon98: within 2" on these
// dates; a frame or precession slip would show as arcminutes.
constexpr double THEORY_ERROR_ARCSEC = 10.0;

void moon_of_date_reference(double jd, double* ra, double* dec)
{
    double pv[2][3], m[3][3], w[3];
    eraMoon98(jd, 0.0, pv);
    ref::equator_matrix(jd, m);
    ref::to_frame(m, pv[0], w);
    ref::c2s_deg(w, ra, dec);
}

class MoonModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loader.load_file(std::string(VEMAR_PLUGIN_DIR) + "/ravoni.so"));
        moon = loader.modules()[0]->object;
        loader.init();
        host.observer_lat_deg = 48.2;
        host.observer_lon_deg = 16.37;
    }

    HostServices host;
    HostPlanets planets;
    vemar_paths_t paths{VEMAR_TEST_DATA_DIR, VEMAR_PLUGIN_DIR, ""};
    ModuleLoader loader{&host, &planets, &paths};
    VemarStarBase* moon = nullptr;
};

const double DATES[] = {2451545.0, 2455197.5, 2458849.75, 2460310.5, 2460676.1};

TEST_F(MoonModule, EquatorialAndHorizontalPositionsMatchErfa)
{
    for (double jd : DATES) {
        my_time t{jd, 0.0};
        Equator_Coordinates q{};
        Horizontal_Coordinates h{};
        ASSERT_TRUE(moon->Get_EC_Coordinates(&t, 0, COORD_EQUATORIAL, &q)) << jd;
        ASSERT_TRUE(moon->Get_EC_Coordinates(&t, 0, COORD_HORIZONTAL, &h)) << jd;
        double ra, dec, alt, az;
        moon_of_date_reference(jd, &ra, &dec);
        ref::horizontal(jd, ra, dec, host.observer_lat_deg, host.observer_lon_deg, &alt, &az);
        EXPECT_LT(ref::separation_arcsec(q.ra_deg.value, q.dec_deg.value, ra, dec), THEORY_ERROR_ARCSEC) << jd;
        EXPECT_LT(ref::separation_arcsec(h.azimuth.value, h.altitude.value, az, alt), THEORY_ERROR_ARCSEC) << jd;
        EXPECT_NEAR(q.ra_h.value * 15.0, q.ra_deg.value, 1e-9) << jd;
    }
}

TEST_F(MoonModule, HeliocentricIsGeocentricPlusTheEarth)
{
    my_time t{2460310.5, 0.0};
    double helio[3], geo[3], earth[3];
    ASSERT_TRUE(moon->Get_SC_Coordinates(&t, 0, COORD_RECTANGULAR, helio));
    ASSERT_TRUE(moon->Get_EC_Coordinates(&t, 0, COORD_RECTANGULAR, geo));
    ASSERT_TRUE(planets.Get_SC_Coordinates(&t, 3, COORD_RECTANGULAR, earth));
    for (int k = 0; k < 3; ++k)
        EXPECT_DOUBLE_EQ(helio[k], geo[k] + earth[k]);
    EXPECT_NEAR(std::hypot(geo[0], geo[1], geo[2]) * 149597870.7, 385000.0, 30000.0);
}

TEST_F(MoonModule, ItsNamesComeThroughTheLoaderHelpers)
{
    EXPECT_EQ(module_class_name(moon), "Ravoni");
    EXPECT_EQ(module_object_name(moon, 0), "Ravoni: Moon");
    EXPECT_FALSE(loader.modules()[0]->is_tool);
}

}  // namespace
