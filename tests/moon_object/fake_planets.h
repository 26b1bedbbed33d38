// A stand-in for the host's star object of the planets.
//
// Answers Get_SC_Coordinates for index 3 (the Earth) with `earth_au`, three
// doubles of heliocentric rectangular position in AU, and records every
// request as "index/system". Every other operation does nothing.
#ifndef TESTS_MOON_OBJECT_FAKE_PLANETS_H
#define TESTS_MOON_OBJECT_FAKE_PLANETS_H

#include <string>
#include <vector>

#include "null_plugin.h"

class FakePlanets final : public NullStarObject {
public:
    double earth_au[3] = {-0.9, 0.4, 0.0001};
    bool result = true;
    std::vector<std::string> requests;
    std::vector<const my_time*> request_times;

    bool Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out) override
    {
        requests.push_back(std::to_string(index) + "/" + std::to_string(system));
        request_times.push_back(time);
        if (!result || index != 3 || system != COORD_RECTANGULAR)
            return false;
        double* xyz = static_cast<double*>(out);
        for (int k = 0; k < 3; ++k)
            xyz[k] = earth_au[k];
        return true;
    }

    int m_index_count() override { return 9; }
};

#endif
