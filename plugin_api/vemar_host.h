// The host service object that plug-ins reach through their `host` member.
//
// Coordinate conversions and precession, scene and screen projections,
// drawing-state brackets, image loading, the settings store, redraw requests,
// UI-init registration, and the host state that plug-ins read. Julian days
// pass as doubles, angles in degrees, distances in astronomical units.
// The host implements every operation; tests may substitute the test
// kit's recording double (testkit/recording_host.h). Frames and units of
// every service: docs/plugin-guide.md. Operation order in this class is the host's own business (plug-ins
// and host are built from this one header), but it is kept stable.
#ifndef VEMAR_HOST_H
#define VEMAR_HOST_H

#include "vemar_angles.h"
#include "vemar_types.h"

class VemarStarBase;

// UI-init callback: called once the main window exists, with the host's
// window record and the user data given at registration.
typedef void (*vemar_init_ui_callback)(window_elements_t* elements, void* user_data);

class __attribute__((visibility("default"))) VemarHost {
public:
    // Converts `src` (a record of system `from`) into `dst` (a record of
    // system `to`) at Julian day `jd`. From 4 (ecliptic, equinox of date) to
    // 0: geocentric x, y, z in AU in the J2000 ecliptic frame for distance
    // `dist_au`; to 1: altitude and azimuth for the observer; from 4 (J2000)
    // to 2: J2000 right ascension and declination, all four groups split.
    virtual bool Convert_Coordinates(double jd, Coordinates from, Coordinates to, const void* src, void* dst,
                                     double dist_au) = 0;
    // Longitude and latitude of the vector (x, y, z), referred to `epoch`.
    virtual bool Rectangular_To_Ecliptic(double jd, double x, double y, double z, Ecliptic_Coordinates* out,
                                         double epoch) = 0;
    // Moves the record from the equinox of `from_jd` to that of `to_jd`.
    virtual bool Precess_Ecliptic(Ecliptic_Coordinates* coords, double from_jd, double to_jd) = 0;
    // Reads ra_deg and dec_deg, moves them to the equinox of `to_jd` and
    // writes all four groups.
    virtual bool Precess_Equator(Equator_Coordinates* coords, double from_jd, double to_jd) = 0;

    // Heliocentric AU (in) to 3-D view scene coordinates (out), in place.
    virtual void Solar_To_Scene(double* x, double* y, double* z) = 0;
    // Scene position of a direction in the horizontal sky view (altitude,
    // azimuth) / the equatorial sky view (ra_deg, dec_deg of date).
    virtual void Horizontal_To_Scene(const Horizontal_Coordinates* coords, double* x, double* y, double* z) = 0;
    virtual void Equator_To_Scene(const Equator_Coordinates* coords, double* x, double* y, double* z) = 0;
    // Scene point to the coordinates of the screen projection; false when
    // the point is not on screen.
    virtual bool Project_To_Screen(double x, double y, double z, double* screen_x, double* screen_y, int flags) = 0;
    // 3-D view: the eye position and the point looked at, scene coordinates.
    virtual void Get_Eye_Position(double eye_xyz[3], double target_xyz[3]) = 0;
    // Arcseconds per unit of the screen projection in that view.
    virtual double Get_View_Resolution(ViewMode mode) = 0;
    // The Sun's altitude and azimuth for the observer at `time`.
    virtual bool Get_Sun_Altitude(const my_time* time, sun_position_t* out, int flags) = 0;
    // Token marking object `index` of `object` in the feedback pass.
    virtual uint32_t Get_Feedback_Token(VemarStarBase* object, long index, int flags) = 0;

    // Save / restore the drawing state (all GL attributes, both matrix
    // stacks, the matrix mode); pairs nest; a pop with nothing open is
    // refused.
    virtual void Push_Drawing_State() = 0;
    virtual void Pop_Drawing_State() = 0;
    // Depth set up for a body at distance `dist_au`: AU in the sky views,
    // scene units from the eye in the 3-D view; negative: the farthest
    // slice (the landscape). Undone by End_Depth_Range; pairs nest.
    virtual void Begin_Depth_Range(double dist_au) = 0;
    virtual void End_Depth_Range() = 0;
    // Caller has selected GL_PROJECTION and loaded the identity: 0 loads the
    // screen projection, 1 the view's normal sky projection.
    virtual void Load_Projection(int which) = 0;
    // Paints `texture` around the horizon between two altitudes (degrees)
    // over `azimuth_span_deg` of azimuth.
    virtual void Draw_Panorama_Band(uint32_t texture, int repeat, int start, float azimuth_span_deg,
                                    float lower_altitude_deg, float upper_altitude_deg) = 0;

    // Pixels of the image at `path`: tightly packed rows of 8-bit samples,
    // bottom row first, RGB (24 bits) or RGBA (32 bits); the caller frees
    // them with free(). Null on failure.
    virtual unsigned char* Load_Image(const char* path, image_info_t* info) = 0;
    // Copies the stored text of `key` into `buffer` (256 bytes, always
    // terminated); false and empty when the key is missing. Name keys
    // after the module ("mymodule.key").
    virtual bool Config_Get(const char* key, char* buffer) = 0;
    // Stores `value` under `key` persistently.
    virtual bool Config_Set(const char* key, const char* value) = 0;
    virtual void Request_Redraw() = 0;
    virtual bool Register_Init_UI(vemar_init_ui_callback callback, void* user_data, int flags) = 0;

    // State read by the plug-ins.
    my_time current_time;
    VemarStarBase* focus_object;
    float view_range;                     // 3-D view extent, scene units
    double screen_scale_x;                // horizontal scale of the screen projection
    double screen_scale_y;                // vertical scale of the screen projection
    double scene_units_per_au;            // 3-D view scene units per AU
    window_elements_t* main_window_info;  // second member: the top-level window

protected:
    VemarHost() = default;
    ~VemarHost() = default;
};

#endif
