// Input handlers: they change the session and refresh the window.
#include "window_input.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "program_session.h"
#include "window.h"

namespace {

constexpr double kZoomStep = 1.15;

// A pop-up menu lives until its selection is done (an item activated, or the
// menu dismissed), then goes once GTK has finished with it.
gboolean release_popup_menu(gpointer menu)
{
    gtk_widget_destroy(GTK_WIDGET(menu));
    g_object_unref(menu);
    return FALSE;
}

void on_popup_selection_done(GtkMenuShell* menu, gpointer)
{
    g_idle_add(release_popup_menu, menu);
}

void show_popup_menu(GtkWidget* menu, GdkEventButton* event)
{
    g_object_ref_sink(menu);
    g_signal_connect(menu, "selection-done", G_CALLBACK(on_popup_selection_done), nullptr);
    gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, event->button, event->time);
    // A menu that cannot take the pointer (another program holds it) is
    // not shown and never reports a selection: it goes at once.
    if (!gtk_widget_get_visible(menu))
        release_popup_menu(menu);
}

gboolean on_button_press(GtkWidget* area, GdkEventButton* event, gpointer data)
{
    MainWindow* w = static_cast<MainWindow*>(data);
    gtk_widget_grab_focus(area);
    if (event->button == 1) {
        w->dragging = true;
        w->drag_x = event->x;
        w->drag_y = event->y;
    } else if (event->button == 3 && !w->closed) {
        GtkWidget* menu = nullptr;
        if (main_window_gl_begin(w)) {
            menu = session_popup_menu(*w->session, event->x, event->y);
            main_window_gl_end(w);
        }
        if (menu)
            show_popup_menu(menu, event);
    }
    return TRUE;
}

gboolean on_button_release(GtkWidget*, GdkEventButton* event, gpointer data)
{
    if (event->button == 1)
        static_cast<MainWindow*>(data)->dragging = false;
    return TRUE;
}

gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    MainWindow* w = static_cast<MainWindow*>(data);
    if (!w->dragging)
        return FALSE;
    session_drag(*w->session, event->x - w->drag_x, event->y - w->drag_y);
    w->drag_x = event->x;
    w->drag_y = event->y;
    main_window_refresh(w);
    return TRUE;
}

gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    MainWindow* w = static_cast<MainWindow*>(data);
    if (event->direction == GDK_SCROLL_UP)
        session_zoom(*w->session, 1.0 / kZoomStep);
    else if (event->direction == GDK_SCROLL_DOWN)
        session_zoom(*w->session, kZoomStep);
    main_window_refresh(w);
    return TRUE;
}

// Returns false for keys the window does not use.
bool apply_key(ProgramSession& s, guint key)
{
    const double step_px = 20.0;
    switch (key) {
    case GDK_Left: session_drag(s, step_px, 0.0); break;
    case GDK_Right: session_drag(s, -step_px, 0.0); break;
    case GDK_Up: session_drag(s, 0.0, step_px); break;
    case GDK_Down: session_drag(s, 0.0, -step_px); break;
    case GDK_plus: case GDK_equal: case GDK_KP_Add: case GDK_Page_Up: session_zoom(s, 1.0 / kZoomStep); break;
    case GDK_minus: case GDK_KP_Subtract: case GDK_Page_Down: session_zoom(s, kZoomStep); break;
    case GDK_1: session_set_mode(s, VIEW_SOLAR_SYSTEM); break;
    case GDK_2: session_set_mode(s, VIEW_HORIZONTAL); break;
    case GDK_3: session_set_mode(s, VIEW_EQUATORIAL); break;
    case GDK_g: s.sky.grid = !s.sky.grid; break;
    case GDK_c: s.sky.cardinal_points = !s.sky.cardinal_points; break;
    case GDK_m: session_look_at_moon(s); break;
    case GDK_n: session_real_time(s); break;
    case GDK_space: case GDK_k: session_set_paused(s, !s.clock.paused()); break;
    case GDK_l: session_set_rate(s, rate_faster(s.clock.rate())); break;
    case GDK_j: session_set_rate(s, rate_slower(s.clock.rate())); break;
    case GDK_bracketleft: session_set_time(s, s.services.current_time.julian_day - 1.0 / 24.0); break;
    case GDK_bracketright: session_set_time(s, s.services.current_time.julian_day + 1.0 / 24.0); break;
    case GDK_braceleft: session_set_time(s, s.services.current_time.julian_day - 1.0); break;
    case GDK_braceright: session_set_time(s, s.services.current_time.julian_day + 1.0); break;
    default: return false;
    }
    return true;
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data)
{
    MainWindow* w = static_cast<MainWindow*>(data);
    if (w->closed || !apply_key(*w->session, event->keyval))
        return FALSE;
    main_window_refresh(w);
    return TRUE;
}

}  // namespace

void window_connect_input(MainWindow* w)
{
    GtkWidget* area = w->gl_area;
    GTK_WIDGET_SET_FLAGS(area, GTK_CAN_FOCUS);
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(area, "button-press-event", G_CALLBACK(on_button_press), w);
    g_signal_connect(area, "button-release-event", G_CALLBACK(on_button_release), w);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(on_motion), w);
    g_signal_connect(area, "scroll-event", G_CALLBACK(on_scroll), w);
    g_signal_connect(area, "key-press-event", G_CALLBACK(on_key), w);
}
