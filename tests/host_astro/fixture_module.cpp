// A plug-in module for the loader tests that records every call it sees.
//
// Each call appends one line "<tag> <call> ..." to the file named by the
// environment variable VEMAR_FIXTURE_LOG. The tag is read through a global
// with default visibility, so that if two copies of this module were bound
// globally, the second would log the first one's tag. Built several times:
//   FIXTURE_TAG          the module's tag (also its text domain)
//   FIXTURE_TOOL         the object is a VemarToolBase
//   FIXTURE_NO_DELETE    the module has no Delete_Class
//   FIXTURE_NULL_OBJECT  Init_Class makes no object
//   FIXTURE_LEAVE_OPEN   On_Paint leaves a drawing-state bracket open
//   FIXTURE_MOON         answers for its place, as the Moon's module does,
//                        and its class is named as the Moon's
//   FIXTURE_ANSWERS_PLACE answers for its place like the Moon, under a class
//                        of its own
//   FIXTURE_LEAK_STATE   its drawing pass flips the depth test outside any bracket
//   FIXTURE_GL_ERROR     its drawing pass raises GL_INVALID_ENUM
//   FIXTURE_FILL_RGB     its drawing pass fills the frame with that colour
//                        ("r,g,b", 0 to 1), so a picture tells who drew last
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <libintl.h>

#if defined(FIXTURE_FILL_RGB) || defined(FIXTURE_LEAK_STATE) || defined(FIXTURE_GL_ERROR)
#include <GL/gl.h>
#endif

#include "kit/no_op_operations.h"
#include "vemar_plugin.h"

extern "C" {
__attribute__((visibility("default"))) const char* fixture_tag = FIXTURE_TAG;
}

namespace {

void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_line(const char* format, ...)
{
    const char* path = std::getenv("VEMAR_FIXTURE_LOG");
    FILE* f = path ? std::fopen(path, "a") : nullptr;
    if (!f)
        return;
    std::fprintf(f, "%s ", fixture_tag);
    va_list ap;
    va_start(ap, format);
    std::vfprintf(f, format, ap);
    va_end(ap);
    std::fputc('\n', f);
    std::fclose(f);
}

const char* domain()
{
    const char* d = textdomain(nullptr);
    return d ? d : "(none)";
}

#ifdef FIXTURE_TOOL
using Base = VemarToolBase;
#else
using Base = VemarStarBase;
#endif

class FixturePlugin;
FixturePlugin* p_instance = nullptr;

void callback_init_ui(window_elements_t* elements, void* user_data);

#ifdef FIXTURE_MOON
#define FIXTURE_FINAL
#else
#define FIXTURE_FINAL final
#endif

class FixturePlugin FIXTURE_FINAL : public vemar_kit::NoOpOperations<Base> {
public:
    void gettext_set() override
    {
        log_line("gettext_set");
        textdomain(FIXTURE_TAG);
    }
    void Add_PopUp_Menu(long index, GtkWidget*) override { log_line("Add_PopUp_Menu %ld domain=%s", index, domain()); }
    GString* Get_My_ClassName() override
    {
        log_line("Get_My_ClassName domain=%s", domain());
        return g_string_new(FIXTURE_TAG "-class");
    }
    GString* Get_Object_Name(long index) override
    {
        log_line("Get_Object_Name %ld domain=%s", index, domain());
        return index < 0 ? nullptr : g_string_new(FIXTURE_TAG "-object");
    }
    void On_Init() override
    {
        log_line("On_Init menu=%d planets=%d host=%d paths=%d name=%s", plugin_menu != nullptr,
                 planets != nullptr, host != nullptr, paths != nullptr, host_module_name);
        host->Register_Init_UI(callback_init_ui, plugin_menu, 0);
    }
    void On_Exit() override { log_line("On_Exit"); }
    void On_InitGL() override { log_line("On_InitGL"); }
    void On_Paint(my_time* time, ViewMode mode, bool draw) override
    {
        log_line("On_Paint %.1f %d %d", time->julian_day, int(mode), int(draw));
#ifdef FIXTURE_LEAVE_OPEN
        host->Push_Drawing_State();
#endif
#ifdef FIXTURE_LEAK_STATE
        if (draw) {
            if (glIsEnabled(GL_DEPTH_TEST))
                glDisable(GL_DEPTH_TEST);
            else
                glEnable(GL_DEPTH_TEST);
        }
#endif
#ifdef FIXTURE_GL_ERROR
        if (draw)
            glEnable(GL_TEXTURE_2D + 0x7fff);  // not a capability
#endif
#ifdef FIXTURE_FILL_RGB
        if (draw) {
            glClearColor(FIXTURE_FILL_RGB, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
#endif
    }
#if defined(FIXTURE_MOON) || defined(FIXTURE_ANSWERS_PLACE)
    bool Get_EC_Coordinates(my_time*, long, Coordinates, void*) override { return true; }
#endif
    int m_index_count() override { return 1; }
#ifdef FIXTURE_TOOL
    void Add_PopUp_Menu_To_Another(long index, GtkWidget*, VemarStarBase* object) override
    {
        log_line("Add_PopUp_Menu_To_Another %ld other=%s domain=%s", index, object->host_module_name, domain());
    }
    void On_DoSet() override {}
    void On_SelectionChanged() override {}
#endif
};

void callback_init_ui(window_elements_t* elements, void* user_data)
{
    log_line("callback_init_ui domain=%s own_menu=%d elements=%d", domain(),
             p_instance && user_data == p_instance->plugin_menu, elements != nullptr);
}

}  // namespace

#ifdef FIXTURE_MOON
// The host finds the Moon by its module's class name.
class VemarMoonOfEarth final : public FixturePlugin {};
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"  // deleted as what Init_Class made
using FixtureObject = VemarMoonOfEarth;
#else
using FixtureObject = FixturePlugin;
#endif

VEMAR_EXPORT void Init_Class(VemarStarBase** out)
{
    log_line("Init_Class");
#ifdef FIXTURE_NULL_OBJECT
    *out = nullptr;
#else
    p_instance = new FixtureObject;
    *out = p_instance;
#endif
}

#ifndef FIXTURE_NO_DELETE
VEMAR_EXPORT void Delete_Class(VemarStarBase** object)
{
    log_line("Delete_Class");
    delete static_cast<FixtureObject*>(*object);
}
#endif
