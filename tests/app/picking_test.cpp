// Picking: the nearest feedback hit within the radius, mapped back to its
// object and index; host drawing (token 0) and far hits never picked.
#include <gtest/gtest.h>

#include "feedback.h"
#include "picking.h"

namespace {

TEST(Picking, NearestHitWithinRadius)
{
    FeedbackTokens tokens;
    auto* a = reinterpret_cast<VemarStarBase*>(0x1000);
    auto* b = reinterpret_cast<VemarStarBase*>(0x2000);
    const uint32_t ta = tokens.token_for(a, 0), tb = tokens.token_for(b, 2);
    const std::vector<FeedbackHit> hits = {{ta, 100.0, 100.0}, {tb, 112.0, 100.0}, {0, 110.0, 100.0}};
    VemarStarBase* object = nullptr;
    long index = -1;

    ASSERT_TRUE(pick_nearest(hits, tokens, 109.0, 101.0, 30.0, &object, &index));
    EXPECT_EQ(object, b);
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(pick_nearest(hits, tokens, 95.0, 100.0, 30.0, &object, &index));
    EXPECT_EQ(object, a);
    EXPECT_FALSE(pick_nearest(hits, tokens, 200.0, 100.0, 30.0, &object, &index));
    EXPECT_FALSE(pick_nearest({}, tokens, 100.0, 100.0, 30.0, &object, &index));
    // A token the registry never gave names nothing.
    EXPECT_FALSE(pick_nearest({{999u, 100.0, 100.0}}, tokens, 100.0, 100.0, 30.0, &object, &index));
}

}  // namespace
