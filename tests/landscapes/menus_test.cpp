// The menu items under real GTK: where they go, their labels, and what
// activating them does (the About box, the check item).
#include <cstring>

#include "landscapes_fixture.h"
#include "message_dialogs.h"

namespace {

const char k_about_label[] = "About Tool PlugIn - Landscapes";
const char k_about_text[] = "Tool PlugIn For Vemar - Paints a landscape around the horizon in the horizontal view";

TEST_F(LandscapesTest, InitRegistersTheUICallbackWithThePluginMenu)
{
    make_window();
    object->On_Init();
    EXPECT_EQ(host.calls, std::vector<std::string>{"Register_Init_UI(0)"});
    ASSERT_EQ(host.init_ui.size(), 1u);
    EXPECT_EQ(host.init_ui[0].first, &callback_init_ui);
    EXPECT_EQ(host.init_ui[0].second, static_cast<void*>(plugin_menu));
}

TEST_F(LandscapesTest, UISetUpAddsAboutToPluginMenuAndCheckItemToDisplayMenu)
{
    make_window();
    gtk_menu_shell_append(GTK_MENU_SHELL(display_menu), gtk_menu_item_new_with_label("Stars"));
    init_ui();

    EXPECT_EQ(menu_labels(plugin_menu), std::vector<std::string>{k_about_label});
    EXPECT_EQ(menu_labels(display_menu), (std::vector<std::string>{"Stars", "Landscapes"}));
    GtkWidget* about = menu_child(plugin_menu, 0);
    EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(about));
    EXPECT_TRUE(gtk_widget_get_visible(about));
    GtkWidget* check = menu_child(display_menu, 1);
    EXPECT_EQ(check, landscapes_show_item);
    EXPECT_TRUE(GTK_IS_CHECK_MENU_ITEM(check));
    EXPECT_TRUE(gtk_widget_get_visible(check));
}

TEST_F(LandscapesTest, PopUpMenuGetsAFreshAboutItemEachTime)
{
    GtkWidget* popup = gtk_menu_new();
    g_object_ref_sink(popup);
    gtk_menu_shell_append(GTK_MENU_SHELL(popup), gtk_menu_item_new_with_label("Info..."));
    tool->Add_PopUp_Menu(3, popup);
    tool->Add_PopUp_Menu(3, popup);
    EXPECT_EQ(menu_labels(popup), (std::vector<std::string>{"Info...", k_about_label, k_about_label}));
    EXPECT_TRUE(gtk_widget_get_visible(menu_child(popup, 1)));
    EXPECT_NE(menu_child(popup, 1), menu_child(popup, 2));
    EXPECT_TRUE(host.calls.empty());
    g_object_unref(popup);
}

// The About item of the plug-in's menu (0) and of a pop-up menu (1).
class AboutBoxTest : public LandscapesTest, public ::testing::WithParamInterface<int> {};

TEST_P(AboutBoxTest, ShowsTheTextOverTheMainWindowWithOneOKButton)
{
    init_ui();
    GtkWidget* popup = gtk_menu_new();
    g_object_ref_sink(popup);
    tool->Add_PopUp_Menu(0, popup);
    GtkWidget* item = GetParam() == 0 ? menu_child(plugin_menu, 0) : menu_child(popup, 0);
    host.calls.clear();
    textdomain("ravoni");  // another module's domain is current

    std::vector<SeenDialog> seen = activate_and_close_dialogs(GTK_MENU_ITEM(item));

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, k_about_text);
    EXPECT_EQ(seen[0].title, "Landscapes");
    EXPECT_EQ(seen[0].transient_for, GTK_WINDOW(main_window));
    EXPECT_EQ(seen[0].type, GTK_MESSAGE_INFO);
    EXPECT_TRUE(seen[0].modal);
    EXPECT_TRUE(seen[0].destroy_with_parent);
    EXPECT_EQ(seen[0].responses, std::vector<int>{GTK_RESPONSE_OK});
    EXPECT_EQ(open_message_dialogs(), 0);  // destroyed once answered
    EXPECT_STREQ(textdomain(nullptr), "landscapes");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(landscapes_show);
    g_object_unref(popup);
}

INSTANTIATE_TEST_SUITE_P(Items, AboutBoxTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "PluginMenu" : "PopUpMenu");
                         });

// The handler knows its commands by address: the same texts elsewhere in
// memory do nothing but make the domain current.
TEST_F(LandscapesTest, CommandsAreToldApartByIdentityNotByText)
{
    init_ui();
    host.calls.clear();
    for (const char* text : {"About", "landscapes_show"}) {
        SCOPED_TRACE(text);
        char* copy = g_strdup(text);
        GtkWidget* item = gtk_menu_item_new_with_label("copy");
        g_object_ref_sink(item);
        g_signal_connect(item, "activate", G_CALLBACK(VemarToolLandscapes_callback_menu), copy);
        textdomain("ravoni");
        EXPECT_TRUE(activate_and_close_dialogs(GTK_MENU_ITEM(item)).empty());
        EXPECT_STREQ(textdomain(nullptr), "landscapes");
        g_object_unref(item);
        g_free(copy);
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(landscapes_show);
}

}  // namespace
