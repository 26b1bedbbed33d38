// The table of lunar features the Moon map is drawn from: one feature per
// line, tab-separated, the first field its kind, lines starting with '#'
// ignored. Latitudes and longitudes are selenographic degrees (east
// positive), sizes in kilometres, albedos the map's grey from 0 to 1.
//
//   sea     NAME  ALBEDO_MIDDLE  ALBEDO_SHORE  MOTTLE  OUTLINE
//           OUTLINE: the shore as "lat lon" points, comma-separated, in order
//   basin   NAME  LAT  LON  DIAMETER_KM  ALBEDO     (a round sea)
//   patch   NAME  LAT  LON  LENGTH_KM  WIDTH_KM  BEARING_DEG  ALBEDO_CHANGE
//           (an oval of lighter or darker ground; the bearing of its length
//           from north through east)
//   crater  NAME  LAT  LON  DIAMETER_KM  FLOOR  RIM
//           FLOOR: the floor's albedo, or "-" to keep the ground's;
//           RIM: how much the rim brightens toward white, 0 to 1
//   rayed   NAME  LAT  LON  DIAMETER_KM  BRIGHTNESS  REACH_KM  EXTRA_RAYS
//           (a young crater: bright floor and halo, EXTRA_RAYS streaks at
//           random bearings out to REACH_KM)
//   ray     NAME  BEARING_DEG  LENGTH_KM  BRIGHTNESS
//           (one named streak of the rayed crater NAME given above)
#ifndef PICTURES_LUNAR_FEATURES_H
#define PICTURES_LUNAR_FEATURES_H

#include <string>
#include <vector>

struct LatLon {
    double lat_deg, lon_deg;
};

struct Sea {
    std::string name;
    double albedo_middle, albedo_shore, mottle;
    std::vector<LatLon> outline;
};

struct Patch {
    std::string name;
    LatLon place;
    double length_km, width_km, bearing_deg, albedo_change;
};

struct Crater {
    std::string name;
    LatLon place;
    double diameter_km;
    double floor_albedo;  // below 0: the floor keeps the ground's albedo
    double rim;
};

struct Ray {
    double bearing_deg, length_km, brightness;
};

struct RayedCrater {
    std::string name;
    LatLon place;
    double diameter_km, brightness, reach_km;
    int extra_rays;
    std::vector<Ray> rays;
};

struct LunarTable {
    std::vector<Sea> seas;
    std::vector<Patch> patches;
    std::vector<Crater> craters;
    std::vector<RayedCrater> rayed;
};

// Reads the table at `path`. On a missing file or a bad line, fills `error`
// with the file, the line number and what is wrong, and returns false.
bool read_lunar_features(const std::string& path, LunarTable* table, std::string* error);

#endif
