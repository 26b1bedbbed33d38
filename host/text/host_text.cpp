// Lookup in the host's text domain and checked translated formats.
#include "host_text.h"

#include <libintl.h>

#include <cstdarg>
#include <cstring>

const char* host_text(const char* msgid) { return dgettext(VEMAR_TEXT_DOMAIN, msgid); }

void host_text_bind(const std::string& data_dir)
{
    bindtextdomain(VEMAR_TEXT_DOMAIN, (data_dir + "locale").c_str());
    bind_textdomain_codeset(VEMAR_TEXT_DOMAIN, "UTF-8");
}

std::string format_conversions(const char* format)
{
    std::string out;
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        p += std::strspn(p, "0123456789.-+ #'lhzjtLq");
        if (!*p)
            break;
        out += *p++;
    }
    return out;
}

std::string host_format(const char* msgid, ...)
{
    const char* translated = host_text(msgid);
    const char* format = format_conversions(translated) == format_conversions(msgid) ? translated : msgid;
    va_list args;
    va_start(args, msgid);
    gchar* text = g_strdup_vprintf(format, args);
    va_end(args);
    std::string out = text;
    g_free(text);
    return out;
}
