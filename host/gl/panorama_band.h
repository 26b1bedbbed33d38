// A band of the horizontal sky sphere between two altitudes, for the
// landscape's panorama and ground pictures.
//
// In: a texture name (0: untextured, in the current colour), how many times
// the picture repeats over the span, the start azimuth and the span
// (degrees, azimuth from north through east), the lower and upper altitude
// (degrees), and the sphere radius (scene units). Drawn with the current
// model-view matrix, which must be the horizontal view's. The picture's
// left edge is at the start azimuth and runs toward growing azimuth, left
// to right as seen from inside; its first (bottom) row sits at the lower
// altitude. Normals point inward, toward the observer, so a light at the
// observer (GL_LIGHT1) lights it; faces are front faces seen from inside.
// The picture spans the altitudes once: its rows are clamped to its top
// and bottom edges while the band is drawn, whatever the texture's own
// wrap mode, so filtering never blends one edge into the other.
// Nothing is drawn for an empty or non-finite span or altitude range.
// GL enable and texture state is left as found.
#ifndef HOST_PANORAMA_BAND_H
#define HOST_PANORAMA_BAND_H

#include <cstdint>

void draw_panorama_band(uint32_t texture, int repeat, double start_az_deg, double span_deg, double lower_alt_deg,
                        double upper_alt_deg, double radius);

#endif
