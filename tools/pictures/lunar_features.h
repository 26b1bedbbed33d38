// The table of lunar features the Moon map is drawn from: one feature per
// line, tab-separated "name lat_deg lon_deg diameter_km kind", lines
// starting with '#' ignored. Latitudes and longitudes are selenographic
// degrees (east positive), diameters in kilometres.
#ifndef PICTURES_LUNAR_FEATURES_H
#define PICTURES_LUNAR_FEATURES_H

#include <string>
#include <vector>

enum class FeatureKind { Mare, BrightCrater, DarkCrater, Crater };

struct LunarFeature {
    std::string name;
    double lat_deg;
    double lon_deg;
    double diameter_km;
    FeatureKind kind;
};

// Reads the table at `path`. On a missing file or a bad line, fills `error`
// with the file, the line number and what is wrong, and returns false.
bool read_lunar_features(const std::string& path, std::vector<LunarFeature>* features, std::string* error);

#endif
