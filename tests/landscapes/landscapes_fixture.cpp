// The landscape test fixture.
#include "landscapes_fixture.h"

namespace {
void capture_print(const gchar* text) { captured_console() += text; }
}  // namespace

std::string& captured_console()
{
    static std::string text;
    return text;
}

void LandscapesTest::SetUp()
{
    captured_console().clear();
    g_set_print_handler(capture_print);
    landscapes_show = false;
    landscapes_show_item = nullptr;
    g_current_landscapes[0] = g_current_landscapes[1] = 0;
    t_file[0] = '\0';
    Init_Class(&object);
    tool = p_instance;
    ASSERT_EQ(object, static_cast<VemarStarBase*>(tool));
    object->host = &host;
    object->paths = &paths;
    object->planets = nullptr;
    object->plugin_menu = nullptr;
}

void LandscapesTest::TearDown()
{
    Delete_Class(&object);
    if (main_window)
        gtk_widget_destroy(main_window);
    g_set_print_handler(nullptr);
}

void LandscapesTest::make_window()
{
    main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* bar = gtk_menu_bar_new();
    gtk_container_add(GTK_CONTAINER(main_window), bar);
    plugin_menu = gtk_menu_new();
    display_menu = gtk_menu_new();
    for (GtkWidget* menu : {plugin_menu, display_menu}) {
        GtkWidget* top = gtk_menu_item_new_with_label("menu");
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    }
    window = window_elements_t{display_menu, GTK_WINDOW(main_window), bar, nullptr};
    host.main_window_info = &window;
    object->plugin_menu = plugin_menu;
}

void LandscapesTest::init_ui()
{
    if (!main_window)
        make_window();
    object->On_Init();
    ASSERT_EQ(host.init_ui.size(), 1u);
    host.init_ui[0].first(&window, host.init_ui[0].second);
}

std::vector<std::string> menu_labels(GtkWidget* menu)
{
    std::vector<std::string> labels;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* c = children; c; c = c->next) {
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(c->data));
        labels.push_back(GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "");
    }
    g_list_free(children);
    return labels;
}

GtkWidget* menu_child(GtkWidget* menu, int index)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* child = static_cast<GtkWidget*>(g_list_nth_data(children, index));
    g_list_free(children);
    return child;
}
