// Reading a module's ELF headers: its completeness and its contract version.
#include "module_file.h"

#include <elf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>

namespace {

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#else
#error "the module file check knows no ELF machine for this processor"
#endif

constexpr gsize kLargestModuleBytes = 512u * 1024 * 1024;
constexpr const char* kVersionPrefix = "VEMAR_CONTRACT_";

struct FileBytes {
    const unsigned char* data;
    size_t size;
    // The region [offset, offset + length) lies inside the file.
    bool holds(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
};

std::string bytes_text(uint64_t n) { return std::to_string(n) + " bytes"; }

bool check_header(const FileBytes& f, const Elf64_Ehdr& h, std::string* why)
{
    if (h.e_ident[EI_CLASS] != ELFCLASS64 || h.e_machine != kMachine) {
        *why = "built for another kind of machine";
        return false;
    }
    if (h.e_type != ET_DYN) {
        *why = "not a shared library";
        return false;
    }
    if (h.e_phentsize != sizeof(Elf64_Phdr) || !f.holds(h.e_phoff, uint64_t(h.e_phnum) * sizeof(Elf64_Phdr))) {
        *why = "truncated or damaged: its program headers lie outside its " + bytes_text(f.size);
        return false;
    }
    if (h.e_shnum != 0 &&
        (h.e_shentsize != sizeof(Elf64_Shdr) || !f.holds(h.e_shoff, uint64_t(h.e_shnum) * sizeof(Elf64_Shdr)))) {
        *why = "truncated: its section headers end past its " + bytes_text(f.size);
        return false;
    }
    return true;
}

bool check_segments(const FileBytes& f, const Elf64_Ehdr& h, std::string* why)
{
    for (int i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, f.data + h.e_phoff + uint64_t(i) * sizeof p, sizeof p);
        if (p.p_type != PT_LOAD && p.p_type != PT_DYNAMIC)
            continue;
        if (!f.holds(p.p_offset, p.p_filesz)) {
            *why = "truncated: a segment ends at byte " + std::to_string(p.p_offset + p.p_filesz) + " of its " +
                   bytes_text(f.size);
            return false;
        }
    }
    return true;
}

// The n of a version definition named VEMAR_CONTRACT_<n> (0 when there is none).
int contract_version(const FileBytes& f, const Elf64_Ehdr& h)
{
    std::vector<Elf64_Shdr> sections(h.e_shnum);
    if (h.e_shnum)
        std::memcpy(sections.data(), f.data + h.e_shoff, h.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type != SHT_GNU_verdef || s.sh_link >= sections.size() || !f.holds(s.sh_offset, s.sh_size))
            continue;
        const Elf64_Shdr& strings = sections[s.sh_link];
        if (!f.holds(strings.sh_offset, strings.sh_size))
            return 0;
        uint64_t at = s.sh_offset;
        for (uint64_t n = 0; n < s.sh_info && f.holds(at, sizeof(Elf64_Verdef)); ++n) {
            Elf64_Verdef def;
            std::memcpy(&def, f.data + at, sizeof def);
            Elf64_Verdaux aux;
            if (def.vd_cnt > 0 && f.holds(at + def.vd_aux, sizeof aux)) {
                std::memcpy(&aux, f.data + at + def.vd_aux, sizeof aux);
                if (aux.vda_name < strings.sh_size) {
                    const char* name = reinterpret_cast<const char*>(f.data + strings.sh_offset + aux.vda_name);
                    const size_t room = strings.sh_size - aux.vda_name;
                    const size_t prefix = std::strlen(kVersionPrefix);
                    if (strnlen(name, room) < room && std::strncmp(name, kVersionPrefix, prefix) == 0)
                        return std::atoi(name + prefix);
                }
            }
            if (def.vd_next == 0)
                break;
            at += def.vd_next;
        }
    }
    return 0;
}

}  // namespace

bool check_module_file(const std::string& path, ModuleFileFacts* facts, std::string* why)
{
    GStatBuf st;
    if (g_stat(path.c_str(), &st) == 0 && gsize(st.st_size) > kLargestModuleBytes) {
        *why = "larger than any module (" + bytes_text(uint64_t(st.st_size)) + ")";
        return false;
    }
    gchar* contents = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &size, &error)) {
        *why = std::string("unreadable (") + error->message + ")";
        g_error_free(error);
        return false;
    }
    const FileBytes f{reinterpret_cast<const unsigned char*>(contents), size};
    bool ok = false;
    Elf64_Ehdr h;
    if (size < sizeof h || std::memcmp(contents, ELFMAG, SELFMAG) != 0)
        *why = size == 0 ? "an empty file" : "not a shared library (no ELF header)";
    else {
        std::memcpy(&h, contents, sizeof h);
        ok = check_header(f, h, why) && check_segments(f, h, why);
        if (ok)
            facts->contract_version = contract_version(f, h);
    }
    g_free(contents);
    return ok;
}
