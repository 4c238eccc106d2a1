// Commands as a damaged or hostile game file could hold them: random token
// slots, operands, REDIRECT targets and list indexes. Every call must end,
// touch nothing outside its tables and leave the player in a room of the
// game (run under the sanitizers to see the memory side).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "meta_game.h"
#include "metacmd/metacmd.h"

namespace talvo::test {
namespace {

constexpr std::string_view source = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"
exits = { north = "attic" }

[[room]]
id = "attic"
name = "Attic"

[[noun]]
id = "bag"
name = "BAG"
location = "carried"
closable = true
is_open = true

[[noun]]
id = "coin"
name = "COIN"
location = "bag"

[[creature]]
id = "troll"
name = "TROLL"
location = "hall"
follows_player = true

[[command]]
under = "WAIT"
tokens = "DONE"

[[command]]
under = "WAIT"
tokens = "DONE"

[[command]]
under = "WAIT"
tokens = "DONE"

[[command]]
under = "WAIT"
tokens = "DONE"
)";

int16_t random_slot(std::mt19937& rng) {
    // Mostly real tokens and small operands, sometimes anything at all.
    switch (rng() % 4) {
        case 0: return static_cast<int16_t>(rng() % 171);
        case 1: return static_cast<int16_t>(static_cast<int>(rng() % 1200) - 100);
        case 2: return static_cast<int16_t>(rng() % 30);
        default: return static_cast<int16_t>(rng());
    }
}

TEST(Robustness, RandomCommandsEndAndStayInTheWorld) {
    std::mt19937 rng(20261218);
    for (int round = 0; round < 300; ++round) {
        MetaGame m(source);
        World& w = m.world();
        for (int c = 1; c <= w.command_count; ++c) {
            for (auto& slot : w.commands[static_cast<std::size_t>(c)].tokens) slot = random_slot(rng);
            // Never a question: the test has no one to answer it.
            for (auto& slot : w.commands[static_cast<std::size_t>(c)].tokens) {
                const int t = slot & 0xFF;
                if (t == 84 || t == 85 || t == 141 || t == 150 || t == 151) slot = 0;
            }
            if (rng() % 3 == 0) w.commands[static_cast<std::size_t>(c)].verb_code = random_slot(rng);
            if (rng() % 4 == 0) w.commands[static_cast<std::size_t>(c)].verb_code = static_cast<int16_t>(2000 + rng() % 450);
        }
        const int wait = 27;
        if (rng() % 2 == 0) w.command_start[wait] = random_slot(rng);
        if (rng() % 2 == 0) w.command_end[wait] = random_slot(rng);
        w.flags[0] = rng() % 8 == 0;
        m.game().parse.noun_number = random_slot(rng);
        m.game().parse.object_number = random_slot(rng);
        m.game().options.no_wait = true;

        m.run("WAIT", "COIN", "BAG");
        EXPECT_TRUE(w.is_room(w.current_room)) << "round " << round << ": room " << w.current_room;
        EXPECT_GE(w.count_at(Carried), 0) << "round " << round;
        (void)m.text();
    }
}

}  // namespace
}  // namespace talvo::test
