// Menu items made by the kit, with real GTK widgets: appended in order,
// shown, and activating one handler with each item's own user data.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kit/menu_items.h"

namespace {

std::vector<std::string> activations;
void record_activation(GtkMenuItem* item, char* command)
{
    activations.push_back(std::string(command) + (GTK_IS_CHECK_MENU_ITEM(item) ? " (check)" : ""));
}

TEST(KitMenuItems, PlainAndCheckItemsShareOneHandlerToldApartByUserData)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    static char about[] = "about", show[] = "show";
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    GtkWidget* plain = vemar_kit::append_menu_item(menu, "About", G_CALLBACK(record_activation), about);
    GtkWidget* check = vemar_kit::append_check_menu_item(menu, "Show", G_CALLBACK(record_activation), show);

    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    ASSERT_EQ(g_list_length(children), 2u);
    EXPECT_EQ(children->data, plain);
    EXPECT_EQ(children->next->data, check);
    g_list_free(children);
    for (GtkWidget* item : {plain, check})
        EXPECT_TRUE(gtk_widget_get_visible(item));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(check)))), "Show");

    activations.clear();
    gtk_menu_item_activate(GTK_MENU_ITEM(check));
    gtk_menu_item_activate(GTK_MENU_ITEM(plain));
    EXPECT_EQ(activations, (std::vector<std::string>{"show (check)", "about"}));
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
    g_object_unref(menu);
}

}  // namespace
