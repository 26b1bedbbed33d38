// Numbers the host and the modules must agree on.
// See docs/plugin-guide.md.
#ifndef VEMAR_CONSTANTS_H
#define VEMAR_CONSTANTS_H

// The planets object's index of the Earth (its Get_SC_Coordinates gives
// the Earth's heliocentric position for it).
constexpr long vemar_planets_earth_index = 3;

// Kilometres per astronomical unit.
constexpr double vemar_km_per_au = 149597870.0;

#endif
