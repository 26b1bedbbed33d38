// A stand-in for the host's star object of the planets.
//
// Answers Get_SC_Coordinates for index 3 (the Earth) with `earth_au`, three
// doubles of heliocentric rectangular position in AU, and records every
// request as "index/system". Every other operation does nothing.
#ifndef TESTS_MOON_OBJECT_FAKE_PLANETS_H
#define TESTS_MOON_OBJECT_FAKE_PLANETS_H

#include <string>
#include <vector>

#include "vemar_plugin.h"

class FakePlanets final : public VemarStarBase {
public:
    double earth_au[3] = {-0.9, 0.4, 0.0001};
    bool result = true;
    std::vector<std::string> requests;
    std::vector<const my_time*> request_times;

    bool Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out) override
    {
        requests.push_back(std::to_string(index) + "/" + std::to_string(system));
        request_times.push_back(time);
        if (!result || index != 3 || system != COORD_RECTANGULAR)
            return false;
        double* xyz = static_cast<double*>(out);
        for (int k = 0; k < 3; ++k)
            xyz[k] = earth_au[k];
        return true;
    }

    void gettext_set() override {}
    void Add_PopUp_Menu(long, GtkWidget*) override {}
    GString* Get_My_ClassName() override { return nullptr; }
    GString* Get_Object_Name(long) override { return nullptr; }
    void On_Init() override {}
    void On_Exit() override {}
    void On_InitGL() override {}
    void On_Paint(my_time*, ViewMode, bool) override {}
    void On_PaintStackedGraph(my_time*, ViewMode, long) override {}
    bool On_PaintSelectionFlag(my_time*, ViewMode, long, StarObjectDrawFlag_t) override { return false; }
    void On_Drag(long, Equator_Coordinates*) override {}
    void On_ViewModeChanged(ViewMode) override {}
    bool On_ShowText(my_time*, ViewMode, long, GtkTextView*) override { return false; }
    bool On_AddToSetup(GtkNotebook*) override { return false; }
    bool Get_EC_Coordinates(my_time*, long, Coordinates, void*) override { return false; }
    void Get_Info(my_time*, long, star_object_info*) override {}
    watching_date_t Get_BestWatchingDate(long) override { return watching_date_t{0, 0, 0}; }
    int m_index_count() override { return 9; }
};

#endif
