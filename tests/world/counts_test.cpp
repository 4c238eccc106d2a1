/*
 * Checks that the item counters of rooms, nouns and the carried and worn places follow
 * adjust_count, and that codes of nothing in the game change nothing.
 */
#include <gtest/gtest.h>

#include "world/world.h"

namespace talvo {
namespace {

World small_world() {
    World w;
    w.max_room = 40;
    w.max_noun = 205;
    w.max_creature = 0;
    return w;
}

TEST(ItemCounts, MovesAreCountedAtBothEnds) {
    World w = small_world();
    w.room(5).item_count = 1;
    // Taking a noun, then wearing it.
    w.adjust_count(5, -1);
    w.adjust_count(Carried, +1);
    EXPECT_EQ(w.room(5).item_count, 0);
    EXPECT_EQ(w.carried_count, 1);
    w.adjust_count(Carried, -1);
    w.adjust_count(Worn, +1);
    EXPECT_EQ(w.carried_count, 0);
    EXPECT_EQ(w.worn_count, 1);
    EXPECT_EQ(w.count_at(Worn), 1);
}

TEST(ItemCounts, CodesOutsideTheGameAreIgnored) {
    World w = small_world();
    // Rooms end at 40, nouns at 205 and there are no creatures, so 150, 250 and 300 each name a
    // thing this world lacks.
    for (int code : {0, 150, 250, 300, 399, 999, -3}) {
        w.adjust_count(code, +1);
        EXPECT_EQ(w.count_at(code), 0) << code;
    }
    w.adjust_count(203, +1);
    EXPECT_EQ(w.count_at(203), 1);
    EXPECT_EQ(w.noun(203).item_count, 1);
}

TEST(ItemCounts, WrapAroundAtSixteenBits) {
    World w = small_world();
    w.carried_count = 32767;
    // The counter is a signed 16-bit number: 32767 + 1 becomes -32768 and is not held at the top.
    w.adjust_count(Carried, +1);
    EXPECT_EQ(w.carried_count, -32768);
}

}  // namespace
}  // namespace talvo
