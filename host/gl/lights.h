// The lights the host configures for the modules, which switch them on and
// off but never set them up.
//
// In: the view mode and the Sun's altitude (degrees). Call with the frame's
// model-view matrix loaded, since light positions are taken through it.
// Out (GL state):
//  - GL_LIGHT0: a white point light at the Sun, the origin of the 3-D view's
//    scene; on in the 3-D view only.
//  - GL_LIGHT1: the landscape's light, a point light at the observer (the
//    origin of the sky scene), so every inward-facing band is lit evenly;
//    its brightness follows the sky's with the Sun down (landscape_light_level),
//    so the land is darker than the sky at dusk and night, full by day.
//  - GL_LIGHT2: the Sun's directional white light for the Moon in the sky
//    views (the Moon sets its direction each frame); on in the sky views.
//  - GL_LIGHT3: the sky's light, a weak ambient that grows with the day.
//  - a global ambient of 0.02, so the Moon's night side is dark at night.
//  GL_LIGHTING on. Lights 1 and 3 are configured but left off: the modules
//  switch them on where they want them.
#ifndef HOST_LIGHTS_H
#define HOST_LIGHTS_H

#include "vemar_types.h"

// 0 in the night (Sun below -18°, or unknown), 1 in full day (above +6°),
// smooth in between.
double daylight_fraction(double sun_alt_deg);

// GL_LIGHT1's level for a Sun altitude (degrees): 0.016 at night, 0.21 at
// -6, 0.5 at sunset, 1 from +8.
float landscape_light_level(double sun_alt_deg);

void setup_lights(ViewMode mode, double sun_alt_deg);

#endif
