// Plug-in objects of the tests' own whose every operation does nothing and
// answers false, null or zero. Stand-ins (a planets object answering for the
// Earth, a plug-in for reading the base classes' layout) derive from them and
// override only what they are about.
#ifndef TESTS_NULL_PLUGIN_H
#define TESTS_NULL_PLUGIN_H

#include "vemar_plugin.h"

template <class Base>
class NullPluginOperations : public Base {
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
    watching_date_t Get_BestWatchingDate(long) override { return watching_date_t{0, 0, 0}; }
    int m_index_count() override { return 0; }
};

using NullStarObject = NullPluginOperations<VemarStarBase>;

class NullToolObject : public NullPluginOperations<VemarToolBase> {
public:
    void Add_PopUp_Menu_To_Another(long, GtkWidget*, VemarStarBase*) override {}
    void On_DoSet() override {}
    void On_SelectionChanged() override {}
};

#endif
