// The process's resident memory, from /proc/self/statm, for checks that a
// long run does not grow.
#ifndef TESTS_RELIABILITY_RESIDENT_MEMORY_H
#define TESTS_RELIABILITY_RESIDENT_MEMORY_H

#include <cstddef>

// Resident set size in bytes; 0 when /proc/self/statm cannot be read.
size_t resident_bytes();

#endif
