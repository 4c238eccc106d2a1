// The score: sixteen-bit wrapping, and what counts as being in the treasure
// room.
#include <gtest/gtest.h>

#include "score/score.h"
#include "support/fixture.h"

namespace talvo::testing {
namespace {

// The lamp is in the box the player carries; the torch lies in the
// treasure room.
constexpr const char* Vaults = R"(
[game]
start_room = "cellar"
treasure_room = "vault"
resurrection_room = "cellar"

[[room]]
id = "cellar"
name = "Cellar"
description = "A cellar."
exits = { north = "crypt", up = "vault" }

[[room]]
id = "crypt"
name = "Crypt"
description = "A crypt."
exits = { south = "cellar" }

[[room]]
id = "vault"
name = "Vault"
description = "A vault."

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp."
location = "box"

[[noun]]
id = "box"
name = "BOX"
short = "A box."
location = "carried"
is_open = true

[[noun]]
id = "torch"
name = "TORCH"
short = "A torch."
location = "vault"
)";

constexpr int Cellar = 2, CryptRoom = 3;
constexpr int Lamp = 200, Box = 201, Torch = 202;

class Score : public ::testing::Test {
protected:
    Game& g() { return game.game; }
    GameFixture game{Vaults};
};

TEST_F(Score, ScoresWrapAtSixteenBits) {
    World& w = g().world;
    w.noun(Lamp).points = 30000;
    w.noun(Box).points = 30000;
    build_indexes(w);
    EXPECT_EQ(compute_score(g()), -5536);
    // The torch scores in the treasure room, wherever the player is.
    w.noun(Lamp).points = 0;
    w.noun(Box).points = 0;
    w.noun(Torch).points = 7;
    build_indexes(w);
    EXPECT_EQ(compute_score(g()), 7);
    move_thing(w, Torch, CryptRoom);
    EXPECT_EQ(compute_score(g()), 0);
}

TEST_F(Score, ThingsThatAreNowhereScoreNothingWithoutATreasureRoom) {
    World& w = g().world;
    w.treasure_room = 0;  // the game has none
    w.noun(Torch).points = 7;
    build_indexes(w);
    EXPECT_EQ(compute_score(g()), 0);
    move_thing(w, Torch, Nowhere);
    EXPECT_EQ(compute_score(g()), 0);
    move_thing(w, Torch, Cellar);
    EXPECT_EQ(compute_score(g()), 7);
}

// A world whose indexes were never built (or were cleared) is scored by a
// scan of every slot, with the same result.
TEST_F(Score, RoomsSeenAndThingsScoreTheSameWithoutTheIndexes) {
    World& w = g().world;
    w.room(Cellar).points = 2;
    w.room(CryptRoom).points = 4;
    w.room(Cellar).seen_flag = true;
    w.noun(Torch).points = 7;
    w.bonus_points = 10;
    build_indexes(w);
    EXPECT_EQ(compute_score(g()), 19);
    w.scoring = PointsIndex{};
    EXPECT_EQ(compute_score(g()), 19);
    w.room(CryptRoom).seen_flag = true;
    EXPECT_EQ(compute_score(g()), 23);
}

}  // namespace
}  // namespace talvo::testing
