// Timing several variants of the same work interleaved, round after round,
// in one process, so that whatever else the machine does falls on all of
// them alike, and comparing them by the ratio of their medians.
//
// A case is a list of variants (the first is the one the others are
// compared with); each variant says how to prepare for it, how to do one
// unit of its work (a frame, waited for) and how to undo the preparation.
// Every round times each variant of every case once, as the mean of
// `reps` units (chosen per case so that a timing lasts a few milliseconds),
// the variants' order turned by one each round; the first rounds warm up
// and are not kept. Times in milliseconds.
#ifndef BENCH_PAIRED_ROUNDS_H
#define BENCH_PAIRED_ROUNDS_H

#include <functional>
#include <string>
#include <vector>

struct PairedVariant {
    std::string name;
    std::function<void()> enter, unit, leave;  // enter and leave may be empty
};

struct PairedCase {
    std::string name;
    std::vector<PairedVariant> variants;
};

// What a case's rounds showed for one variant against the first.
struct VariantFigure {
    std::string name;
    double median_ms = 0.0;
    double ratio = 1.0;                  // of the medians: this variant over the first
    double ratio_q1 = 1.0, ratio_q3 = 1.0;  // quartiles of the rounds' own ratios
    double added_ms = 0.0;               // median of the rounds' differences from the first
    std::vector<double> times_ms;        // each round's timing, in the rounds' order
};

struct CaseFigures {
    std::string name;
    int reps = 1, rounds = 0;
    std::vector<VariantFigure> variants;
};

struct PairedSettings {
    int rounds = 100;
    int warm_up_rounds = 5;
    double timing_ms = 5.0;  // the least a variant's timing of a round lasts
};

std::vector<CaseFigures> run_paired_rounds(std::vector<PairedCase>& cases, const PairedSettings& settings);

// The figures as JSON: {"rounds": n, "threads": "...", "cases": [...]}, each
// variant's rounds' timings with them, so that runs can be pooled.
std::string paired_figures_json(const std::vector<CaseFigures>& figures, const std::string& threads);

// The same as a plain table, one line a variant.
std::string paired_figures_text(const std::vector<CaseFigures>& figures);

#endif
