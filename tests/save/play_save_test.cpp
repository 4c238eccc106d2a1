// SAVE and RESTORE played at the prompt: the game goes back to the saved
// moment, and a restore that fails leaves the game where it was.
#include <gtest/gtest.h>

#include "support/play.h"

namespace talvo::testing {
namespace {

constexpr const char* Cottage = R"(
[game]
start_room = "kitchen"
intro = "Welcome to the cottage."

[[room]]
id = "kitchen"
name = "Kitchen"
description = "A warm kitchen."
exits = { north = "garden" }

[[room]]
id = "garden"
name = "Garden"
description = "An overgrown garden."
exits = { south = "kitchen" }

[[noun]]
id = "lamp"
name = "LAMP"
short = "A brass lamp."
location = "kitchen"
movable = true
weight = 1
size = 1
)";

TEST(PlaySave, RestoreGoesBackToTheSavedMoment) {
    EXPECT_TRUE(plays_as(Cottage, R"(
        Welcome to the cottage.
        >
        A warm kitchen.
        > get lamp
        > save
        > cottage
        > n
        An overgrown garden.
        > drop lamp
        > restore
        Saved files on this disk: COTTAGE
        > cottage
        A warm kitchen.
        ! can't restore
        > inventory
        ~ lamp
        # Restored in the room it was saved in: the cleared screen shows the room.
        # (The count of restores is the one of the file, plus one.)
        > restore
        > cottage
        A warm kitchen.
        > n
        > restore
        > nothere
        File not found, can't restore NOTHERE.$AV
        > n
        ! A warm kitchen.
        > look
        An overgrown garden.
        > inventory
        ~ lamp
        > quit
        ~ saved 1 times and restored 1 times
    )"));
}

// \undo takes a restore back like any other command that changed the game.
TEST(PlaySave, UndoTakesARestoreBack) {
    EXPECT_TRUE(plays_as(Cottage, R"(
        >
        > save
        > kitchen
        > n
        An overgrown garden.
        > restore
        > kitchen
        A warm kitchen.
        > \undo
        Undone: "RESTORE"
        An overgrown garden.
        > \redo
        Redone: "RESTORE"
        A warm kitchen.
        > quit
        ~ saved 1 times and restored 1 times
    )"));
}

}  // namespace
}  // namespace talvo::testing
