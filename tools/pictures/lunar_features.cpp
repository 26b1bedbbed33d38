// Parser of the lunar feature table.
#include "lunar_features.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool parse_number(const std::string& text, double* out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool parse_kind(const std::string& text, FeatureKind* kind)
{
    if (text == "mare")
        *kind = FeatureKind::Mare;
    else if (text == "crater_bright")
        *kind = FeatureKind::BrightCrater;
    else if (text == "crater_dark")
        *kind = FeatureKind::DarkCrater;
    else if (text == "crater")
        *kind = FeatureKind::Crater;
    else
        return false;
    return true;
}

std::vector<std::string> split_tabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

// Checks one data line; returns an empty text when it is good.
std::string parse_line(const std::string& line, LunarFeature* f)
{
    const std::vector<std::string> fields = split_tabs(line);
    if (fields.size() != 5)
        return "expected 5 tab-separated fields, found " + std::to_string(fields.size());
    f->name = fields[0];
    if (!parse_number(fields[1], &f->lat_deg) || std::fabs(f->lat_deg) > 90.0)
        return "latitude \"" + fields[1] + "\" is not a number from -90 to 90";
    if (!parse_number(fields[2], &f->lon_deg) || std::fabs(f->lon_deg) > 180.0)
        return "longitude \"" + fields[2] + "\" is not a number from -180 to 180";
    if (!parse_number(fields[3], &f->diameter_km) || f->diameter_km <= 0.0 || f->diameter_km > 5000.0)
        return "diameter \"" + fields[3] + "\" is not a number of kilometres from 0 to 5000";
    if (!parse_kind(fields[4], &f->kind))
        return "kind \"" + fields[4] + "\" is none of mare, crater_bright, crater_dark, crater";
    return "";
}

}  // namespace

bool read_lunar_features(const std::string& path, std::vector<LunarFeature>* features, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot open the file";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        LunarFeature f;
        const std::string problem = parse_line(line, &f);
        if (!problem.empty()) {
            *error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        features->push_back(f);
    }
    if (features->empty()) {
        *error = path + ": no features in the file";
        return false;
    }
    return true;
}
