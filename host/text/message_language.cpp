// The English catalogues for the C locale.
#include "message_language.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

bool is_plain_c(const char* locale) { return std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0; }

bool is_c_utf8(const char* locale)
{
    return std::strcmp(locale, "C.UTF-8") == 0 || std::strcmp(locale, "C.utf8") == 0;
}

}  // namespace

bool prefer_english_catalogues()
{
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages)
        return false;
    const char* language = std::getenv("LANGUAGE");
    const bool no_language = !language || !*language || std::strcmp(language, "C") == 0;
    if (is_plain_c(messages)) {
        // C reads no catalogue at all and ignores LANGUAGE: the user has
        // English, whatever LANGUAGE says.
        if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
            return false;
    } else if (!is_c_utf8(messages) || !no_language) {
        return false;
    }
    setenv("LANGUAGE", "en", 1);
    return true;
}
