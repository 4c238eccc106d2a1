/*
 * Checks the map drawn from a compiled game, first in memory and then through the talvo-dump
 * program. A small game source is compiled into a temporary directory, read back as a GameImage
 * and turned into Graphviz text, which must equal one expected text exactly. Both tests share that
 * source and that text, so a change to a room, exit or command in the one needs the matching
 * change in the other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler.h"
#include "dumper.h"
#include "support/fixture.h"

namespace talvo {
namespace {

// Rooms of every kind, a pair of exits, a guarded exit, a special move and
// a command's move.
constexpr const char* MapGame = R"([synonyms]
DUMMY_VERB1 = ["XYZZY"]
CHANGE_LOCATIONS = ["MOVE"]

[messages]
1 = "Not without a lamp."

[[room]]
id = "hall"
name = "Hall"
exits = { north = "kitchen", east = "pit" }

[[room]]
id = "kitchen"
name = "Kitchen"
exits = { south = "hall" }
special_room = "cellar"
key_noun = "lever"
locked_door = true

[[room]]
id = "pit"
name = "Pit"
death_room = true

[[room]]
id = "cellar"
name = "Cellar"
exits = { up = "kitchen" }

[[room]]
id = "garden"
name = "Garden"
wins_game = true

[[noun]]
id = "lever"
name = "LEVER"
location = "kitchen"
pullable = true

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"
movable = true

[[command]]
under = "EAST"
tokens = "AT_ROOM hall NOT IS_CARRIED lamp PRINT_MESSAGE 1 END_TURN"

[[command]]
under = "DUMMY_VERB1"
tokens = "AT_ROOM cellar GO_TO_ROOM garden END_TURN"
)";

// Rooms are numbered from 2 in source order, so the hall is r2 and the garden r6. Hall north and
// kitchen south join the same two rooms and share one edge, while the cellar's up exit has no way
// back and stays single. The raw string needs its own delimiter because the labels hold a closing
// parenthesis followed by a quote, which would end a plain one.
constexpr const char* MapDot = R"dot(// The map of the game: rooms, exits and the moves of the author's commands.
// Draw it with Graphviz: dot -Tsvg map.dot -o map.svg
digraph map {
  node [shape=box, style=rounded, fontname="Helvetica", fontsize=11];
  edge [fontname="Helvetica", fontsize=9];
  start [shape=point, width=0.15];
  r2 [label="Hall\n(2, hall)", style="rounded,bold"];
  start -> r2;
  r3 [label="Kitchen\n(3, kitchen)\na locked door"];
  r4 [label="Pit\n(4, pit)\ndeath", shape=octagon, color=red, fontcolor=red];
  r5 [label="Cellar\n(5, cellar)"];
  r6 [label="Garden\n(6, garden)\nwins the game", peripheries=2, color=darkgreen, fontcolor=darkgreen];
  r2 -> r3 [label="north / south", dir=both];
  r2 -> r4 [label="east (a command may stop it)", color=red, fontcolor=red, style=bold];
  r5 -> r3 [label="up"];
  r3 -> r5 [label="special: PULL or MOVE LEVER", style=dotted];
  r5 -> r6 [label="XYZZY", style=dashed];
}
)dot";

struct MapFixture {
    MapFixture() {
        CompileReport report = compile_to_directory(MapGame, "map.toml", dir.string(), "MAP");
        // Fatal assertions can't be used in a constructor, so compile errors are recorded as
        // failures and the test body still runs.
        for (const CompileError& e : report.errors) ADD_FAILURE() << e.text();
    }
    ~MapFixture() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir = testing::make_temp_directory();
};

TEST(Map, IsTheGamesRoomsExitsAndMovesInDot) {
    MapFixture game;
    GameImage image;
    ASSERT_EQ(read_game_image(game.dir, "MAP", image), std::nullopt);
    EXPECT_EQ(map_dot(image), MapDot);
}

// talvo-dump --map prints it; --map-svg draws it with Graphviz's dot, and
// says what is missing when dot is not there.
TEST(Map, TalvoDumpDrawsItWithDot) {
    MapFixture game;
    const std::string dump = std::string(TALVO_BINARY_DIR) + "/tools/dump/talvo-dump ";
    const std::string map = (game.dir / "MAP").string();
    const std::string out = (game.dir / "out.txt").string();
    ASSERT_EQ(std::system((dump + "--map " + map + " >" + out).c_str()), 0);
    std::stringstream printed;
    printed << std::ifstream(out).rdbuf();
    EXPECT_EQ(printed.str(), MapDot);

    const std::string svg = (game.dir / "map.svg").string();
    // The PATH setting holds for this one command, so the search for dot further down still uses
    // the real PATH.
    const int missing =
        std::system(("PATH=/nonexistent " + dump + "--map-svg " + svg + " " + map + " 2>" + out).c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS gives back the 1.
    EXPECT_EQ(WEXITSTATUS(missing), 1);
    std::stringstream error;
    error << std::ifstream(out).rdbuf();
    EXPECT_NE(error.str().find("--map-svg needs Graphviz's dot, which is not on the PATH"), std::string::npos)
        << error.str();
    EXPECT_FALSE(std::filesystem::exists(svg));

    // Skipping returns from the test here, so the checks above still run on machines without dot.
    if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz's dot is not installed";
    ASSERT_EQ(std::system((dump + "--map-svg " + svg + " " + map).c_str()), 0);
    std::stringstream drawn;
    drawn << std::ifstream(svg).rdbuf();
    EXPECT_NE(drawn.str().find("<svg"), std::string::npos);
    EXPECT_NE(drawn.str().find("Kitchen"), std::string::npos);
}

}  // namespace
}  // namespace talvo
