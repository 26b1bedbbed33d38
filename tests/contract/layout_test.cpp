// The binary layout of the contract: offsets and sizes of every record that
// crosses the boundary, the base members of the plug-in classes after the
// virtual-table pointer, and the host's state members in order.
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

TEST(ContractLayout, AngleRecords)
{
    EXPECT_EQ(offsetof(Sexagesimal_Angle, whole), 0u);
    EXPECT_EQ(offsetof(Sexagesimal_Angle, minutes), 4u);
    EXPECT_EQ(offsetof(Sexagesimal_Angle, seconds), 8u);
    EXPECT_EQ(offsetof(Sexagesimal_Angle, value), 16u);
    EXPECT_EQ(sizeof(Sexagesimal_Angle), 24u);
    EXPECT_EQ(offsetof(Ecliptic_Coordinates, longitude), 0u);
    EXPECT_EQ(offsetof(Ecliptic_Coordinates, latitude), 24u);
    EXPECT_EQ(sizeof(Ecliptic_Coordinates), 48u);
    EXPECT_EQ(offsetof(Horizontal_Coordinates, altitude), 0u);
    EXPECT_EQ(offsetof(Horizontal_Coordinates, azimuth), 24u);
    EXPECT_EQ(sizeof(Horizontal_Coordinates), 48u);
    EXPECT_EQ(offsetof(Equator_Coordinates, ra_deg), 0u);
    EXPECT_EQ(offsetof(Equator_Coordinates, dec_deg), 24u);
    EXPECT_EQ(offsetof(Equator_Coordinates, ra_h), 48u);
    EXPECT_EQ(offsetof(Equator_Coordinates, dec_h), 72u);
    EXPECT_EQ(sizeof(Equator_Coordinates), 96u);
}

TEST(ContractLayout, BoundaryRecords)
{
    EXPECT_EQ(offsetof(my_time, julian_day), 0u);
    EXPECT_EQ(sizeof(my_time), 16u);

    EXPECT_EQ(offsetof(star_object_info, colour), 0u);
    EXPECT_EQ(offsetof(star_object_info, colour_set), 4u);
    EXPECT_EQ(offsetof(star_object_info, magnitude), 8u);
    EXPECT_EQ(offsetof(star_object_info, magnitude_set), 16u);
    EXPECT_EQ(offsetof(star_object_info, info_value), 24u);
    EXPECT_EQ(offsetof(star_object_info, info_value_set), 32u);
    EXPECT_EQ(sizeof(star_object_info), 40u);
    EXPECT_EQ(sizeof(star_object_info::colour), 4u);

    EXPECT_EQ(offsetof(watching_date_t, year), 0u);
    EXPECT_EQ(offsetof(watching_date_t, month), 4u);
    EXPECT_EQ(offsetof(watching_date_t, day), 8u);
    EXPECT_EQ(sizeof(watching_date_t), 12u);

    EXPECT_EQ(offsetof(window_elements_t, display_menu), 0u);
    EXPECT_EQ(offsetof(window_elements_t, main_window), 8u);
    EXPECT_EQ(offsetof(vemar_paths_t, data_dir), 0u);

    EXPECT_EQ(offsetof(image_info_t, width), 0u);
    EXPECT_EQ(offsetof(image_info_t, height), 4u);
    EXPECT_EQ(offsetof(image_info_t, bits_per_pixel), 8u);
    EXPECT_EQ(sizeof(image_info_t), 12u);

    EXPECT_EQ(offsetof(sun_position_t, altitude_deg), 0u);
}

TEST(ContractLayout, EnumerationValues)
{
    EXPECT_EQ(sizeof(ViewMode), 4u);
    EXPECT_EQ(sizeof(Coordinates), 4u);
    EXPECT_EQ(sizeof(StarObjectDrawFlag_t), 4u);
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
    EXPECT_EQ(sizeof(VemarStarBase), 56u);
    // The tool base and the plug-in classes add no data.
    EXPECT_EQ(sizeof(VemarToolBase), sizeof(VemarStarBase));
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
