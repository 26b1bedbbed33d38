// Fuzz target: the landscape's stored setting text.
//
// The settings store hands the module at most 255 bytes and a terminating
// zero; the module reads a decimal long from it. For every such text the
// parse must finish without undefined behaviour and agree with the C
// library's well-defined strtol: leading blanks skipped, an optional sign,
// no number (false, the output untouched) when no digits follow, LONG_MAX
// or LONG_MIN when out of range.
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "landscapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // What Config_Get can copy into the module's 256-byte buffer.
    std::string text(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
    text = text.c_str();  // stops at the first zero byte, as the module sees it
    long got = 12345;
    const bool parsed = landscapes_parse_setting(text.c_str(), &got);
    char* end = nullptr;
    const long want = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        FUZZ_CHECK(!parsed && got == 12345, "\"%s\": no number, yet parsed %ld", text.c_str(), got);
    } else {
        FUZZ_CHECK(parsed && got == want, "\"%s\": parsed %d %ld, the number in it is %ld", text.c_str(), parsed,
                   got, want);
    }
    return 0;
}
