// Records and enumerations that cross the host/plug-in boundary.
//
// Plug-ins read only the members named in the comments; the rest belong to
// the host. Member order and widths are part of the binary contract and are
// pinned by static_asserts here and by the layout tests.
// See docs/plugin-guide.md.
#ifndef VEMAR_TYPES_H
#define VEMAR_TYPES_H

#include <cstddef>
#include <cstdint>

#include <gtk/gtk.h>

// The host's time record. Plug-ins read julian_day only and otherwise pass
// the record on unchanged.
struct my_time {
    double julian_day;        // Julian day of the instant (UT, no scale conversion)
    double utc_offset_hours;  // host's own: local time offset for display
};

// Filled by Get_Info; owned by the caller.
struct star_object_info {
    int32_t colour;        // 0xRRGGBB
    bool colour_set;
    double magnitude;      // apparent magnitude
    bool magnitude_set;
    double info_value;     // a further value of the object
    bool info_value_set;
};

// Best date to watch an object, returned by value; all zero means none.
struct watching_date_t {
    int32_t year;
    int32_t month;
    int32_t day;
};

// The host's record of main-window widgets, handed to UI-init callbacks and
// reached through the host's main_window_info. Plug-ins read display_menu
// (a menu shell) and main_window (the second member, the top-level window
// that dialogs are made transient for).
struct window_elements_t {
    GtkWidget* display_menu;  // menu shell where tools add display switches
    GtkWindow* main_window;   // top-level window, parent of dialogs
    GtkWidget* menu_bar;      // host's own
    GtkWidget* plugins_menu;  // host's own: the menu holding each plugin_menu
};

// The host's paths record. data_dir ends with a path separator; plug-ins
// append "locale", "data/moon.png" and so on directly.
struct vemar_paths_t {
    const char* data_dir;    // data directory, ending with '/'
    const char* plugin_dir;  // host's own
    const char* config_dir;  // host's own
};

// Filled by the host's Load_Image.
struct image_info_t {
    int32_t width;           // pixels
    int32_t height;          // pixels
    int32_t bits_per_pixel;  // 24 (RGB) or 32 (RGBA)
};

// Filled by the host's Get_Sun_Altitude.
struct sun_position_t {
    double altitude_deg;  // geocentric altitude of the Sun, degrees
    double azimuth_deg;   // azimuth, degrees, from north through east
};

enum ViewMode {
    VIEW_SOLAR_SYSTEM = 0,  // three-dimensional solar-system view
    VIEW_HORIZONTAL = 1,    // horizontal sky view
    VIEW_EQUATORIAL = 2,    // equatorial sky view
};

enum Coordinates {
    COORD_RECTANGULAR = 0,  // three doubles x, y, z in AU
    COORD_HORIZONTAL = 1,   // Horizontal_Coordinates
    COORD_EQUATORIAL = 2,   // Equator_Coordinates
    COORD_GALACTIC = 3,     // host's own; no plug-in answers it
    COORD_ECLIPTIC = 4,     // Ecliptic_Coordinates
};

enum StarObjectDrawFlag_t {
    DRAW_FLAG_NONE = 0,
    DRAW_FLAG_SELECTED = 1,
    DRAW_FLAG_FOCUSED = 2,
};

static_assert(sizeof(my_time) == 16 && offsetof(my_time, julian_day) == 0, "my_time layout");
static_assert(offsetof(star_object_info, colour) == 0 && offsetof(star_object_info, colour_set) == 4 &&
                  offsetof(star_object_info, magnitude) == 8 && offsetof(star_object_info, magnitude_set) == 16 &&
                  offsetof(star_object_info, info_value) == 24 && offsetof(star_object_info, info_value_set) == 32 &&
                  sizeof(star_object_info) == 40,
              "star_object_info layout");
static_assert(sizeof(watching_date_t) == 12, "watching_date_t layout");
static_assert(offsetof(window_elements_t, display_menu) == 0 && offsetof(window_elements_t, main_window) == 8,
              "window_elements_t layout");
static_assert(offsetof(vemar_paths_t, data_dir) == 0, "paths layout");
static_assert(sizeof(image_info_t) == 12 && offsetof(image_info_t, bits_per_pixel) == 8, "image_info_t layout");
static_assert(sizeof(sun_position_t) >= 16, "Get_Sun_Altitude record holds at least 16 bytes");
static_assert(sizeof(ViewMode) == 4 && sizeof(Coordinates) == 4 && sizeof(StarObjectDrawFlag_t) == 4,
              "enumerations are passed as 32-bit values");

#endif
