// The binary layout of the contract beyond what the headers assert at
// compile time: the member order of records whose size alone is pinned,
// the enumerators' values, the base members of the plug-in classes after
// the virtual-table pointer, and the host's state members in order.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "recording_host.h"
#include "test_plugin.h"
#include "vemar_plugin.h"

namespace {

template <class Object, class Member>
ptrdiff_t offset_in(const Object& object, const Member& member)
{
    return reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&object);
}

// What the headers' static_asserts leave open: the width of a colour and
// the order of members that only a record's size pins.
TEST(ContractLayout, BoundaryRecordsMembersInOrder)
{
    EXPECT_EQ(sizeof(star_object_info::colour), 4u);

    EXPECT_EQ(offsetof(watching_date_t, year), 0u);
    EXPECT_EQ(offsetof(watching_date_t, month), 4u);
    EXPECT_EQ(offsetof(watching_date_t, day), 8u);

    EXPECT_EQ(offsetof(image_info_t, width), 0u);
    EXPECT_EQ(offsetof(image_info_t, height), 4u);

    EXPECT_EQ(offsetof(sun_position_t, altitude_deg), 0u);
}

TEST(ContractLayout, EnumerationValues)
{
    EXPECT_EQ(VIEW_SOLAR_SYSTEM, 0);
    EXPECT_EQ(VIEW_HORIZONTAL, 1);
    EXPECT_EQ(VIEW_EQUATORIAL, 2);
    EXPECT_EQ(COORD_RECTANGULAR, 0);
    EXPECT_EQ(COORD_HORIZONTAL, 1);
    EXPECT_EQ(COORD_EQUATORIAL, 2);
    EXPECT_EQ(COORD_ECLIPTIC, 4);
}

TEST(ContractLayout, PluginBaseMembersFollowTheVirtualTablePointer)
{
    static_assert(std::is_polymorphic_v<VemarStarBase> && std::is_abstract_v<VemarStarBase>);
    static_assert(!std::has_virtual_destructor_v<VemarStarBase>, "the base has no virtual destructor");
    static_assert(std::is_base_of_v<VemarStarBase, VemarToolBase> && std::is_abstract_v<VemarToolBase>);

    TestPlugin plugin;
    const VemarStarBase& base = plugin;
    EXPECT_EQ(offset_in(base, base.plugin_menu), 8);
    EXPECT_EQ(offset_in(base, base.planets), 16);
    EXPECT_EQ(offset_in(base, base.host), 24);
    EXPECT_EQ(offset_in(base, base.paths), 32);
    EXPECT_EQ(offset_in(base, base.host_module), 40);
    EXPECT_EQ(offset_in(base, base.host_module_name), 48);
    // A plug-in class adds no data to the base.
    EXPECT_EQ(sizeof(TestPlugin), sizeof(VemarStarBase));
    EXPECT_EQ(static_cast<const void*>(static_cast<const VemarToolBase*>(&plugin)), static_cast<const void*>(&base));
}

TEST(ContractLayout, HostStateMembersInOrder)
{
    RecordingHost recording;
    const VemarHost& host = recording;
    EXPECT_EQ(offset_in(host, host.current_time), 8);
    EXPECT_EQ(offset_in(host, host.focus_object), 24);
    EXPECT_EQ(offset_in(host, host.view_range), 32);
    EXPECT_EQ(offset_in(host, host.screen_scale_x), 40);
    EXPECT_EQ(offset_in(host, host.screen_scale_y), 48);
    EXPECT_EQ(offset_in(host, host.scene_units_per_au), 56);
    EXPECT_EQ(offset_in(host, host.main_window_info), 64);
    static_assert(std::is_same_v<decltype(VemarHost::view_range), float>);
    static_assert(std::is_same_v<decltype(VemarHost::current_time), my_time>);
}

}  // namespace
