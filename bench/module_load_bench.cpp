// What checking a module file before loading it costs: the ELF header
// check of ravoni.so alone, and a whole load of it (the check, GModule,
// Init_Class, the base members) with its unload, for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "host_services.h"
#include "module_file.h"
#include "module_loader.h"
#include "planets.h"

namespace {

const std::string k_ravoni = std::string(VEMAR_BUILD_PLUGIN_DIR) + "/ravoni.so";

void BM_CheckModuleFile(benchmark::State& state)
{
    for (auto _ : state) {
        ModuleFileFacts facts;
        std::string why;
        benchmark::DoNotOptimize(check_module_file(k_ravoni, &facts, &why));
    }
}
BENCHMARK(BM_CheckModuleFile)->Unit(benchmark::kMicrosecond);

void BM_LoadAndUnloadModule(benchmark::State& state)
{
    HostServices host;
    HostPlanets planets;
    vemar_paths_t paths{"/data/", "/plugins/", "/config/"};
    ModuleLoader loader(&host, &planets, &paths);
    loader.make_menu = [](const std::string&) { return static_cast<GtkWidget*>(nullptr); };
    for (auto _ : state) {
        if (!loader.load_file(k_ravoni))
            state.SkipWithError("ravoni.so did not load");
        loader.unload();
    }
}
BENCHMARK(BM_LoadAndUnloadModule)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
