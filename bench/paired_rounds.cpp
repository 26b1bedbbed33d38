// Interleaved rounds of a benchmark's variants, their medians and ratios.
#include "paired_rounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

double now_ms()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

// The q-quantile of `v` (0 <= q <= 1), linear between the order statistics.
double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t low = size_t(std::floor(at));
    const size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - double(low));
}

// The mean time of `reps` units of a variant, after one unit untimed: the
// state a window drawing the same view frame after frame is in.
double time_variant(PairedVariant& v, int reps)
{
    if (v.enter)
        v.enter();
    v.unit();
    const double start = now_ms();
    for (int i = 0; i < reps; ++i)
        v.unit();
    const double ms = (now_ms() - start) / reps;
    if (v.leave)
        v.leave();
    return ms;
}

// Units a timing of the case's first variant needs to last `timing_ms`,
// from the median of a few timings of one unit.
int reps_for(PairedCase& c, double timing_ms)
{
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i)
        ms.push_back(time_variant(c.variants.front(), 1));
    const double one = quantile(ms, 0.5);
    return std::clamp(int(std::ceil(timing_ms / std::max(one, 1e-3))), 1, 100);
}

CaseFigures figures_of(const PairedCase& c, const std::vector<std::vector<double>>& times, int reps)
{
    CaseFigures f;
    f.name = c.name;
    f.reps = reps;
    f.rounds = int(times.front().size());
    const double base = quantile(times.front(), 0.5);
    for (size_t v = 0; v < c.variants.size(); ++v) {
        std::vector<double> ratios, differences;
        for (size_t r = 0; r < times[v].size(); ++r) {
            ratios.push_back(times[v][r] / times[0][r]);
            differences.push_back(times[v][r] - times[0][r]);
        }
        VariantFigure vf;
        vf.name = c.variants[v].name;
        vf.median_ms = quantile(times[v], 0.5);
        vf.ratio = vf.median_ms / base;
        vf.ratio_q1 = quantile(ratios, 0.25);
        vf.ratio_q3 = quantile(ratios, 0.75);
        vf.added_ms = quantile(differences, 0.5);
        vf.times_ms = times[v];
        f.variants.push_back(vf);
    }
    return f;
}

std::string json_string(const std::string& s)
{
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

std::vector<CaseFigures> run_paired_rounds(std::vector<PairedCase>& cases, const PairedSettings& settings)
{
    std::vector<int> reps;
    for (PairedCase& c : cases)
        reps.push_back(reps_for(c, settings.timing_ms));
    std::vector<std::vector<std::vector<double>>> times(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        times[i].assign(cases[i].variants.size(), {});
    for (int round = 0; round < settings.warm_up_rounds + settings.rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t n = cases[i].variants.size();
            for (size_t k = 0; k < n; ++k) {
                const size_t v = (k + size_t(round)) % n;
                const double ms = time_variant(cases[i].variants[v], reps[i]);
                if (round >= settings.warm_up_rounds)
                    times[i][v].push_back(ms);
            }
        }
    }
    std::vector<CaseFigures> figures;
    for (size_t i = 0; i < cases.size(); ++i)
        figures.push_back(figures_of(cases[i], times[i], reps[i]));
    return figures;
}

std::string paired_figures_json(const std::vector<CaseFigures>& figures, const std::string& threads)
{
    char buf[512];
    std::string out = "{\"rounds\": " + std::to_string(figures.empty() ? 0 : figures.front().rounds) +
                      ", \"threads\": " + json_string(threads) + ", \"cases\": [";
    for (size_t i = 0; i < figures.size(); ++i) {
        const CaseFigures& f = figures[i];
        out += (i ? ",\n  " : "\n  ") + std::string("{\"name\": ") + json_string(f.name) +
               ", \"reps\": " + std::to_string(f.reps) + ", \"variants\": {";
        for (size_t v = 0; v < f.variants.size(); ++v) {
            const VariantFigure& vf = f.variants[v];
            std::snprintf(buf, sizeof buf,
                          "%s%s: {\"median_ms\": %.5f, \"ratio\": %.5f, \"ratio_q1\": %.5f, \"ratio_q3\": %.5f, "
                          "\"added_ms\": %.5f, \"times_ms\": [",
                          v ? ", " : "", json_string(vf.name).c_str(), vf.median_ms, vf.ratio, vf.ratio_q1,
                          vf.ratio_q3, vf.added_ms);
            out += buf;
            for (size_t r = 0; r < vf.times_ms.size(); ++r) {
                std::snprintf(buf, sizeof buf, "%s%.5f", r ? ", " : "", vf.times_ms[r]);
                out += buf;
            }
            out += "]}";
        }
        out += "}}";
    }
    return out + "\n]}\n";
}

std::string paired_figures_text(const std::vector<CaseFigures>& figures)
{
    char buf[512];
    std::string out;
    for (const CaseFigures& f : figures) {
        std::snprintf(buf, sizeof buf, "%s (%d rounds of %d frames)\n", f.name.c_str(), f.rounds, f.reps);
        out += buf;
        for (const VariantFigure& vf : f.variants) {
            std::snprintf(buf, sizeof buf, "  %-24s %9.3f ms  ratio %.3f (rounds %.3f-%.3f)  %+.3f ms\n",
                          vf.name.c_str(), vf.median_ms, vf.ratio, vf.ratio_q1, vf.ratio_q3, vf.added_ms);
            out += buf;
        }
    }
    return out;
}
