// The fixed answers of a tool that owns no sky objects.
#include <cstring>

#include "landscapes_fixture.h"

namespace {

TEST_F(LandscapesTest, AnswersAsAToolWithoutObjects)
{
    GString* name = tool->Get_My_ClassName();
    EXPECT_STREQ(name->str, "landscapes");
    g_string_free(name, TRUE);
    EXPECT_EQ(tool->Get_Object_Name(0), nullptr);
    EXPECT_EQ(tool->m_index_count(), 0);

    star_object_info info;
    // Every byte starts as 0xff, so the zeros expected below can only come from Get_Info writing
    // them; a member it skipped would keep its set bits.
    memset(&info, 0xff, sizeof info);
    tool->Get_Info(&host.current_time, 0, &info);
    EXPECT_EQ(info.colour, 0);
    EXPECT_FALSE(info.colour_set || info.magnitude_set || info.info_value_set);
    EXPECT_EQ(info.magnitude, 0.0);
    EXPECT_EQ(info.info_value, 0.0);

    watching_date_t date = tool->Get_BestWatchingDate(0);
    // The bitwise OR is zero only when year, month and day are all zero.
    EXPECT_EQ(date.year | date.month | date.day, 0);

    unsigned char out[96];
    // The pattern makes any write show: both coordinate calls are refused and must leave all 96
    // bytes at 0x5a.
    memset(out, 0x5a, sizeof out);
    EXPECT_FALSE(tool->Get_SC_Coordinates(&host.current_time, 0, COORD_RECTANGULAR, out));
    EXPECT_FALSE(tool->Get_EC_Coordinates(&host.current_time, 0, COORD_EQUATORIAL, out));
    for (unsigned char byte : out)
        ASSERT_EQ(byte, 0x5a);
    EXPECT_FALSE(tool->On_PaintSelectionFlag(&host.current_time, VIEW_HORIZONTAL, 0, DRAW_FLAG_NONE));
    EXPECT_FALSE(tool->On_ShowText(&host.current_time, VIEW_HORIZONTAL, 0, nullptr));
    EXPECT_FALSE(tool->On_AddToSetup(nullptr));
    // None of the calls above may have reached the recording host.
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
