// Fuzz target for the parser: typed lines against a small compiled game.
//
// The input's first byte says how many of the following byte pairs move
// things about (any location code, containers opened and shut, loops
// included); the rest is typed at the keyboard, each line read by the line
// editor as at the prompt, and the answers to the "Which" question come
// from the same keys. Every line goes through normalisation, the addressee,
// the cut at AND and THEN and sentence analysis, then the presence check
// and the lookups the verbs use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "control/control.h"
#include "parser/parser.h"
#include "support/fixture.h"
#include "platform/test_terminal.h"

namespace {

using namespace talvo;

// Two rooms; namesakes here and elsewhere, containers open and shut, a
// thing known by synonyms, plural things, two creatures.
constexpr std::string_view FuzzGame = R"(
[game]
start_room = "hall"

[synonyms]
GET = ["GRAB", "TAKE"]
DUMMY_VERB1 = ["XYZZY"]
DUMMY_VERB2 = ["GRAB"]

[[room]]
id = "hall"
name = "Hall"
replace_word = "PUT"
replace_list = " STUFF SHOVE "
exits = { north = "cellar" }

[[room]]
id = "cellar"
name = "Cellar"

[[noun]]
id = "lamp"
name = "LAMP"
adjective = "BRASS"
location = "hall"

[[noun]]
id = "red_lamp"
name = "LAMP"
adjective = "RED"
location = "hall"

[[noun]]
id = "green_lamp"
name = "LAMP"
adjective = "GREEN"
location = "cellar"

[[noun]]
id = "box"
name = "BOX"
adjective = "WOODEN"
location = "hall"
closable = true
is_open = true

[[noun]]
id = "coin"
name = "COIN"
adjective = "GOLD"
location = "box"
weight = 30000

[[noun]]
id = "coat"
name = "COAT"
synonyms = ["JACKET", "IT", "ALL"]
location = "carried"
weight = 30000

[[noun]]
id = "keys"
name = "KEYS"
plural = true
location = "worn"

[[noun]]
id = "chest"
name = "CHEST"
location = "carried"
closable = true

[[creature]]
id = "bob"
name = "BOB"
adjective = "OLD"
synonyms = ["BOB", "ROBERT", "LAMP"]
location = "hall"

[[creature]]
id = "troll"
name = "TROLL"
location = "cellar"
)";

World fuzz_world() {
    testing::GameFixture fixture(FuzzGame);
    return fixture.game.world;
}

constexpr int16_t location_codes[] = {0, 1, 1000, 2, 3, 4, -1, 150, 199, 299, 399, 5000, -32768};

// Moves things to the places the input names and returns the things moved.
std::vector<int> scramble(Game& g, const uint8_t*& data, std::size_t& size) {
    std::vector<int> moved;
    if (size == 0) return moved;
    int moves = data[0] % 16;
    ++data;
    --size;
    World& w = g.world;
    int things = (w.max_noun - FirstNoun + 1) + (w.max_creature >= FirstCreature ? w.max_creature - FirstCreature + 1 : 0);
    for (; moves > 0 && size >= 2; --moves, data += 2, size -= 2) {
        int index = data[0] % things;
        int thing = index <= w.max_noun - FirstNoun ? FirstNoun + index : FirstCreature + (index - (w.max_noun - FirstNoun + 1));
        moved.push_back(thing);
        int16_t code;
        uint8_t pick = data[1];
        if (pick < 64) {
            code = location_codes[pick % (sizeof location_codes / sizeof location_codes[0])];
        } else {
            code = static_cast<int16_t>(FirstNoun + pick % (w.max_noun - FirstNoun + 1));
        }
        if (w.is_creature(thing)) {
            w.creature(thing).location = code;
        } else {
            w.noun(thing).location = code;
            w.noun(thing).is_open = (pick & 1) != 0;
        }
    }
    return moved;
}

void parse_line(Game& g, LineStr line) {
    ControlState& c = g.control;
    ParseState& p = g.parse;
    normalise_line(g, line);
    take_addressee(g, line);
    c.input_line = line;
    c.line_was_split = false;
    c.more_commands = false;
    p.previous_verb = " ";
    for (int piece = 0; piece < 100; ++piece) {
        cut_next_command(c);
        parse_command(g, c.command_text, c.input_line.view(), c.line_was_split || c.more_commands);
        p.previous_verb = p.verb_word;
        if (p.parse_failed) break;
        (void)check_presence(g, p.noun_word, p.object_word);
        (void)adjective_of(g, p.noun_number);
        if (!c.more_commands) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const World base = fuzz_world();
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    auto g = std::make_unique<Game>(terminal, printer);
    g->world = base;
    const std::vector<int> moved = scramble(*g, data, size);
    std::string keys(reinterpret_cast<const char*>(data), size);
    for (char& k : keys) {
        if (k == '\n') k = '\r';
    }
    terminal.type(keys);
    terminal.type("\r");
    for (int lines = 0; lines < 200 && !g->console.input_ended && terminal.key_waiting(); ++lines) {
        parse_line(*g, read_command_line(*g, talvo::platform::InputKind::Command));
    }
    // Every chain of places ends, loops of containers included. Only a moved
    // thing can be in a loop, and climbing one costs the square of the depth
    // bound, so only the first is climbed here; the weight and size below
    // climb every chain the game's way.
    if (!moved.empty()) (void)outer_location(*g, moved.front());
    (void)carried_weight(*g);
    (void)carried_size(*g);
    return 0;
}
