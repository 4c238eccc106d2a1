#include "control/undo_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvo {
namespace {

std::vector<std::string> commands_newest_first(const UndoSteps& steps) {
    std::vector<std::string> commands;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) commands.push_back(step->command);
    return commands;
}

// Past UndoDepth the oldest step goes; the ring reads in order across its
// wrap, both ways.
TEST(UndoSteps, KeepsTheNewestUndoDepthInOrder) {
    UndoSteps steps;
    for (int i = 0; i < 150; ++i) steps.push_back({{{static_cast<uint32_t>(i), 1}}, std::to_string(i)});
    ASSERT_EQ(steps.size(), UndoDepth);
    EXPECT_EQ(steps[0].command, "50");
    EXPECT_EQ(steps.back().command, "149");
    int expected = 50;
    for (const UndoStep& step : steps) EXPECT_EQ(step.command, std::to_string(expected++));
    const std::vector<std::string> newest = commands_newest_first(steps);
    ASSERT_EQ(newest.size(), UndoDepth);
    EXPECT_EQ(newest.front(), "149");
    EXPECT_EQ(newest.back(), "50");
}

// A kept game is read newest first: each older step goes in front, until
// the list is full.
TEST(UndoSteps, OlderStepsGoInFrontUntilFull) {
    UndoSteps steps{{{}, "NEWER"}, {{}, "NEWEST"}};
    steps.push_front({{}, "OLDER"});
    EXPECT_EQ(commands_newest_first(steps), (std::vector<std::string>{"NEWEST", "NEWER", "OLDER"}));
    for (int i = 0; i < 150; ++i) steps.push_front({{}, "OLD"});
    ASSERT_EQ(steps.size(), UndoDepth);
    EXPECT_EQ(steps.back().command, "NEWEST");
    EXPECT_EQ(steps[0].command, "OLD");
}

// A popped step's place keeps its storage for the next push.
TEST(UndoSteps, APlaceKeepsItsStorage) {
    UndoSteps steps;
    UndoStep& first = steps.push_back_place();
    first.changes.assign(40, ImageChange{});
    const ImageChange* storage = first.changes.data();
    steps.pop_back();
    EXPECT_TRUE(steps.empty());
    UndoStep& again = steps.push_back_place();
    EXPECT_EQ(again.changes.data(), storage);
    EXPECT_GE(again.changes.capacity(), 40u);
    steps.clear();
    EXPECT_EQ(steps.begin(), steps.end());
}

}  // namespace
}  // namespace talvo
