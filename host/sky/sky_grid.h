// Coordinate grids and the cardinal points of the sky views.
//
// In: the host services (their scene mapping of the current view). The
// horizontal view's grid: circles of altitude every 15 degrees and
// azimuth lines every 15 degrees, with the horizon brighter; the
// equatorial view's grid: declination circles every 15 degrees and
// right-ascension lines every hour, with the celestial equator brighter.
// Lines are drawn in scene coordinates under the sky projection, which the
// caller has loaded. The cardinal points N, E, S, W (azimuth 0, 90, 180,
// 270) are drawn just above the horizon in the screen projection.
#ifndef HOST_SKY_GRID_H
#define HOST_SKY_GRID_H

class HostServices;

void sky_draw_horizontal_grid(HostServices& services);
void sky_draw_equatorial_grid(HostServices& services);
void sky_draw_cardinal_points(HostServices& services);
// The horizon alone, a faint line, drawn whether the grid is on or not.
void sky_draw_horizon(HostServices& services);

#endif
