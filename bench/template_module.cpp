// The smallest module that draws what a typical star object draws, for
// measuring what each loaded module adds to a frame: one drawing-state
// bracket, the Sun's altitude, one direction taken to the scene and the
// screen, and a small disc there in the screen projection. Built once and
// copied under several names, each copy loaded as a module of its own.
#include <GL/gl.h>

#include <cmath>

#include "kit/no_op_operations.h"
#include "vemar_plugin.h"

namespace {

class TemplateObject final : public vemar_kit::NoOpOperations<VemarStarBase> {
public:
    void On_Paint(my_time*, ViewMode mode, bool draw) override
    {
        if (!draw || mode == VIEW_SOLAR_SYSTEM)
            return;
        host->Push_Drawing_State();
        sun_position_t sun{};
        host->Get_Sun_Altitude(&host->current_time, &sun, 0);
        Horizontal_Coordinates hor{};
        hor.altitude.value = 30.0;
        hor.azimuth.value = 120.0;
        double x, y, z, sx, sy;
        host->Horizontal_To_Scene(&hor, &x, &y, &z);
        if (host->Project_To_Screen(x, y, z, &sx, &sy, 0)) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            host->Load_Projection(0);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glDisable(GL_LIGHTING);
            glColor4f(0.8f, 0.8f, 1.0f, 1.0f);
            glBegin(GL_TRIANGLE_FAN);
            for (int i = 0; i < 16; ++i)
                glVertex2d(sx + 3.0 * std::cos(i * M_PI / 8.0), sy + 3.0 * std::sin(i * M_PI / 8.0));
            glEnd();
        }
        host->Pop_Drawing_State();
    }
};

}  // namespace

VEMAR_EXPORT void Init_Class(VemarStarBase** out)
{
    *out = new TemplateObject;
}

VEMAR_EXPORT void Delete_Class(VemarStarBase** object)
{
    delete static_cast<TemplateObject*>(*object);
}
