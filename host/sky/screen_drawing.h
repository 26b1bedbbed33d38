// Drawing in window pixels inside a sky view: while a ScreenDrawing lives,
// the host's screen projection (Load_Projection(0), pixels from the
// bottom-left) and an identity modelview are loaded; when it goes, the
// caller's modelview and the sky projection (Load_Projection(1)) are back.
#ifndef HOST_SKY_SCREEN_DRAWING_H
#define HOST_SKY_SCREEN_DRAWING_H

#include <GL/gl.h>

#include "host_services.h"

class ScreenDrawing {
public:
    explicit ScreenDrawing(HostServices& services) : services_(services)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        services_.Load_Projection(0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~ScreenDrawing()
    {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        services_.Load_Projection(1);
        glMatrixMode(GL_MODELVIEW);
    }
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;

private:
    HostServices& services_;
};

#endif
