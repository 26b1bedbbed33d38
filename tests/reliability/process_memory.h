// The process's memory, for checks that a long run does not grow: the
// resident set from /proc/self/statm, and the bytes that malloc's arenas
// hold in use (small blocks; blocks at or above the mmap threshold live in
// their own mappings and are not counted there).
#ifndef TESTS_RELIABILITY_PROCESS_MEMORY_H
#define TESTS_RELIABILITY_PROCESS_MEMORY_H

#include <cstddef>

// Resident set size in bytes; 0 when /proc/self/statm cannot be read.
size_t resident_bytes();

// Bytes in use in malloc's arenas.
size_t arena_bytes_in_use();

// Fixes malloc's mmap threshold (which otherwise moves after frees), so
// that every block of at least `bytes` is mapped on its own.
void pin_mmap_threshold(size_t bytes);

#endif
