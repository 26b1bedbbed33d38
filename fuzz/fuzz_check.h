// Checks for the fuzz targets: a failed property prints what was wrong and
// the input value that caused it, then aborts, which libFuzzer reports as a
// crash and saves the input for.
#ifndef FUZZ_FUZZ_CHECK_H
#define FUZZ_FUZZ_CHECK_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define FUZZ_CHECK(cond, ...)                                                  \
    do {                                                                       \
        if (!(cond)) {                                                         \
            std::fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__,      \
                         __LINE__, #cond);                                     \
            std::fprintf(stderr, __VA_ARGS__);                                 \
            std::fputc('\n', stderr);                                          \
            std::abort();                                                      \
        }                                                                      \
    } while (0)

// The input read as consecutive native doubles (a short tail is padded with
// zero bytes), so that every bit pattern, NaNs and infinities included, is
// reachable.
inline std::vector<double> fuzz_doubles(const uint8_t* data, size_t size)
{
    std::vector<double> out((size + sizeof(double) - 1) / sizeof(double));
    if (size > 0)
        std::memcpy(out.data(), data, size);
    return out;
}

// Bitwise equality, so that NaN payloads and the sign of zero count.
inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

#endif
