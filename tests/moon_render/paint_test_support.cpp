// The recording-host set-up of the paint tests and the feedback reader.
#include "paint_test_support.h"

#include <libintl.h>

#include <cstring>

constexpr double MoonPaintTest::moon_geo_au[3];
constexpr double MoonPaintTest::sky_scene[3];

std::vector<FeedbackItem> read_feedback(const std::vector<GLfloat>& buffer, int count, bool with_colour)
{
    const int per_vertex = with_colour ? 7 : 3;
    std::vector<FeedbackItem> items;
    int i = 0;
    auto read_vertices = [&](FeedbackItem& item, int n) {
        for (int v = 0; v < n && i + per_vertex <= count; ++v) {
            std::array<float, 7> vertex{};
            for (int k = 0; k < per_vertex; ++k)
                vertex[k] = buffer[i++];
            item.vertices.push_back(vertex);
        }
    };
    while (i < count) {
        FeedbackItem item;
        item.token = GLenum(buffer[i++]);
        switch (item.token) {
        case GL_PASS_THROUGH_TOKEN:
            item.pass_through = buffer[i++];
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            read_vertices(item, 1);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            read_vertices(item, 2);
            break;
        case GL_POLYGON_TOKEN:
            read_vertices(item, int(buffer[i++]));
            break;
        default:
            ADD_FAILURE() << "unknown feedback token " << buffer[i - 1];
            return items;
        }
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> call_names(const std::vector<std::string>& calls)
{
    std::vector<std::string> names;
    for (const std::string& c : calls)
        names.push_back(c.substr(0, c.find('(')));
    return names;
}

void MoonPaintTest::SetUp()
{
    ASSERT_TRUE(context.ok());
    host.on_push = [this] {
        // Mesa (22.3, llvmpipe) keeps a glColor made just before a nested
        // glPushAttrib pending, and the outer glPopAttrib then leaves the
        // inner colour in place; reading the colour first settles it.
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        states.push();
    };
    host.on_pop = [this] { states.pop(); };
    // The ecliptic-to-rectangular conversion gives the Moon's geocentric
    // vector; the angle conversions leave their records as they are.
    host.on_convert = [](double, Coordinates, Coordinates to, const void*, void* dst, double) {
        if (to == COORD_RECTANGULAR)
            memcpy(dst, moon_geo_au, sizeof moon_geo_au);
        return true;
    };
    host.on_solar_to_scene = [this](double* x, double* y, double* z) {
        *x = 100.0 * (*x - earth.earth_au[0]);
        *y = 100.0 * (*y - earth.earth_au[1]);
        *z = 100.0 * (*z - earth.earth_au[2]);
    };
    auto sky_place = [](double* x, double* y, double* z) {
        *x = sky_scene[0];
        *y = sky_scene[1];
        *z = sky_scene[2];
    };
    host.on_horizontal_to_scene = [sky_place](const Horizontal_Coordinates*, double* x, double* y, double* z) {
        sky_place(x, y, z);
    };
    host.on_equator_to_scene = [sky_place](const Equator_Coordinates*, double* x, double* y, double* z) {
        sky_place(x, y, z);
    };
    host.scene_units_per_au = 1000.0;
    host.current_time = time;

    glViewport(0, 0, size_px, size_px);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    textdomain("messages");
    p_ravoni_info.texture = 0;
    moon.reset(new MoonUnderTest(&host, &earth, VEMAR_TEST_DATA_DIR));
    host.calls.clear();
}

void MoonPaintTest::TearDown()
{
    moon.reset();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

void MoonPaintTest::window_of(const double scene[3], double* x, double* y)
{
    // Orthographic box of half-width 1, identity model-view.
    *x = (scene[0] + 1.0) * 0.5 * size_px;
    *y = (scene[1] + 1.0) * 0.5 * size_px;
}
