// Watching one module's calls in the real host for the faults a plug-in
// author must fix: GL state changed outside a drawing-state bracket, a
// bracket left open, a GL error raised.
//
// In: the loader whose before_call / after_call it sets (the GL context of
// the calls current). Out: one line per fault, naming the call and what
// went wrong; each distinct fault once. On_InitGL and On_Exit may leave
// another texture bound: they make and delete the module's textures.
#ifndef TOOLS_PLUGIN_CHECK_MODULE_WATCH_H
#define TOOLS_PLUGIN_CHECK_MODULE_WATCH_H

#include <set>
#include <string>
#include <vector>

#include "gl_state_record.h"
#include "module_loader.h"

class ModuleWatch {
public:
    explicit ModuleWatch(ModuleLoader* loader);
    ~ModuleWatch();
    ModuleWatch(const ModuleWatch&) = delete;
    ModuleWatch& operator=(const ModuleWatch&) = delete;

    // What the calls are about ("horizontal view, drawing pass"), for the lines.
    void set_context(const std::string& context) { context_ = context; }
    void add_fault(const std::string& line);
    const std::vector<std::string>& faults() const { return faults_; }
    int calls_seen() const { return calls_; }

private:
    void before(const LoadedModule& m, const char* call);
    void after(const LoadedModule& m, const char* call, bool balanced);

    ModuleLoader* loader_;
    std::string context_;
    GlStateRecord before_;
    std::vector<std::string> faults_;
    std::set<std::string> seen_;
    int calls_ = 0;
};

#endif
