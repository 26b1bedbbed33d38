// Painting the landscape in the horizontal sky view: the ground band from
// the nadir up to 3.5 degrees below the horizon (its picture repeated four
// times around, so its grass is as fine as the panorama's), then the
// panorama band from 5 degrees below to 40 degrees above the horizon, both
// over the full 360 degrees of azimuth, with depth writes off. The
// panorama's lowest rows fade out over the ground, so the two meet without
// an edge.
#include <GL/gl.h>

#include "computation.h"
#include "kit/drawing_state.h"
#include "landscapes.h"

using namespace landscapes;

namespace {

// The two bands; the caller has set up the depth range of the landscape.
void paint_bands(VemarHost* host)
{
    glDepthMask(GL_FALSE);
    sun_position_t sun{};
    host->Get_Sun_Altitude(&host->current_time, &sun, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT2);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    host->Draw_Panorama_Band(g_current_landscapes[0], 4, 0, 360.0f, -90.0f, -3.5f);
    host->Draw_Panorama_Band(g_current_landscapes[1], 1, 0, 360.0f, -5.0f, 40.0f);
    glDepthMask(GL_TRUE);
}

}  // namespace

void VemarToolLandscapes::On_Paint(my_time*, ViewMode mode, bool draw)
{
    // Nothing at all, not even a bracket, in the feedback pass or while off.
    if (!draw || !landscapes_show)
        return;
    // The GL state changed here is the bracket's to restore.
    vemar_kit::DrawingState bracket(host);
    if (mode == VIEW_HORIZONTAL) {
        host->Begin_Depth_Range(-1.0);
        paint_bands(host);
        host->End_Depth_Range();
    }
}
