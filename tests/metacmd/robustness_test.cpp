// Commands as a damaged or hostile game file could hold them: random token
// slots, operands, REDIRECT targets and list indexes. Every call must end,
// touch nothing outside its tables and leave the player in a room of the
// game (run under the sanitizers to see the memory side).
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "meta_game.h"
#include "metacmd/metacmd.h"
#include "world/indexes.h"
#include "world/saved_game.h"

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

// A command's word as a damaged file could hold it: a word of the game,
// ANY, a REDIRECT stand-in or a word of nothing.
WordStr random_word(std::mt19937& rng) {
    static constexpr std::array<std::string_view, 9> words{"ANY", "WAIT", "COIN", "BAG", "TROLL",
                                                           "VERB", "NOUN", "NAME", "XYZZY"};
    return words[rng() % words.size()];
}

// Slots that mostly make sense: conditions, often under NOT or joined by
// OR, then actions, with operands that name the game's rooms, things,
// flags and variables.
void sensible_slots(const World& w, std::array<int16_t, TokenSlots>& slots, std::mt19937& rng) {
    static constexpr std::array<int16_t, 10> operands{0, 1, 2, 3, 200, 201, 300, 5, 27, -1};
    std::size_t k = 0;
    auto put = [&](int16_t value) {
        if (k < slots.size()) slots[k++] = value;
    };
    slots.fill(0);
    while (k < slots.size() && rng() % 6 != 0) {
        if (rng() % 3 == 0) put(90);                                   // NOT
        const bool action = rng() % 3 == 0;
        const auto token = static_cast<int16_t>(action ? 92 + rng() % 79 : rng() % 90);
        put(token);
        for (int n = 0; n < w.token_params[static_cast<std::size_t>(token)]; ++n) {
            put(operands[rng() % operands.size()]);
        }
        if (!action && rng() % 3 == 0) put(91);                        // OR
    }
}

// Random slots, verb codes, words and list bounds for every command of the
// world, then the world's indexes built again.
void scramble(World& w, std::mt19937& rng) {
    for (int c = 1; c <= w.command_count; ++c) {
        MetaCommand& command = w.commands[static_cast<std::size_t>(c)];
        if (rng() % 2 == 0) {
            sensible_slots(w, command.tokens, rng);
        } else {
            for (auto& slot : command.tokens) slot = random_slot(rng);
        }
        // Never a question: the test has no one to answer it.
        for (auto& slot : command.tokens) {
            const int t = slot & 0xFF;
            if (t == 84 || t == 85 || t == 141 || t == 150 || t == 151) slot = 0;
        }
        if (rng() % 3 == 0) command.verb_code = random_slot(rng);
        if (rng() % 4 == 0) command.verb_code = static_cast<int16_t>(2000 + rng() % 450);
        if (rng() % 2 == 0) command.verb = random_word(rng);
        if (rng() % 2 == 0) command.noun = random_word(rng);
        if (rng() % 2 == 0) command.object = random_word(rng);
    }
    const int wait = 27;
    if (rng() % 2 == 0) w.command_start[wait] = random_slot(rng);
    if (rng() % 2 == 0) w.command_end[wait] = random_slot(rng);
    build_indexes(w);
}

TEST(Robustness, RandomCommandsEndAndStayInTheWorld) {
    std::mt19937 rng(20261218);
    for (int round = 0; round < 300; ++round) {
        MetaGame m(source);
        World& w = m.world();
        scramble(w, rng);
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

// The decoded commands do what the records say: the same scrambled
// commands, once decoded and once from the records (the trace's path, with
// the trace off), give the same text, the same world and the same words.
TEST(Robustness, DecodedCommandsDoAsTheRecords) {
    std::mt19937 rng(20261219);
    for (int round = 0; round < 100; ++round) {
        MetaGame decoded(source);
        MetaGame records(source);
        std::mt19937 copy = rng;
        scramble(decoded.world(), rng);
        scramble(records.world(), copy);
        records.world().code = CommandCode();
        const int16_t noun = random_slot(rng);
        const int16_t object = random_slot(rng);
        // ALL as the noun: the verbs that actions call rename the noun as
        // they go, and the commands after them must see the new word.
        static constexpr std::array<std::string_view, 4> nouns{"COIN", "ALL", "BAG", ""};
        const std::string_view noun_word = nouns[rng() % nouns.size()];
        for (MetaGame* m : {&decoded, &records}) {
            m->game().parse.noun_number = noun;
            m->game().parse.object_number = object;
            m->game().options.no_wait = true;
            m->game().random.reseed(static_cast<uint64_t>(round) + 1);
            // Three calls: what the actions of one changed, the next reads.
            for (int call = 0; call < 3; ++call) m->run("WAIT", noun_word, "BAG");
        }
        const Game& a = decoded.game();
        const Game& b = records.game();
        ASSERT_EQ(decoded.text(), records.text()) << "round " << round;
        EXPECT_EQ(capture_saved_game(a.world, a.files.dat_file_name), capture_saved_game(b.world, b.files.dat_file_name))
            << "round " << round;
        EXPECT_EQ(a.parse.verb_word, b.parse.verb_word) << "round " << round;
        EXPECT_EQ(a.parse.noun_word, b.parse.noun_word) << "round " << round;
        EXPECT_EQ(a.parse.object_word, b.parse.object_word) << "round " << round;
        EXPECT_EQ(a.turn.command_pending, b.turn.command_pending) << "round " << round;
    }
}

}  // namespace
}  // namespace talvo::test
