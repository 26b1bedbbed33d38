// A plug-in object of the tests' own, for reading the base classes' layout:
// every operation of VemarToolBase (and so of VemarStarBase) with an empty
// body. It adds no data, like the real plug-ins.
#ifndef TESTS_CONTRACT_TEST_PLUGIN_H
#define TESTS_CONTRACT_TEST_PLUGIN_H

#include "vemar_plugin.h"

class TestPlugin final : public VemarToolBase {
public:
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
    bool Get_SC_Coordinates(my_time*, long, Coordinates, void*) override { return false; }
    bool Get_EC_Coordinates(my_time*, long, Coordinates, void*) override { return false; }
    void Get_Info(my_time*, long, star_object_info*) override {}
    watching_date_t Get_BestWatchingDate(long) override { return {0, 0, 0}; }
    int m_index_count() override { return 0; }
    void Add_PopUp_Menu_To_Another(long, GtkWidget*, VemarStarBase*) override {}
    void On_DoSet() override {}
    void On_SelectionChanged() override {}
};

#endif
