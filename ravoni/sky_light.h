// The Moon's size and lighting in the sky views.
//
// In: distances in AU, the Moon's diameter in km, the view's resolution
// (arcseconds per screen-projection unit), and the screen offset from the
// sub-solar point to the Moon's centre (screen-projection units, as the
// host's Project_To_Screen gives them). Out: the apparent diameter in
// degrees, the sphere radius in screen-projection units, the phase angle in
// radians and the light vector whose negation is GL_LIGHT2's directional
// position in eye space. Pure functions, no GL.
#ifndef RAVONI_SKY_LIGHT_H
#define RAVONI_SKY_LIGHT_H

// 2 atan(radius / distance), degrees, seen from the Earth's centre.
double ravoni_apparent_diameter_deg(double diameter_km, double distance_au);

// Apparent radius in arcseconds over the resolution, at least 5.
double ravoni_sky_sphere_radius(double apparent_diameter_deg, double resolution_arcsec);

// Angle at the Moon between the Sun and the Earth, by the law of cosines
// in the triangle of the three distances; the cosine is clamped into
// [-1, 1] so that rounding never makes it not a number.
double ravoni_phase_angle_rad(double sun_moon_au, double earth_moon_au, double sun_earth_au);

// out = (dx, dy, -depth) with depth = |(dx, dy)| tan(phase - 90 degrees):
// the light comes across the screen from the sub-solar point's side and,
// with the phase angle, from in front of or behind the Moon. Where the
// offset gives no direction (zero or not finite) or the phase angle is 0
// or not a number, the light runs along the line of sight instead:
// out = (0, 0, 1), from the viewer's side, for a phase angle up to 90
// degrees, (0, 0, -1) beyond. (The screen projection runs y downward, a
// mirror, so back-face culling keeps the sphere's far half, whose normals
// point away from the viewer: a light position of (0, 0, -1), the negated
// out, lights the whole disc.)
void ravoni_sky_light_vector(double dx, double dy, double phase_rad, double out[3]);

#endif
