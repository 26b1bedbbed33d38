// The host's planets object, handed to every plug-in as its `planets`.
//
// In: an instant (my_time, Julian day UT), an object index, a system.
// Out: Get_SC_Coordinates(time, vemar_planets_earth_index (3), 0, xyz)
// writes the Earth's heliocentric position, AU, mean ecliptic and equinox
// of J2000.0 (from eraEpv00) and returns true. Every other index or system, and every other operation,
// does nothing and returns false, 0 or null.
#ifndef HOST_PLANETS_H
#define HOST_PLANETS_H

#include "kit/no_op_operations.h"
#include "vemar_constants.h"

class HostPlanets final : public vemar_kit::NoOpOperations<VemarStarBase> {
public:
    HostPlanets();

    bool Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out) override;
};

#endif
