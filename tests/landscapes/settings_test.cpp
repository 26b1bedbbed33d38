// The stored setting: what each stored text turns into at set-up (flag,
// check mark, redraws requested), and what is stored back.
#include "landscapes_fixture.h"

namespace {

// One stored text and what it must lead to. A text named on the console is one that leaves the
// landscape off.
struct StoredCase {
    const char* text;
    bool on;
    bool named_on_console;  // the text is not a number
};

class StoredSettingTest : public LandscapesTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingTest, SetsFlagAndCheckMarkThroughTheItem)
{
    // Has to be stored before init_ui, during which the one Config_Get is expected.
    host.settings["landscapes_show"] = GetParam().text;
    init_ui();
    ASSERT_NE(landscapes_show_item, nullptr);
    EXPECT_EQ(host.count("Config_Get"), 1);
    EXPECT_EQ(host.calls_named("Config_Get").at(0), "Config_Get(landscapes_show)");
    EXPECT_EQ(landscapes_show, GetParam().on);
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(landscapes_show_item)), GetParam().on);
    // One redraw for a text that turns the landscape on and none for one that leaves it off, so
    // set-up may not request another by itself.
    EXPECT_EQ(host.count("Request_Redraw"), GetParam().on ? 1 : 0);
    const std::string message = std::string("landscapes: the stored landscapes_show \"") + GetParam().text +
                                "\" is not a number; the landscape starts off\n";
    // Only a text without a leading number, such as "abc" or "-", is reported. "1abc" counts as on
    // and the empty text as off, both silently.
    EXPECT_EQ(captured_console(), GetParam().named_on_console ? message : "");
}

INSTANTIATE_TEST_SUITE_P(
    StoredTexts, StoredSettingTest,
    ::testing::Values(StoredCase{"1", true, false}, StoredCase{"7", true, false}, StoredCase{"-1", true, false},
                      StoredCase{" 1", true, false}, StoredCase{"1abc", true, false}, StoredCase{"0", false, false},
                      StoredCase{"", false, false}, StoredCase{"abc", false, true}, StoredCase{"-", false, true},
                      // Out of range for a long: still a number that is not zero.
                      StoredCase{"99999999999999999999", true, false},
                      StoredCase{"-99999999999999999999", true, false},
                      StoredCase{"00000000000000000000000", false, false}),
    [](const ::testing::TestParamInfo<StoredCase>& info) {
        // The index keeps the names unique, since all characters but letters and digits become
        // underscores: "-1" and " 1" would both end in _1.
        std::string name = "Case" + std::to_string(info.index) + "_";
        for (const char* c = info.param.text; *c; ++c)
            name += g_ascii_isalnum(*c) ? *c : '_';
        return name;
    });

TEST_F(LandscapesTest, ActivatingTheItemFlipsTheFlagAndAsksForARedraw)
{
    host.settings["landscapes_show"] = "0";
    init_ui();
    // Drops the calls made during set-up, so that the list compared below holds only what the
    // activation caused.
    host.calls.clear();
    gtk_menu_item_activate(GTK_MENU_ITEM(landscapes_show_item));
    EXPECT_TRUE(landscapes_show);
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(landscapes_show_item)));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Request_Redraw()"}));
    // With a null argument textdomain only reports the current domain and does not change it.
    EXPECT_STREQ(textdomain(nullptr), "landscapes");
}

class TwoActivationsTest : public LandscapesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoActivationsTest, RestoreTheFlagThatIsThenStored)
{
    const std::string stored = GetParam();
    host.settings["landscapes_show"] = stored;
    init_ui();
    const bool before = landscapes_show;
    // Set-up with a stored 1 has already asked for a redraw, so the activations are counted from
    // here: the total goes from 0 to 2 for a stored 0 and from 1 to 3 for a stored 1.
    const int redraws = host.count("Request_Redraw");
    gtk_menu_item_activate(GTK_MENU_ITEM(landscapes_show_item));
    gtk_menu_item_activate(GTK_MENU_ITEM(landscapes_show_item));
    EXPECT_EQ(landscapes_show, before);
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(landscapes_show_item)), before);
    EXPECT_EQ(host.count("Request_Redraw"), redraws + 2);
    host.calls.clear();
    landscapes_config_save();
    // Two flips give the flag back, and the parameters are the very texts that saving writes, so
    // the written text must equal the stored one.
    EXPECT_EQ(host.calls, std::vector<std::string>{"Config_Set(landscapes_show, " + stored + ")"});
}

INSTANTIATE_TEST_SUITE_P(StoredOffAndOn, TwoActivationsTest, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Stored") + info.param;
                         });

}  // namespace
