// The periodic rows of the lunar series by angle addition: each distinct
// pair (d D + m M) and (m' M' + f F) of the tables is formed once a call
// (13 and 33 of them), and each row's point is one product of two pairs.
#include "computation_series.h"

#include <cstdint>
#include <cstdlib>

#include "computation.h"

namespace {

constexpr int k_rows = 60;
constexpr int k_max_pairs = 64;

ravoni_unit_point negated(ravoni_unit_point a) { return {a.cos, -a.sin}; }

// The points of k x for k in [k_lowest, k_highest], by doubling and adding;
// the largest multiple in the tables is 4.
template <int k_lowest, int k_highest>
struct multiples {
    static_assert(k_lowest >= -4 && k_lowest <= 0 && k_highest >= 0 && k_highest <= 4, "multiples -4 to 4");
    ravoni_unit_point of[k_highest - k_lowest + 1];

    explicit multiples(ravoni_unit_point x)
    {
        const ravoni_unit_point twice = ravoni_point_sum(x, x);
        const ravoni_unit_point up[5] = {{1.0, 0.0}, x, twice, ravoni_point_sum(twice, x),
                                         ravoni_point_sum(twice, twice)};
        for (int k = k_lowest; k <= k_highest; ++k)
            of[k - k_lowest] = k >= 0 ? up[k] : negated(up[-k]);
    }
    ravoni_unit_point operator[](int k) const { return of[k - k_lowest]; }
};

// One row as the sums use it: its two pairs, the power of E that weighs
// it, and its coefficients as doubles (longitude and distance, or latitude).
struct planned_row {
    uint8_t solar, lunar, e_power;
    double coefficient[2];
};

struct series_plan {
    int solar_count = 0, lunar_count = 0;
    int8_t solar_pair[k_max_pairs][2] = {};  // d, m
    int8_t lunar_pair[k_max_pairs][2] = {};  // m', f
    planned_row lr[k_rows] = {}, b[k_rows] = {};
};

uint8_t pair_index(int8_t (*pairs)[2], int& count, int32_t first, int32_t second)
{
    for (int i = 0; i < count; ++i)
        if (pairs[i][0] == first && pairs[i][1] == second)
            return static_cast<uint8_t>(i);
    pairs[count][0] = static_cast<int8_t>(first);
    pairs[count][1] = static_cast<int8_t>(second);
    return static_cast<uint8_t>(count++);
}

planned_row plan_row(series_plan& plan, const int32_t* row, int coefficients)
{
    planned_row r{};
    r.solar = pair_index(plan.solar_pair, plan.solar_count, row[0], row[1]);
    r.lunar = pair_index(plan.lunar_pair, plan.lunar_count, row[2], row[3]);
    r.e_power = static_cast<uint8_t>(std::abs(row[1]));
    for (int c = 0; c < coefficients; ++c)
        r.coefficient[c] = row[4 + c];
    return r;
}

series_plan make_series_plan()
{
    series_plan plan;
    for (int i = 0; i < k_rows; ++i) {
        plan.lr[i] = plan_row(plan, ravoni_data_lr[i], 2);
        plan.b[i] = plan_row(plan, ravoni_data_b[i], 1);
    }
    return plan;
}

// Built from the constant tables when the library is loaded (they are
// constant-initialised, so they are there before it).
const series_plan k_plan = make_series_plan();

}  // namespace

ravoni_periodic_sums ravoni_series_sums(ravoni_unit_point d_point, ravoni_unit_point m_point,
                                        ravoni_unit_point mp_point, ravoni_unit_point f_point, double e)
{
    // The tables hold |m| <= 2 only, so the three powers are taken once a
    // call (with the general power function, as the theory states).
    const double weight[3] = {std::pow(e, 0.0), std::pow(e, 1.0), std::pow(e, 2.0)};
    const multiples<0, 4> d(d_point);
    const multiples<-2, 2> m(m_point);
    const multiples<-3, 4> mp(mp_point);
    const multiples<-3, 3> f(f_point);

    ravoni_unit_point solar[k_max_pairs], lunar[k_max_pairs];
    for (int i = 0; i < k_plan.solar_count; ++i)
        solar[i] = ravoni_point_sum(d[k_plan.solar_pair[i][0]], m[k_plan.solar_pair[i][1]]);
    for (int i = 0; i < k_plan.lunar_count; ++i)
        lunar[i] = ravoni_point_sum(mp[k_plan.lunar_pair[i][0]], f[k_plan.lunar_pair[i][1]]);

    // Row i of both tables in the same pass, as the theory sums them.
    ravoni_periodic_sums s;
    for (int i = 0; i < k_rows; ++i) {
        const planned_row& lr = k_plan.lr[i];
        const ravoni_unit_point alpha = ravoni_point_sum(solar[lr.solar], lunar[lr.lunar]);
        const double w_lr = weight[lr.e_power];
        s.longitude_udeg += w_lr * lr.coefficient[0] * alpha.sin;
        s.distance_m += w_lr * lr.coefficient[1] * alpha.cos;

        const planned_row& b = k_plan.b[i];
        const ravoni_unit_point beta_solar = solar[b.solar], beta_lunar = lunar[b.lunar];
        const double sin_beta = beta_solar.sin * beta_lunar.cos + beta_solar.cos * beta_lunar.sin;
        s.latitude_udeg += weight[b.e_power] * b.coefficient[0] * sin_beta;
    }
    return s;
}
