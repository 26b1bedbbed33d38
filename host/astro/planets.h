// The host's planets object, handed to every plug-in as its `planets`.
//
// In: an instant (my_time, Julian day UT), an object index, a system.
// Out: Get_SC_Coordinates(time, 3, 0, xyz) writes the Earth's heliocentric
// position, AU, mean ecliptic and equinox of J2000.0 (from eraEpv00) and
// returns true. Every other index or system, and every other operation,
// does nothing and returns false, 0 or null.
#ifndef HOST_PLANETS_H
#define HOST_PLANETS_H

#include "vemar_plugin.h"

class HostPlanets final : public VemarStarBase {
public:
    static constexpr long EARTH = 3;

    HostPlanets();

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
    bool Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out) override;
    bool Get_EC_Coordinates(my_time*, long, Coordinates, void*) override { return false; }
    void Get_Info(my_time*, long, star_object_info*) override {}
    watching_date_t Get_BestWatchingDate(long) override { return watching_date_t{0, 0, 0}; }
    int m_index_count() override { return 0; }
};

#endif
