// Time per call of the Moon's ephemeris, and in the same run ERFA's
// eraMoon98 (a series of the same family) as the yardstick, so that the
// ratio of the two comes from one measurement. Each is fed 1024 Julian
// days, one per call: near ones spread over 1900-2100 (argument 0) and far
// ones over the years -4000 to -3800 and 7800 to 8000 (argument 1), whose
// arguments need the larger reductions.
#include <benchmark/benchmark.h>

#include <erfa.h>

#include <vector>

#include "computation.h"

namespace {

constexpr size_t k_days = 1024;

std::vector<double> julian_days(bool far)
{
    std::vector<double> jd(k_days);
    for (size_t i = 0; i < jd.size(); ++i) {
        const double spread = i * (73049.0 / jd.size()) + 0.377;
        if (!far)
            jd[i] = 2415020.5 + spread;  // 1900-2100
        else
            jd[i] = (i % 2 ? 260423.5 : 4569949.5) + spread;  // -4000..-3800, 7800..8000
    }
    return jd;
}

const char* range_label(const benchmark::State& state) { return state.range(0) ? "far dates" : "1900-2100"; }

void BM_ravoni_computation_ecl(benchmark::State& state)
{
    const std::vector<double> jd = julian_days(state.range(0) != 0);
    size_t i = 0;
    Ecliptic_Coordinates ecl{};
    double dist_au = 0.0;
    for (auto _ : state) {
        const my_time t{jd[i++ % k_days], 0.0};
        benchmark::DoNotOptimize(ravoni_computation_ecl(&t, &ecl, &dist_au));
        benchmark::ClobberMemory();
    }
    state.SetLabel(range_label(state));
}
BENCHMARK(BM_ravoni_computation_ecl)->Arg(0)->Arg(1);

void BM_eraMoon98(benchmark::State& state)
{
    const std::vector<double> jd = julian_days(state.range(0) != 0);
    size_t i = 0;
    double pv[2][3];
    for (auto _ : state) {
        eraMoon98(jd[i++ % k_days], 0.0, pv);
        benchmark::DoNotOptimize(pv);
        benchmark::ClobberMemory();
    }
    state.SetLabel(range_label(state));
}
BENCHMARK(BM_eraMoon98)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
