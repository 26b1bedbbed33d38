// Angle records that cross between the host and the plug-ins.
//
// Every angle is held twice: as a decimal `value` (degrees, or hours in the
// `ra_h` group) and as signed whole/minutes/seconds integers for display.
// `sexagesimal_split` derives the integers from the value. Member order and
// widths are part of the binary contract with the host.
// See docs/plugin-guide.md.
#ifndef VEMAR_ANGLES_H
#define VEMAR_ANGLES_H

#include <cstddef>
#include <cstdint>

struct Sexagesimal_Angle {
    int32_t whole;    // whole degrees (whole hours in ra_h)
    int32_t minutes;  // minutes of arc (of time in ra_h), magnitude 0..59
    int32_t seconds;  // rounded seconds, magnitude 0..59
    double value;     // decimal degrees (hours in ra_h)
};

struct Ecliptic_Coordinates {
    Sexagesimal_Angle longitude;  // degrees; the ephemeris delivers [0, 360)
    Sexagesimal_Angle latitude;   // degrees, negative south of the ecliptic
};

struct Horizontal_Coordinates {
    Sexagesimal_Angle altitude;  // degrees
    Sexagesimal_Angle azimuth;   // degrees
};

struct Equator_Coordinates {
    Sexagesimal_Angle ra_deg;   // right ascension, degrees
    Sexagesimal_Angle dec_deg;  // declination, degrees (companion of ra_deg)
    Sexagesimal_Angle ra_h;     // right ascension, hours
    Sexagesimal_Angle dec_h;    // declination, degrees (companion of ra_h)
};

// Writes whole, minutes and seconds of `angle` from its value; the value is
// left unchanged. The magnitude is split and rounded to the nearest second
// (a half rounds up), carries propagate upward without wrapping, and for a
// negative value the first non-zero integer carries the minus sign.
void sexagesimal_split(Sexagesimal_Angle* angle);

static_assert(sizeof(Sexagesimal_Angle) == 24, "Sexagesimal_Angle layout");
static_assert(sizeof(Ecliptic_Coordinates) == 48, "Ecliptic_Coordinates layout");
static_assert(sizeof(Horizontal_Coordinates) == 48, "Horizontal_Coordinates layout");
static_assert(sizeof(Equator_Coordinates) == 96, "Equator_Coordinates layout");
static_assert(offsetof(Sexagesimal_Angle, minutes) == 4 && offsetof(Sexagesimal_Angle, seconds) == 8 &&
                  offsetof(Sexagesimal_Angle, value) == 16,
              "Sexagesimal_Angle member offsets");
static_assert(offsetof(Ecliptic_Coordinates, latitude) == 24 && offsetof(Horizontal_Coordinates, azimuth) == 24 &&
                  offsetof(Equator_Coordinates, dec_deg) == 24 && offsetof(Equator_Coordinates, ra_h) == 48 &&
                  offsetof(Equator_Coordinates, dec_h) == 72,
              "angle group offsets");

#endif
