// Puts back the process's text domain when it goes out of scope: a module's
// gettext_set changes it for everybody, and the host's own texts and the
// next module must not find it changed.
#ifndef HOST_MODULES_TEXT_DOMAIN_SCOPE_H
#define HOST_MODULES_TEXT_DOMAIN_SCOPE_H

#include <libintl.h>

#include <string>

class TextDomainScope {
public:
    TextDomainScope() : saved_(current()) {}
    ~TextDomainScope()
    {
        if (!saved_.empty())
            textdomain(saved_.c_str());
    }

private:
    static std::string current()
    {
        const char* d = textdomain(nullptr);
        return d ? d : "";
    }
    std::string saved_;
};

#endif
