// A small compiled game for the parser tests, and a driver that feeds a
// typed line through the parser the way the prompt loop does: normalised,
// the addressee taken off, cut at AND and THEN, each piece analysed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/test_terminal.h"
#include "support/fixture.h"

namespace talvo::parser_test {

// Hall (2) and cellar (3); nouns from 200 and creatures from 300 as listed.
inline constexpr std::string_view ParserWorld = R"(
[game]
start_room = "hall"
intro = "Test."

[synonyms]
GET = ["GRAB"]
DROP = ["DISCARD"]
DUMMY_VERB3 = ["DISCARD"]
DUMMY_VERB1 = ["XYZZY", "PLUGH"]

[[room]]
id = "hall"
name = "Hall"
replace_word = "GET"
replace_list = " SNATCH DISCARD "

[[room]]
id = "cellar"
name = "Cellar"

[[noun]]
id = "lamp"            # 200
name = "LAMP"
adjective = "BRASS"
location = "hall"
weight = 5

[[noun]]
id = "red_lamp"        # 201
name = "LAMP"
adjective = "RED"
location = "cellar"

[[noun]]
id = "ball"            # 202
name = "BALL"
adjective = "RED"
location = "hall"

[[noun]]
id = "cube"            # 203
name = "CUBE"
adjective = "SMALL"
location = "hall"

[[noun]]
id = "box"             # 204
name = "BOX"
adjective = "WOODEN"
location = "hall"
closable = true
is_open = true

[[noun]]
id = "coin"            # 205
name = "COIN"
adjective = "GOLD"
location = "box"
weight = 2

[[noun]]
id = "coat"            # 206: known by its synonyms only
name = "COAT"
adjective = "OLD"
synonyms = ["JACKET", "ANORAK"]
location = "carried"
weight = 4
size = 6

[[noun]]
id = "chest"           # 207
name = "CHEST"
adjective = "IRON"
location = "hall"
closable = true

[[noun]]
id = "gem"             # 208
name = "GEM"
adjective = "GREEN"
location = "chest"

[[noun]]
id = "keys"            # 209
name = "KEYS"
location = "cellar"
plural = true

[[noun]]
id = "bag"             # 210: carried and closed
name = "BAG"
adjective = "CLOTH"
location = "carried"
closable = true
weight = 1
size = 2

[[noun]]
id = "stone"           # 211
name = "STONE"
adjective = "GREY"
location = "bag"
weight = 7
size = 3

[[noun]]
id = "hat"             # 212
name = "HAT"
adjective = "TALL"
location = "worn"
weight = 3
size = 3

[[creature]]
id = "bob"             # 300
name = "BOB"
adjective = "OLD"
synonyms = ["BOB", "ROBERT"]
location = "hall"
gender = "he"

[[creature]]
id = "troll"           # 301
name = "TROLL"
adjective = "UGLY"
location = "cellar"
)";

// What one piece of a line gave.
struct Piece {
    std::string verb, noun, prep, object;
    int noun_number = 0;
    int object_number = 0;
    bool failed = false;
    std::string typed_verb;
    std::string noun_adjective, object_adjective;
};

class ParserGame {
public:
    // The game compiled from the source and loaded, in its start room.
    explicit ParserGame(std::string_view source = ParserWorld) : fixture_(source) {}

    Game& game() { return fixture_.game; }
    platform::TestTerminal& terminal() { return fixture_.terminal; }

    // The line as the player typed it, in upper case, through the parser.
    std::vector<Piece> type_line(std::string_view line);
    // The text printed since the last call, CR removed, blank lines dropped.
    std::string said();

private:
    testing::GameFixture fixture_;
};

}  // namespace talvo::parser_test
