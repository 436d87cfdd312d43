#include "platform/app/median_window.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace wm {
namespace {

TEST(MedianWindow, MedianOfEverySampleWhileTheWindowHoldsThemAll) {
    struct Case {
        std::vector<float> samples;
        double median;
    };
    const Case cases[] = {
        {{}, 0},
        {{7}, 7},
        {{9, 1, 5, 3, 7}, 5},
        {{4, 1, 3, 2}, 3},  // even count: the upper of the two middles
        {{2, 2, 2, 100, 2}, 2},
        {{-1.5f, 0.25f, 10}, 0.25},
    };
    for (const Case& c : cases) {
        MedianWindow w(8);
        for (float s : c.samples) w.Add(s);
        EXPECT_EQ(w.Median(), c.median) << c.samples.size() << " samples";
        EXPECT_EQ(w.Size(), c.samples.size());
    }
}

TEST(MedianWindow, KeepsOnlyTheNewestSamplesInFixedMemory) {
    MedianWindow w(5);
    for (int i = 0; i < 3; ++i) w.Add(1000);  // an expensive start, later forgotten
    for (float s : {5.f, 1.f, 4.f, 2.f, 3.f}) w.Add(s);
    EXPECT_EQ(w.Size(), 5u);
    EXPECT_EQ(w.Median(), 3);
    w.Add(9);                  // replaces the oldest held sample, the 5
    w.Add(9);                  // then the 1
    EXPECT_EQ(w.Median(), 4);  // {4, 2, 3, 9, 9}
    for (int i = 0; i < 100000; ++i) w.Add(static_cast<float>(i % 7));
    EXPECT_EQ(w.Size(), 5u);
    EXPECT_EQ(w.Capacity(), 5u);
    EXPECT_EQ(w.Median(), 2);  // the last five, i % 7 for i = 99995..99999: 0, 1, 2, 3, 4
}

}  // namespace
}  // namespace wm
