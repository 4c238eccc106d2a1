// The program the decoded commands are compiled into does what the records
// say, on long lists of the shapes the benchmark games hold: every-turn
// commands whose conditions all hold, CHANCE, OR chains over rooms, NOT,
// an action inside a chain, a carried thing inside a carried box, the
// verb lists tested by NOUN_IS, REDIRECT, and a tool that watches which
// commands fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "meta_game.h"
#include "world/indexes.h"
#include "world/saved_game.h"

namespace talvo::test {
namespace {

constexpr std::string_view world_source = R"(
[game]
start_room = "hall"

[synonyms]
DUMMY_VERB1 = ["SNATCH"]

[[room]]
id = "hall"
name = "Hall"
exits = { north = "attic" }

[[room]]
id = "attic"
name = "Attic"

[[noun]]
id = "key"
name = "KEY"
location = "carried"

[[noun]]
id = "box"
name = "BOX"
location = "carried"
closable = true
is_open = true

[[noun]]
id = "lamp"
name = "LAMP"
location = "box"

[[noun]]
id = "coin"
name = "COIN"
location = "hall"

[messages]
1 = "One: #VAR2#."
2 = "Two."
3 = "Three."
4 = "Four."
5 = "Five."
)";

// Every-turn commands, then the lists of EXAMINE and SNATCH.
constexpr std::array<std::string_view, 18> every_turn{
    "FIRST_TURN COUNTER_START 1 VAR_SET 1 0 DONE",
    "IS_CARRIED key TURNS_GT 0 VAR_LT 1 100 CHANCE 50 VAR_ADD 2 1",
    "IS_CARRIED lamp VAR_ADD 3 1",
    "NOT IS_CARRIED key OR IS_CARRIED coin VAR_ADD 12 1",
    "FLAG_ON 7 OR IS_CARRIED lamp VAR_ADD 13 1",
    "AT_ROOM hall OR AT_ROOM attic OR FLAG_ON 5 VAR_ADD 4 1 DONE",
    "NOT IS_ON lamp IS_PRESENT coin PRINT_MESSAGE 1 FLAG_SET 6",
    "FLAG_ON 7 OR VAR_ADD 5 1 VAR_ADD 6 1",
    "NOT VAR_ADD 7 1 FLAG_SET 8",
    "COUNTER_GT 1 0 NOUN_IS coin PRINT_MESSAGE 2 ADD_POINTS 1",
    "CARRYING_SOMETHING FLAG_OFF 9 FLAG_SET 9 PRINT_MESSAGE 3",
    "CARRYING_NOTHING FLAG_SET 10",
    "OBJECT_IS box FLAG_CLEAR 6",
    "FLAG_ON 7 OR FLAG_ON 10 FLAG_ON 11 OR FLAG_ON 5 CHANCE 30 VAR_SUB 8 1",
    "AT_ROOM_GT 1 AT_ROOM_LT 300 VAR_EQ 2 0 VAR_GT 2 -1 COUNTER_EQ 1 1 COUNTER_LT 1 5 FLAG_SET 12",
    "FLAG_ON 13 STOP_COMMANDS",
    "TURNS_LT 3 TURNS_EQ 0 FLAG_CLEAR 9",
    "FLAG_ON 14 GO_TO_ROOM attic FLAG_CLEAR 14 VAR_ADD 9 1",
};

std::string source() {
    std::string s(world_source);
    auto command = [&s](std::string_view under, std::string_view noun, std::string_view tokens) {
        s += "[[command]]\nunder = \"" + std::string(under) + "\"\n";
        if (!noun.empty()) s += "noun = \"" + std::string(noun) + "\"\n";
        s += "tokens = \"" + std::string(tokens) + "\"\n\n";
    };
    // The every-turn list four times over, as a long list is.
    for (int copy = 0; copy < 4; ++copy) {
        for (std::string_view tokens : every_turn) command("ANY", "", tokens);
    }
    command("EXAMINE", "", "NOUN_IS coin PRINT_MESSAGE 4 DONE");
    command("EXAMINE", "BOX", "PRINT_MESSAGE 5 END_TURN");
    command("EXAMINE", "LAMP", "VAR_ADD 10 1");
    // A run of commands with the same words, which a call refuses at once.
    for (int copy = 0; copy < 3; ++copy) command("EXAMINE", "KEY", "VAR_ADD 15 1");
    command("EXAMINE", "", "VAR_ADD 14 1");
    s += "[[command]]\nunder = \"DUMMY_VERB1\"\ntokens = \"REDIRECT\"\n"
         "redirect = { verb = \"EXAMINE\", noun = \"NOUN\", object = \"OBJECT\" }\n\n";
    // Beyond the lists above, a command that fits every call: a scan that
    // ran past its list's end would reach it.
    s += "[[command]]\nunder = \"LOOK\"\nverb = \"ANY\"\ntokens = \"VAR_ADD 11 1\"\n\n";
    return s;
}

bool holds_op(const World& w, ProgramOp op) {
    const auto& steps = w.code.program.steps;
    return std::any_of(steps.begin(), steps.end(), [op](const ProgramStep& s) { return s.op == op; });
}

// The same turns played from the program and from the records, with or
// without a tool watching which commands fire.
void play_side_by_side(bool watched) {
    const std::string text = source();
    MetaGame program(text);
    MetaGame records(text);
    records.world().code = CommandCode();
    for (MetaGame* m : {&program, &records}) {
        m->game().options.no_wait = true;
        m->game().random.reseed(29);
        if (watched) m->world().fired_commands.assign(static_cast<std::size_t>(m->world().command_count) + 1, false);
    }
    static constexpr std::array<std::string_view, 5> nouns{"COIN", "BOX", "LAMP", "KEY", "ANY"};
    std::mt19937 rng(20270103);
    for (int turn = 0; turn < 60; ++turn) {
        const auto room = static_cast<int16_t>(2 + rng() % 2);
        const std::string_view noun = nouns[rng() % nouns.size()];
        const auto noun_number = static_cast<int16_t>(200 + rng() % 4);
        const bool snatch = rng() % 3 == 0;
        const unsigned flags = rng();
        const bool stop = rng() % 8 == 0;
        for (MetaGame* m : {&program, &records}) {
            World& w = m->world();
            w.current_room = room;
            w.turn_count = static_cast<int16_t>(turn);
            m->game().turn.first_turn = turn == 0;
            for (int f : {5, 7, 9, 10, 11, 14}) w.flags[static_cast<std::size_t>(f)] = (flags >> f) & 1;
            w.flags[13] = stop;
            m->game().parse.noun_number = noun_number;
            m->game().parse.object_number = static_cast<int16_t>(noun_number == 201 ? 201 : 0);
            m->run("ANY", "ANY", "ANY");
            m->run(snatch ? "DUMMY_VERB1" : "EXAMINE", noun);
        }
        const Game& a = program.game();
        const Game& b = records.game();
        ASSERT_EQ(program.text(), records.text()) << "turn " << turn;
        ASSERT_EQ(capture_saved_game(a.world, a.files.dat_file_name),
                  capture_saved_game(b.world, b.files.dat_file_name))
            << "turn " << turn;
        ASSERT_EQ(a.parse.verb_word, b.parse.verb_word) << "turn " << turn;
        ASSERT_EQ(a.turn.command_pending, b.turn.command_pending) << "turn " << turn;
        ASSERT_EQ(a.world.fired_commands, b.world.fired_commands) << "turn " << turn;
    }
}

TEST(Program, CompilesTheShapesAsMeant) {
    // Chains and NOT as the conditions' twins or Joined ops, an action in a
    // chain as a command run whole, the box's lamp as the fast test that
    // falls back to climbing the containers.
    MetaGame m(source());
    for (ProgramOp op : {ProgramOp::RoomEqInChain, ProgramOp::Joined, ProgramOp::RunCommand, ProgramOp::NounCarried,
                         ProgramOp::NounCarriedInChain, ProgramOp::Chance, ProgramOp::Head, ProgramOp::HeadAny,
                         ProgramOp::HeadNever, ProgramOp::General}) {
        EXPECT_TRUE(holds_op(m.world(), op)) << static_cast<int>(op);
    }
}

TEST(Program, DoesAsTheRecordsOnLongLists) { play_side_by_side(false); }
TEST(Program, DoesAsTheRecordsOnLongListsWatched) { play_side_by_side(true); }

}  // namespace
}  // namespace talvo::test
