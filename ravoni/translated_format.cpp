// Checks that a translated printf format takes the arguments its message
// identifier takes, before the translation is used to format anything.
#include "translated_format.h"

#include <glib.h>
#include <libintl.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The argument type a conversion letter reads: 'i' integer (c included),
// 'f' floating point, 's' text, 'p' pointer; 0 for anything refused.
char argument_type(char conversion)
{
    if (conversion == '\0')
        return 0;
    if (std::strchr("diouxXc", conversion))
        return 'i';
    if (std::strchr("eEfFgGaA", conversion))
        return 'f';
    if (conversion == 's' || conversion == 'p')
        return conversion;
    return 0;
}

// Writes the argument signature of `format` into `out`, one "<length><type>;"
// per conversion. False for a format this check cannot vouch for.
bool argument_signature(const char* format, std::string* out)
{
    out->clear();
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        p += std::strspn(p, "-+ #0'");
        p += std::strspn(p, "0123456789");
        if (*p == '.') {
            ++p;
            p += std::strspn(p, "0123456789");
        }
        const size_t length = std::strspn(p, "hlLqjzt");
        const char type = argument_type(p[length]);
        if (type == 0)  // '*', '$', %n, an unknown letter or the end of text
            return false;
        out->append(p, length);
        out->push_back(type);
        out->push_back(';');
        p += length;
    }
    return true;
}

// Says once per identifier that its translation is not used.
void report_refused(const char* identifier, const char* translation)
{
    static std::set<const char*> reported;
    if (!reported.insert(identifier).second)
        return;
    gchar* shown_identifier = g_strescape(identifier, NULL);
    gchar* shown_translation = g_strescape(translation, NULL);
    g_printerr("ravoni: the translation \"%s\" of \"%s\" does not take the same arguments; "
               "showing the untranslated text\n",
               shown_translation, shown_identifier);
    g_free(shown_identifier);
    g_free(shown_translation);
}

}  // namespace

bool ravoni_format_conversions_match(const char* identifier, const char* translation)
{
    std::string wanted, offered;
    return argument_signature(identifier, &wanted) && argument_signature(translation, &offered) &&
           wanted == offered;
}

const char* ravoni_translated_format(const char* identifier)
{
    const char* translation = gettext(identifier);
    if (ravoni_format_conversions_match(identifier, translation))
        return translation;
    report_refused(identifier, translation);
    return identifier;
}
