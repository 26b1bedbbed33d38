// Resident set size from /proc/self/statm (pages); arena use from glibc.
#include "process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

size_t resident_bytes()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size_pages = 0, resident_pages = 0;
    const int n = std::fscanf(f, "%lu %lu", &size_pages, &resident_pages);
    std::fclose(f);
    return n == 2 ? size_t(resident_pages) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

size_t arena_bytes_in_use() { return mallinfo2().uordblks; }

void pin_mmap_threshold(size_t bytes) { mallopt(M_MMAP_THRESHOLD, int(bytes)); }
