#include "platform/core/debug_break.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace wm {
namespace {

// A player who presses the key goes on playing; a developer who asked for the stop gets it
// (with no debugger attached, the trap ends the process).
TEST(DebugBreakDeathTest, StopsOnlyWhenTheDeveloperAskedForIt) {
    unsetenv("WM_DEBUG_BREAK");
    DebugBreakRequest();
    setenv("WM_DEBUG_BREAK", "0", 1);
    DebugBreakRequest();
    unsetenv("WM_DEBUG_BREAK");
    EXPECT_EXIT(
        {
            setenv("WM_DEBUG_BREAK", "1", 1);
            DebugBreakRequest();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTRAP), "");
}

}  // namespace
}  // namespace wm
