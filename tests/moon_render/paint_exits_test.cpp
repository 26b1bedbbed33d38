// Every way out of On_Paint: each early exit, each failing host or planets
// service, the Moon off screen, an unknown view mode and the full drawing
// in each view. Each must close every bracket it opened (drawing state and
// depth range) and leave GL as it found it.
#include <cmath>
#include <functional>

#include "paint_test_support.h"

namespace {

struct ExitCase {
    const char* name;
    ViewMode mode;
    bool draw;
    std::function<void(VemarStarBase* moon, RecordingHost&, EarthStub&, my_time&)> arrange;
    int pushes;  // drawing-state brackets On_Paint opens
    bool drawn;  // it got as far as a depth range
};

class MoonPaintExits : public MoonPaintTest {};

TEST_F(MoonPaintExits, EveryExitClosesItsBracketsAndRestoresGl)
{
    auto nothing = [](VemarStarBase*, RecordingHost&, EarthStub&, my_time&) {};
    auto fail_convert_to = [](Coordinates system) {
        return [system](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) {
            auto answer = h.on_convert;
            h.on_convert = [answer, system](double jd, Coordinates f, Coordinates t, const void* s, void* d,
                                            double a) { return t == system ? false : answer(jd, f, t, s, d, a); };
        };
    };
    const ExitCase cases[] = {
        {"display off, 3-D", VIEW_SOLAR_SYSTEM, true,
         [](VemarStarBase*, RecordingHost&, EarthStub&, my_time&) { p_config_show = false; }, 1, false},
        {"display off, horizontal", VIEW_HORIZONTAL, true,
         [](VemarStarBase*, RecordingHost&, EarthStub&, my_time&) { p_config_show = false; }, 1, false},
        {"Moon in focus, horizontal", VIEW_HORIZONTAL, true,
         [](VemarStarBase* m, RecordingHost& h, EarthStub&, my_time&) { h.focus_object = m; }, 1, false},
        {"Moon in focus, equatorial feedback", VIEW_EQUATORIAL, false,
         [](VemarStarBase* m, RecordingHost& h, EarthStub&, my_time&) { h.focus_object = m; }, 1, false},
        {"Moon in focus, 3-D draws", VIEW_SOLAR_SYSTEM, true,
         [](VemarStarBase* m, RecordingHost& h, EarthStub&, my_time&) { h.focus_object = m; }, 2, true},
        {"no Earth, horizontal", VIEW_HORIZONTAL, true,
         [](VemarStarBase*, RecordingHost&, EarthStub& e, my_time&) { e.ok = false; }, 1, false},
        {"no Earth, 3-D", VIEW_SOLAR_SYSTEM, true,
         [](VemarStarBase*, RecordingHost&, EarthStub& e, my_time&) { e.ok = false; }, 1, false},
        {"no Moon position, equatorial", VIEW_EQUATORIAL, true, fail_convert_to(COORD_RECTANGULAR), 1, false},
        {"no Moon position, 3-D feedback", VIEW_SOLAR_SYSTEM, false, fail_convert_to(COORD_RECTANGULAR), 1, false},
        {"no horizontal place", VIEW_HORIZONTAL, true, fail_convert_to(COORD_HORIZONTAL), 1, false},
        {"no equatorial place", VIEW_EQUATORIAL, false, fail_convert_to(COORD_EQUATORIAL), 1, false},
        {"date not a number", VIEW_HORIZONTAL, true,
         [](VemarStarBase*, RecordingHost&, EarthStub&, my_time& t) { t.julian_day = std::nan(""); }, 1, false},
        {"no Sun altitude, horizontal", VIEW_HORIZONTAL, true,
         [](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) { h.sun_result = false; }, 2, true},
        {"off screen, horizontal", VIEW_HORIZONTAL, true,
         [](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) { h.project_result = false; }, 2, false},
        {"off screen, equatorial", VIEW_EQUATORIAL, true,
         [](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) { h.project_result = false; }, 2, false},
        {"view mode 3", ViewMode(3), true, nothing, 1, false},
        {"view mode 3, feedback", ViewMode(3), false, nothing, 1, false},
        {"too far out, 3-D", VIEW_SOLAR_SYSTEM, true,
         [](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) { h.view_range = 2.0f; }, 1, false},
        {"drawn, 3-D with dot", VIEW_SOLAR_SYSTEM, true, nothing, 2, true},
        {"drawn, 3-D without dot", VIEW_SOLAR_SYSTEM, true,
         [](VemarStarBase*, RecordingHost& h, EarthStub&, my_time&) { h.view_range = 0.01f; }, 2, true},
        {"drawn, horizontal", VIEW_HORIZONTAL, true, nothing, 2, true},
        {"drawn, equatorial", VIEW_EQUATORIAL, true, nothing, 2, true},
        {"feedback, 3-D", VIEW_SOLAR_SYSTEM, false, nothing, 1, false},
        {"feedback, horizontal", VIEW_HORIZONTAL, false, nothing, 2, false},
    };
    // A host state that is not GL's default, so that a leak shows.
    glMatrixMode(GL_TEXTURE);
    glEnable(GL_BLEND);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glDepthRange(0.2, 0.7);
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        p_config_show = true;
        host.focus_object = nullptr;
        host.sun_result = true;
        host.project_result = true;
        host.view_range = 1.0f;
        earth.ok = true;
        const auto answer = host.on_convert;
        my_time when = time;
        c.arrange(moon->moon, host, earth, when);
        host.calls.clear();

        const GlSnapshot before = GlSnapshot::current();
        moon->moon->On_Paint(&when, c.mode, c.draw);
        const GlSnapshot after = GlSnapshot::current();

        EXPECT_EQ(host.count("Push_Drawing_State"), c.pushes);
        EXPECT_EQ(host.count("Pop_Drawing_State"), c.pushes);
        EXPECT_EQ(host.depth, 0);
        EXPECT_EQ(host.count("Begin_Depth_Range"), c.drawn ? 1 : 0);
        EXPECT_EQ(host.count("End_Depth_Range"), c.drawn ? 1 : 0);
        EXPECT_EQ(before.differences(after), "");
        EXPECT_EQ(states.depth(), 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        host.on_convert = answer;
    }
    glMatrixMode(GL_MODELVIEW);
    glDepthRange(0.0, 1.0);
}

}  // namespace
