// Both modules' objects linked into one program (without their entry
// points, which share their C names): each module keeps its own globals,
// registers its own UI-init callback and loads its textures into its own
// path buffer from its own host.
#include <gtest/gtest.h>

#include <string>

#include "gl_context.h"
#include "recording_host.h"
// Both modules have a computation.h: each header by its module's folder.
#include "landscapes/computation.h"
#include "landscapes/landscapes.h"
#include "ravoni/ravoni.h"

namespace {

TEST(ModulesTogether, EachModuleKeepsItsOwnGlobals)
{
    TestGLContext context;
    ASSERT_TRUE(context.ok());
    RecordingHost moon_host, land_host;
    vemar_paths_t moon_paths{"/moon-data/", "", ""}, land_paths{"/land-data/", "", ""};

    VemarMoonOfEarth moon;
    ravoni::p_instance = &moon;
    VemarToolLandscapes land;
    landscapes::p_instance = &land;
    VemarStarBase* objects[2] = {&moon, &land};
    VemarHost* hosts[2] = {&moon_host, &land_host};
    vemar_paths_t* paths[2] = {&moon_paths, &land_paths};
    for (int i = 0; i < 2; ++i) {
        objects[i]->plugin_menu = nullptr;
        objects[i]->planets = nullptr;
        objects[i]->host = hosts[i];
        objects[i]->paths = paths[i];
        objects[i]->On_Init();
        objects[i]->On_InitGL();
    }

    ASSERT_EQ(moon_host.init_ui.size(), 1u);
    ASSERT_EQ(land_host.init_ui.size(), 1u);
    EXPECT_EQ(moon_host.init_ui[0].first, &ravoni::callback_init_ui);
    EXPECT_EQ(land_host.init_ui[0].first, &landscapes::callback_init_ui);
    EXPECT_NE(static_cast<void*>(ravoni::t_file), static_cast<void*>(landscapes::t_file));
    EXPECT_STREQ(ravoni::t_file, "/moon-data/data/moon.png");
    EXPECT_STREQ(landscapes::t_file, "/land-data/data/greenlake1.png");
    EXPECT_EQ(moon_host.calls_named("Load_Image"), std::vector<std::string>{"Load_Image(/moon-data/data/moon.png)"});
    EXPECT_EQ(land_host.calls_named("Load_Image"),
              (std::vector<std::string>{"Load_Image(/land-data/data/greenlake0.png)",
                                        "Load_Image(/land-data/data/greenlake1.png)"}));
    EXPECT_TRUE(ravoni::p_config_show);
    EXPECT_FALSE(landscapes::landscapes_show);
}

}  // namespace
