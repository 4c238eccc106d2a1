// Undo reads again, after a line, only the records the line reached for
// writing (World::written): every way the game writes a saved field must
// mark its record, or undo would lose the change. Each line below writes
// through another path (the verbs, the creatures' turn, moving with a
// follower, the author's commands, RESTORE); after each one the image undo
// kept must be the whole image of the world, and \undo and \redo must give
// back exactly the saved game before and after the line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "control/control.h"
#include "support/fixture.h"
#include "world/save_image.h"
#include "world/saved_game.h"

namespace talvo::testing {
namespace {

constexpr const char* Cellars = R"(
[game]
start_room = "hall"
treasure_room = "hall"

[[room]]
id = "hall"
name = "Hall"
description = "A hall."
exits = { east = "cellar" }

[[room]]
id = "cellar"
name = "Cellar"
description = "A cellar."
exits = { west = "hall" }

[[room]]
id = "vault"
name = "Vault"
description = "A vault."

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp."
location = "hall"
size = 2
movable = true
light_source = true

[[noun]]
id = "key"
name = "KEY"
short = "A key."
location = "hall"
size = 1
movable = true

[[noun]]
id = "chest"
name = "CHEST"
short = "A chest."
location = "hall"
size = 50
closable = true
lockable = true
key = "key"

[[noun]]
id = "coin"
name = "COIN"
short = "A coin."
location = "hall"
size = 1
movable = true

[[noun]]
id = "coat"
name = "COAT"
short = "A coat."
location = "hall"
size = 3
movable = true
wearable = true

[[noun]]
id = "pistol"
name = "PISTOL"
short = "A pistol."
location = "carried"
size = 2
movable = true
can_shoot = true
shots = 3

[[noun]]
id = "lever"
name = "LEVER"
short = "A lever."
location = "hall"
size = 50
pullable = true

[[creature]]
id = "dog"
name = "DOG"
short = "A dog."
location = "hall"
follows_player = true

[[creature]]
id = "troll"
name = "TROLL"
short = "A troll."
location = "vault"
hostile = true
attack_limit = 50
patience = 40

[[command]]
under = "PULL"
noun = "LEVER"
tokens = """FLAG_SET 3 VAR_ADD 2 5 COUNTER_START 4 SET_PASSAGE 1 vault REDESCRIBE_ROOM
  STOP_FOLLOWING dog PUT_AT coin chest ADD_POINTS 2 END_TURN"""
)";

SavedGame saved(const Game& g) { return capture_saved_game(g.world, g.files.dat_file_name); }

class UndoMarks : public ::testing::Test {
protected:
    UndoMarks() : f(Cellars) {
        f.terminal.line_mode = true;
        f.game.options.no_wait = true;
        f.terminal.type("\r");  // the title's pause
        start_game(f.game);
        f.terminal.take_text();
    }
    // Plays one typed line at the prompt and takes what it wrote.
    void play(std::string_view line) {
        f.terminal.type(std::string(line) + "\r");
        play_prompt(f.game);
        f.terminal.take_text();
    }
    GameFixture f;
};

TEST_F(UndoMarks, EveryWritePathIsSeenAndUndoneExactly) {
    const std::string_view lines[] = {
        "get lamp",      // a noun's location, the item counts
        "light lamp",    // is_on
        "unlock chest",  // without the key: nothing changes but the turn
        "get key",
        "open chest",  // is_open
        "close chest",
        "lock chest with key",  // is_locked
        "unlock chest with key",
        "open chest",
        "put lamp in chest",  // position, a container's count
        "get lamp",           // the position ended
        "wear coat",          // worn_count
        "e",                  // the room, the follower's location, seen_flag
        "w",
        "pull lever",  // flags, variables, counters, exits, points, seen_flag, following, PUT_AT
        "n",
        "fire pistol at troll",  // shots, the troll's anger
        "inventory",
        "drop all",
    };
    for (std::string_view line : lines) {
        SCOPED_TRACE(std::string(line));
        const SavedGame before = saved(f.game);
        play(line);
        const SavedGame after = saved(f.game);
        EXPECT_TRUE(image_is_current(f.game.world, f.game.control.image_now));
        if (after == before) continue;
        play("\\undo");
        EXPECT_EQ(saved(f.game), before);
        EXPECT_TRUE(image_is_current(f.game.world, f.game.control.image_now));
        play("\\redo");
        EXPECT_EQ(saved(f.game), after);
    }
    EXPECT_GE(f.game.control.undo.size(), 15u);
}

// RESTORE writes every record at once; SAVE writes only the save count.
TEST_F(UndoMarks, SaveAndRestoreAreUndone) {
    play("get lamp");
    f.terminal.type("save\rUNDO1\r");
    play_prompt(f.game);
    f.terminal.take_text();
    ASSERT_TRUE(image_is_current(f.game.world, f.game.control.image_now));
    play("drop lamp");
    play("e");
    const SavedGame moved = saved(f.game);
    f.terminal.type("restore\rUNDO1\r");
    play_prompt(f.game);
    f.terminal.take_text();
    ASSERT_EQ(f.game.world.current_room, 2);
    EXPECT_TRUE(image_is_current(f.game.world, f.game.control.image_now));
    play("\\undo");
    EXPECT_EQ(saved(f.game), moved);
}

}  // namespace
}  // namespace talvo::testing
