// Offscreen GLX pbuffer context for tests.
#include "gl_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

TestGLContext::TestGLContext(int width, int height) : width_(width), height_(height)
{
    // Xvfb refuses a connection now and then while it is busy with many
    // clients coming and going (ctest -j); try again for up to 2 s.
    Display* dpy = XOpenDisplay(nullptr);
    for (int attempt = 0; !dpy && getenv("DISPLAY") && attempt < 40; ++attempt) {
        usleep(50000);
        dpy = XOpenDisplay(nullptr);
    }
    if (!dpy) {
        fprintf(stderr, "TestGLContext: cannot open the X display (is DISPLAY set?)\n");
        return;
    }
    display_ = dpy;
    const int attribs[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                           GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                           GLX_DEPTH_SIZE, 24, None};
    int n = 0;
    GLXFBConfig* configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), attribs, &n);
    if (!configs || n == 0) {
        fprintf(stderr, "TestGLContext: no GLX pbuffer configuration\n");
        return;
    }
    const int pb_attribs[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    GLXPbuffer pb = glXCreatePbuffer(dpy, configs[0], pb_attribs);
    GLXContext ctx = glXCreateNewContext(dpy, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (!pb || !ctx || !glXMakeContextCurrent(dpy, pb, pb, ctx)) {
        fprintf(stderr, "TestGLContext: cannot make a GLX context current\n");
        return;
    }
    pbuffer_ = pb;
    context_ = ctx;
    glViewport(0, 0, width, height);
    ok_ = true;
}

TestGLContext::~TestGLContext()
{
    Display* dpy = static_cast<Display*>(display_);
    if (!dpy)
        return;
    glXMakeContextCurrent(dpy, None, None, nullptr);
    if (context_)
        glXDestroyContext(dpy, static_cast<GLXContext>(context_));
    if (pbuffer_)
        glXDestroyPbuffer(dpy, pbuffer_);
    XCloseDisplay(dpy);
}
