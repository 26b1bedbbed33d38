// Resident set size from the second field of /proc/self/statm (pages).
#include "resident_memory.h"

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
