// A small game for the tests of talvo-check, written into a scratch folder
// as its source: a hall with a cellar below (a coin worth 10 points), a
// corridor east whose far end is a pit (a death two moves from the start),
// a garden north that wins, an attic that nothing leads to (with a gem
// worth 5 that can never be won), a password question and a command that
// can never fire.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/fixture.h"

namespace talvo::testing {

inline constexpr const char* CheckGameSource = R"([game]
intro = "A small test of a game."

[messages]
1 = "Correct. A bell rings."
2 = "Wrong."
3 = "Never."

[[question]]
text = "What is the password?"
answer = "PLUGH"

[[room]]
id = "hall"
name = "Hall"
description = "You are in the hall."
exits = { down = "cellar", east = "corridor", north = "garden" }

[[room]]
id = "cellar"
name = "Cellar"
description = "You are in the cellar."
exits = { up = "hall" }

[[room]]
id = "corridor"
name = "Corridor"
description = "You are in a corridor."
exits = { west = "hall", east = "pit" }

[[room]]
id = "pit"
name = "Pit"
description = "You fall into the pit."
death_room = true

[[room]]
id = "garden"
name = "Garden"
description = "You are in the garden. You have won."
wins_game = true

[[room]]
id = "attic"
name = "Attic"
description = "You are in the attic."

[[noun]]
id = "coin"
name = "COIN"
short = "A coin lies here."
location = "cellar"
movable = true
points = 10

[[noun]]
id = "gem"
name = "GEM"
short = "A gem lies here."
location = "attic"
movable = true
points = 5

[[command]]
under = "YELL"
tokens = "ASK_QUESTION 1 ANSWER_RIGHT PRINT_MESSAGE 1 END_TURN"

[[command]]
under = "YELL"
tokens = "ANSWER_WRONG PRINT_MESSAGE 2 END_TURN"

[[command]]
under = "WAIT"
tokens = "AT_ROOM attic PRINT_MESSAGE 3 END_TURN"
)";

// The game's source as game.toml in a new scratch folder.
inline std::filesystem::path write_check_game() {
    const std::filesystem::path dir = make_temp_directory();
    std::ofstream(dir / "game.toml") << CheckGameSource;
    return dir;
}

}  // namespace talvo::testing
