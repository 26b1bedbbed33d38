// The Moon object: On_Init's registration and defaults, the information
// record, the names without a catalogue, and the fixed answers.
#include <gtest/gtest.h>

#include <clocale>

#include "moon_harness.h"
#include "recording_host.h"

namespace {

TEST(MoonObject, OnInitRegistersTheUiCallbackFirstThenRestoresEveryDefaultButTheTexture)
{
    RecordingHost host;
    GtkWidget* const plugin_menu = reinterpret_cast<GtkWidget*>(0x1234);
    MoonHarness harness(&host, VEMAR_TEST_DATA_DIR, plugin_menu);
    p_ravoni_info = ravoni_info_t{0x123456, 1.0, 2.0, 3.0, 4.0, 77};
    bool shown_at_registration = true;
    host.on_register_init_ui = [&](vemar_init_ui_callback, void*) { shown_at_registration = p_config_show; };

    for (int round = 0; round < 2; ++round) {
        p_config_show = false;
        harness.moon->On_Init();
        EXPECT_FALSE(shown_at_registration);
        EXPECT_EQ(p_ravoni_info.colour, 0xFFFFFF);
        EXPECT_EQ(p_ravoni_info.diameter, 3476.0);
        EXPECT_EQ(p_ravoni_info.info_value, 0.0);
        EXPECT_EQ(p_ravoni_info.rotation_period, 27.321622);
        EXPECT_EQ(p_ravoni_info.equator_angle, 0.0);
        EXPECT_EQ(p_ravoni_info.texture, 77u);
        EXPECT_TRUE(p_config_show);
        p_ravoni_info.diameter = 1.0;
    }
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "Register_Init_UI(0)");
    EXPECT_EQ(host.init_ui[0].first, &callback_init_ui);
    EXPECT_EQ(host.init_ui[0].second, plugin_menu);
    p_ravoni_info.texture = 0;
}

TEST(MoonObject, InfoRecordCarriesTheSettingsAndLeavesTheMagnitude)
{
    RecordingHost host;
    MoonHarness harness(&host);
    harness.moon->On_Init();
    star_object_info info;
    info.colour = 0;
    info.colour_set = false;
    info.magnitude = -12.5;
    info.magnitude_set = true;
    info.info_value = 9.0;
    info.info_value_set = false;
    my_time t{2451545.0, 0.0};

    harness.moon->Get_Info(&t, 4, &info);
    EXPECT_EQ(info.colour, 0xFFFFFF);
    EXPECT_TRUE(info.colour_set);
    EXPECT_EQ(info.magnitude, -12.5);
    EXPECT_FALSE(info.magnitude_set);
    EXPECT_EQ(info.info_value, 0.0);
    EXPECT_TRUE(info.info_value_set);
}

TEST(MoonObject, NamesWithoutCatalogueAreTheIdentifiers)
{
    setlocale(LC_ALL, "C");
    RecordingHost host;
    MoonHarness harness(&host);
    harness.moon->gettext_set();
    GString* class_name = harness.moon->Get_My_ClassName();
    EXPECT_STREQ(class_name->str, "Ravoni");
    g_string_free(class_name, TRUE);
    for (long index : {0L, 1L, -3L}) {
        GString* name = harness.moon->Get_Object_Name(index);
        EXPECT_STREQ(name->str, "Ravoni: Moon") << index;
        g_string_free(name, TRUE);
    }
}

TEST(MoonObject, FixedAnswers)
{
    RecordingHost host;
    MoonHarness harness(&host);
    EXPECT_EQ(harness.moon->m_index_count(), 1);
    const watching_date_t date = harness.moon->Get_BestWatchingDate(0);
    EXPECT_EQ(date.year | date.month | date.day, 0);
    my_time t{2451545.0, 0.0};
    EXPECT_FALSE(harness.moon->On_PaintSelectionFlag(&t, VIEW_HORIZONTAL, 0, DRAW_FLAG_SELECTED));
    EXPECT_FALSE(harness.moon->On_ShowText(&t, VIEW_HORIZONTAL, 0, nullptr));
    EXPECT_FALSE(harness.moon->On_AddToSetup(nullptr));
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
