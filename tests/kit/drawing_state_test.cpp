// The drawing-state guard: one push when made, one pop when its scope is
// left, whichever way it is left, inner guards popping first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/drawing_state.h"
#include "recording_host.h"

namespace {

// Two nested guards with a host call in each scope; `leave_at` says where
// the inner scope is left: 0 at its end, 1 by an early return, 2 by an
// exception.
void paint(RecordingHost* host, int leave_at)
{
    vemar_kit::DrawingState outer(host);
    host->Begin_Depth_Range(1.0);
    {
        vemar_kit::DrawingState inner(host);
        if (leave_at == 1)
            return;
        if (leave_at == 2)
            throw std::runtime_error("paint failed");
        host->Load_Projection(0);
    }
    host->End_Depth_Range();
}

TEST(DrawingState, EveryExitPopsWhatWasPushedInnerFirst)
{
    const std::vector<std::string> open = {"Push_Drawing_State()", "Begin_Depth_Range(1)", "Push_Drawing_State()"};
    const std::vector<std::string> pops = {"Pop_Drawing_State()", "Pop_Drawing_State()"};
    struct Case {
        int leave_at;
        std::vector<std::string> between;  // calls after the inner push, before the last pop
    } cases[] = {
        {0, {"Load_Projection(0)", "Pop_Drawing_State()", "End_Depth_Range()"}},
        {1, {"Pop_Drawing_State()"}},
        {2, {"Pop_Drawing_State()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave_at);
        RecordingHost host;
        // The depth at each pop shows the guards unwinding one by one.
        std::vector<int> depth_after_pop;
        host.on_pop = [&] { depth_after_pop.push_back(host.depth); };
        try {
            paint(&host, c.leave_at);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.leave_at, 2);
        }
        std::vector<std::string> expected = open;
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        expected.push_back("Pop_Drawing_State()");
        EXPECT_EQ(host.calls, expected);
        EXPECT_EQ(depth_after_pop, (std::vector<int>{1, 0}));
    }
}

}  // namespace
