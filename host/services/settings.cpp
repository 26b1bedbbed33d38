// The settings store on a GKeyFile; writes change only this run's keys.
#include "settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <glib/gstdio.h>

#include "settings_file.h"

namespace {

std::string default_dir()
{
    gchar* dir = g_build_filename(g_get_user_config_dir(), "vemar", nullptr);
    std::string result = dir;
    g_free(dir);
    return result;
}

// The key names GKeyFile accepts as plain keys.
bool valid_key(const std::string& key)
{
    if (key.empty() || key.front() == ' ' || key.back() == ' ' || !g_utf8_validate(key.c_str(), -1, nullptr))
        return false;
    return key.find_first_of("=[]\n\r") == std::string::npos && key.find('\0') == std::string::npos;
}

// A key as it can be shown on one console line.
std::string shown(const std::string& key)
{
    gchar* escaped = g_strescape(key.c_str(), nullptr);
    std::string result = std::string("\"") + escaped + "\"";
    g_free(escaped);
    return result;
}

// At most `max_bytes` of `text` for one console line: control bytes and
// bytes that are not UTF-8 escaped, a long text cut in its middle.
std::string excerpt(const std::string& text, size_t max_bytes = 120)
{
    std::string cut = text;
    if (cut.size() > max_bytes)
        cut = text.substr(0, max_bytes * 2 / 3) + " ... " + text.substr(text.size() - max_bytes / 3);
    std::string out;
    const char* p = cut.c_str();
    const char* end = p + cut.size();
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(*p));
            out += hex;
            ++p;
        } else {
            const char* next = g_utf8_next_char(p);
            out.append(p, next);
            p = next;
        }
    }
    return out;
}

constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

std::string number_text(double v)
{
    char text[32];
    g_ascii_formatd(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

HostSettings::HostSettings(const std::string& dir) : keys_(g_key_file_new()), dir_(dir.empty() ? default_dir() : dir)
{
    gchar* path = g_build_filename(dir_.c_str(), FILE_NAME, nullptr);
    path_ = path;
    g_free(path);
    load();
}

HostSettings::~HostSettings()
{
    g_key_file_free(keys_);
}

void HostSettings::load()
{
    // GKeyFile calls a folder or a device in its place a parse error; it is
    // not ours to move aside.
    if (g_file_test(path_.c_str(), G_FILE_TEST_EXISTS) && !g_file_test(path_.c_str(), G_FILE_TEST_IS_REGULAR)) {
        writable_ = false;
        report("cannot read settings file " + path_ +
               " (not a regular file); using defaults, and changes are kept for this session only");
        return;
    }
    gchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path_.c_str(), &data, &length, &error)) {
        const bool no_file =
            error->domain == G_FILE_ERROR && (error->code == G_FILE_ERROR_NOENT || error->code == G_FILE_ERROR_NOTDIR);
        if (!no_file) {  // no file: a first start
            writable_ = false;
            report("cannot read settings file " + path_ + " (" + excerpt(error->message) +
                   "); using defaults, and changes are kept for this session only");
        }
        g_error_free(error);
        return;
    }
    // Editors may start a UTF-8 file with a byte-order mark; GKeyFile
    // would call that line corrupt.
    const gsize skip = length >= 3 && std::memcmp(data, BYTE_ORDER_MARK, 3) == 0 ? 3 : 0;
    if (!g_key_file_load_from_data(keys_, data + skip, length - skip, G_KEY_FILE_KEEP_COMMENTS, &error)) {
        keep_corrupt_file_aside(excerpt(error->message).c_str());
        g_error_free(error);
        g_key_file_free(keys_);
        keys_ = g_key_file_new();
    }
    g_free(data);
}

void HostSettings::keep_corrupt_file_aside(const char* why)
{
    std::string aside = path_ + ".corrupt";
    for (int n = 1; g_file_test(aside.c_str(), G_FILE_TEST_EXISTS) && n < 1000; ++n)
        aside = path_ + ".corrupt." + std::to_string(n);
    if (g_rename(path_.c_str(), aside.c_str()) == 0) {
        report("settings file " + path_ + " is corrupt (" + why + "); kept as " + aside + ", using defaults");
        return;
    }
    writable_ = false;
    report("settings file " + path_ + " is corrupt (" + why + ") and could not be kept aside (" +
           std::strerror(errno) + "); using defaults, and changes are kept for this session only");
}

bool HostSettings::get(const std::string& key, std::string* value)
{
    if (!valid_key(key) || !g_key_file_has_key(keys_, GROUP, key.c_str(), nullptr))
        return false;
    GError* error = nullptr;
    gchar* text = g_key_file_get_string(keys_, GROUP, key.c_str(), &error);
    if (!text) {
        report("settings key \"" + key + "\" has an unreadable value (" + excerpt(error->message) + "); ignored");
        g_error_free(error);
        return false;
    }
    *value = text;
    g_free(text);
    return true;
}

bool HostSettings::set(const std::string& key, const std::string& value)
{
    if (!valid_key(key)) {
        report("refusing settings key " + shown(key) + ": not a valid key name");
        return false;
    }
    if (value.find('\0') != std::string::npos || !g_utf8_validate(value.c_str(), -1, nullptr)) {
        report("refusing the value for settings key " + shown(key) + ": not UTF-8 text");
        return false;
    }
    gchar* stored = g_key_file_get_string(keys_, GROUP, key.c_str(), nullptr);
    const bool unchanged = stored && pending_.count(key) == 0 && value == stored;
    g_free(stored);
    if (unchanged)
        return true;  // nothing changed: the file stays as it is
    g_key_file_set_string(keys_, GROUP, key.c_str(), value.c_str());
    pending_[key] = value;
    return save();
}

bool HostSettings::save()
{
    if (!writable_)
        return false;
    std::string error;
    bool ok = g_mkdir_with_parents(dir_.c_str(), 0700) == 0;
    if (!ok)
        error = std::strerror(errno);
    else
        ok = write_settings_file(path_, GROUP, pending_, &error);
    if (ok) {
        pending_.clear();
    } else if (!write_failure_reported_) {
        write_failure_reported_ = true;
        report("cannot save settings to " + path_ + " (" + excerpt(error) + "); changes are kept for this session only");
    }
    return ok;
}

double HostSettings::get_number(const std::string& key, double fallback, double min, double max)
{
    std::string text;
    if (!get(key, &text))
        return fallback;
    // g_ascii_strtod: the stored form does not depend on the user's locale.
    const char* start = text.c_str();
    char* end = nullptr;
    const double v = g_ascii_strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || *end != '\0' || !std::isfinite(v) || v < min || v > max) {
        report("settings key \"" + key + "\" holds \"" + excerpt(text) + "\", not a number from " + number_text(min) + " to " +
               number_text(max) + "; using " + number_text(fallback));
        return fallback;
    }
    return v;
}

bool HostSettings::get_switch(const std::string& key, bool fallback)
{
    std::string text;
    if (!get(key, &text))
        return fallback;
    if (text == "1" || text == "0")
        return text == "1";
    report("settings key \"" + key + "\" holds \"" + text + "\", not 1 (on) or 0 (off); using " +
           (fallback ? "1" : "0"));
    return fallback;
}

void HostSettings::report(const std::string& message)
{
    reports_.push_back(message);
    g_printerr("vemar: %s\n", message.c_str());
}
