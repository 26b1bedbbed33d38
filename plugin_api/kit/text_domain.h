// A module's text domain, switched to before it looks up its texts.
//
// In: the domain's name and the host's data_dir (ending with '/'). The
// domain is bound to <data_dir>locale with UTF-8 output and made the current
// domain; it stays current afterwards (the host and the other module set
// their own before they translate), so there is nothing to restore.
// See docs/plugin-guide.md.
#ifndef VEMAR_KIT_TEXT_DOMAIN_H
#define VEMAR_KIT_TEXT_DOMAIN_H

namespace vemar_kit {

void use_text_domain(const char* domain, const char* data_dir);

}  // namespace vemar_kit

#endif
