// ravoni.so from outside, through the dynamic loader: it exports exactly its
// two entry points (versioned with the contract version) and nothing else, and Init_Class / Delete_Class
// create and release the one object without running any of its operations.
//
// This program replaces the global operator new and delete (and exports
// them, so the module's calls land here too) to see what the entry points
// allocate and release.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "recording_host.h"
#include "test_plugin.h"
#include "vemar_plugin.h"

namespace {

struct release {
    void* ptr;
    size_t size;  // 0 when the unsized form was called
};

bool g_watching = false;
std::vector<std::pair<void*, size_t>> g_allocations;
std::vector<release> g_releases;

void note_release(void* p, size_t size)
{
    if (g_watching && p != nullptr) {
        g_watching = false;  // push_back may itself allocate
        g_releases.push_back({p, size});
        g_watching = true;
    }
}

}  // namespace

// GCC takes the malloc/free pairing inside replacement operators for a
// mismatch; here it is the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    if (g_watching) {
        g_watching = false;
        g_allocations.emplace_back(p, size);
        g_watching = true;
    }
    return p;
}

void operator delete(void* p) noexcept
{
    note_release(p, 0);
    std::free(p);
}

void operator delete(void* p, size_t size) noexcept
{
    note_release(p, size);
    std::free(p);
}

#pragma GCC diagnostic pop

namespace {

struct module_symbol {
    char type;
    std::string name;
};

std::vector<module_symbol> defined_dynamic_symbols(const char* path)
{
    std::vector<module_symbol> out;
    const std::string command = std::string("nm -D --defined-only '") + path + "'";
    FILE* nm = popen(command.c_str(), "r");
    if (nm == nullptr)
        return out;
    char line[4096];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        char type = 0;
        char name[4096];
        // "address type name", the address missing for absolute symbols.
        if (std::sscanf(line, "%*s %c %4095s", &type, name) == 2 || std::sscanf(line, "%c %4095s", &type, name) == 2)
            out.push_back({type, name});
    }
    EXPECT_EQ(pclose(nm), 0) << command;
    return out;
}

std::string demangled(const std::string& name)
{
    int status = 0;
    char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && d != nullptr ? d : name;
    std::free(d);
    return out;
}

void* module_handle()
{
    static void* handle = dlopen(RAVONI_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class Fn>
Fn entry(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(module_handle(), name));
}

TEST(RavoniModule, ExportsOnlyItsTwoEntryPointsWithTheContractVersion)
{
    const std::vector<module_symbol> symbols = defined_dynamic_symbols(RAVONI_MODULE_PATH);
    std::set<std::string> functions, versions;
    for (const module_symbol& s : symbols)
        (s.type == 'A' ? versions : functions).insert(s.name);  // 'A': a version definition
    const std::string v = "@@VEMAR_CONTRACT_" + std::to_string(VEMAR_CONTRACT_VERSION);
    EXPECT_EQ(functions, (std::set<std::string>{"Delete_Class" + v, "Init_Class" + v}));
    EXPECT_EQ(versions, std::set<std::string>{"VEMAR_CONTRACT_" + std::to_string(VEMAR_CONTRACT_VERSION)});
}

TEST(RavoniModule, HidesItsOwnFunctionsAndGlobals)
{
    ASSERT_NE(module_handle(), nullptr) << dlerror();
    EXPECT_NE(dlsym(module_handle(), "Init_Class"), nullptr);
    EXPECT_NE(dlsym(module_handle(), "Delete_Class"), nullptr);
    for (const module_symbol& s : defined_dynamic_symbols(RAVONI_MODULE_PATH)) {
        const std::string d = demangled(s.name);
        for (const char* own : {"ravoni_", "p_instance", "t_file", "p_ravoni_info", "p_config_show", "callback_",
                                "VemarMoonOfEarth"})
            EXPECT_EQ(d.find(own), std::string::npos) << "visible: " << d;
    }
}

TEST(RavoniModule, InitClassCreatesOneObjectAndDeleteClassReleasesIt)
{
    ASSERT_NE(module_handle(), nullptr) << dlerror();
    auto init = entry<vemar_init_class_fn>("Init_Class");
    auto remove = entry<vemar_delete_class_fn>("Delete_Class");
    ASSERT_NE(init, nullptr);
    ASSERT_NE(remove, nullptr);

    g_allocations.clear();
    g_releases.clear();
    VemarStarBase* object = nullptr;
    g_watching = true;
    init(&object);
    g_watching = false;
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(g_allocations.size(), 1u);
    EXPECT_EQ(g_allocations[0].first, static_cast<void*>(object));
    EXPECT_EQ(g_allocations[0].second, sizeof(VemarStarBase));
    EXPECT_NE(typeid(*object), typeid(VemarStarBase));
    EXPECT_EQ(dynamic_cast<VemarToolBase*>(object), nullptr);  // the Moon is not a tool

    // The host's step between creation and the first call: fill the base
    // members. With nothing else in between, releasing runs no operation:
    // neither the host nor the planets object hears from the plug-in.
    RecordingHost host;
    TestPlugin planets;
    vemar_paths_t paths{"/nonexistent/", nullptr, nullptr};
    object->host = &host;
    object->planets = &planets;
    object->paths = &paths;
    VemarStarBase* const released = object;
    g_watching = true;
    remove(&object);
    g_watching = false;
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(object, released);  // the caller's pointer is not reset
    ASSERT_EQ(g_releases.size(), 1u);
    EXPECT_EQ(g_releases[0].ptr, static_cast<void*>(released));
    if (g_releases[0].size != 0) {
        EXPECT_EQ(g_releases[0].size, sizeof(VemarStarBase));
    }
}

TEST(RavoniModule, DeleteClassOfANullObjectReleasesNothing)
{
    ASSERT_NE(module_handle(), nullptr) << dlerror();
    auto remove = entry<vemar_delete_class_fn>("Delete_Class");
    ASSERT_NE(remove, nullptr);
    g_releases.clear();
    VemarStarBase* object = nullptr;
    g_watching = true;
    remove(&object);
    g_watching = false;
    EXPECT_TRUE(g_releases.empty());
    EXPECT_EQ(object, nullptr);
}

}  // namespace
