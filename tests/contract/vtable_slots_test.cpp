// The virtual-table slot of every plug-in operation. Under the Itanium C++
// ABI a pointer to a virtual member function holds 1 plus the operation's
// byte offset in the virtual table, and an adjustment of 0 for a single
// inheritance chain.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vemar_plugin.h"

namespace {

struct member_pointer_rep {
    uintptr_t ptr;
    ptrdiff_t adj;
};

struct slot_case {
    const char* name;
    member_pointer_rep rep;
    long slot;
};

template <class MemberPointer>
member_pointer_rep rep_of(MemberPointer pmf)
{
    static_assert(sizeof(MemberPointer) == sizeof(member_pointer_rep), "Itanium member function pointer");
    member_pointer_rep rep;
    std::memcpy(&rep, &pmf, sizeof rep);
    return rep;
}

#define SLOT(cls, op, n) {#op, rep_of(&cls::op), n}

TEST(ContractVirtualTable, EveryOperationInItsSlot)
{
    const slot_case cases[] = {
        SLOT(VemarStarBase, gettext_set, 0),
        SLOT(VemarStarBase, Add_PopUp_Menu, 1),
        SLOT(VemarStarBase, Get_My_ClassName, 2),
        SLOT(VemarStarBase, Get_Object_Name, 3),
        SLOT(VemarStarBase, On_Init, 4),
        SLOT(VemarStarBase, On_Exit, 5),
        SLOT(VemarStarBase, On_InitGL, 6),
        SLOT(VemarStarBase, On_Paint, 7),
        SLOT(VemarStarBase, On_PaintStackedGraph, 8),
        SLOT(VemarStarBase, On_PaintSelectionFlag, 9),
        SLOT(VemarStarBase, On_Drag, 10),
        SLOT(VemarStarBase, On_ViewModeChanged, 11),
        SLOT(VemarStarBase, On_ShowText, 12),
        SLOT(VemarStarBase, On_AddToSetup, 13),
        SLOT(VemarStarBase, Get_SC_Coordinates, 14),
        SLOT(VemarStarBase, Get_EC_Coordinates, 15),
        SLOT(VemarStarBase, Get_Info, 16),
        SLOT(VemarStarBase, Get_BestWatchingDate, 17),
        SLOT(VemarStarBase, m_index_count, 18),
        SLOT(VemarToolBase, Add_PopUp_Menu_To_Another, 19),
        SLOT(VemarToolBase, On_DoSet, 20),
        SLOT(VemarToolBase, On_SelectionChanged, 21),
    };
    for (const slot_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rep.ptr, 1 + c.slot * sizeof(void*));
        EXPECT_EQ(c.rep.adj, 0);
    }
}

#undef SLOT

}  // namespace
