// Time per call of the Moon's ephemeris, and in the same run ERFA's
// eraMoon98 (a series of the same family) as the yardstick, so that the
// ratio of the two comes from one measurement. Both are fed the same 1024
// Julian days spread over 1900-2100, one per call.
#include <benchmark/benchmark.h>

#include <erfa.h>

#include <vector>

#include "computation.h"

namespace {

std::vector<double> julian_days()
{
    std::vector<double> jd(1024);
    for (size_t i = 0; i < jd.size(); ++i)
        jd[i] = 2415020.5 + i * (73049.0 / jd.size()) + 0.377;
    return jd;
}

void BM_ravoni_computation_ecl(benchmark::State& state)
{
    const std::vector<double> jd = julian_days();
    size_t i = 0;
    Ecliptic_Coordinates ecl{};
    double dist_au = 0.0;
    for (auto _ : state) {
        const my_time t{jd[i++ & 1023], 0.0};
        benchmark::DoNotOptimize(ravoni_computation_ecl(&t, &ecl, &dist_au));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ravoni_computation_ecl);

void BM_eraMoon98(benchmark::State& state)
{
    const std::vector<double> jd = julian_days();
    size_t i = 0;
    double pv[2][3];
    for (auto _ : state) {
        eraMoon98(jd[i++ & 1023], 0.0, pv);
        benchmark::DoNotOptimize(pv);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_eraMoon98);

}  // namespace

BENCHMARK_MAIN();
