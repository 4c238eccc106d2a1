// The interpreter: matching on the words, the order of a list, the ends of a
// command, a scan and a turn, NOT and OR, illegal tokens, REDIRECT, the
// trace, and lists or slots that run out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "meta_game.h"

namespace talvo::test {
namespace {

// A single room keeps the lamp, the box and the troll at hand, so the outcome of a test depends on
// its commands and not on where things are. The trace test expects the hall as number 2 and uses
// 200 for the lamp, so the order of the entries matters.
constexpr std::string_view world_source = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"

[[noun]]
id = "box"
name = "BOX"
location = "hall"

[[creature]]
id = "troll"
name = "TROLL"
location = "hall"
)";

// The commands are appended after the world's own entries, so each test supplies only its own
// lists and command numbers start at 1 with its first command.
std::string with_commands(std::string_view commands) { return std::string(world_source) + std::string(commands); }

// Each command sets a flag of its own, so the flags show exactly which ones matched. The last is
// filed under EXAMINE but asks for the verb READ, so being in the scanned list is not enough for
// it to run.
constexpr std::string_view matching_commands = R"(
[[command]]
under = "EXAMINE"
tokens = "FLAG_SET 1"

[[command]]
under = "EXAMINE"
noun = "LAMP"
tokens = "FLAG_SET 2"

[[command]]
under = "EXAMINE"
noun = "LAMP"
object = "GLASS"
tokens = "FLAG_SET 3"

[[command]]
under = "EXAMINE"
verb = "READ"
tokens = "FLAG_SET 4"
)";

// A command that names no noun or object accepts any. EXAMINE LAMP GLASS therefore sets flags 1, 2
// and 3, while EXAMINE BOX GLASS sets only flag 1, since a matching object does not make up for a
// different noun.
TEST(Matching, VerbNounAndObjectWithAny) {
    struct Case {
        const char* noun;
        const char* object;
        bool f1, f2, f3;
    };
    for (const Case& c : {Case{"LAMP", "", true, true, false}, Case{"LAMP", "GLASS", true, true, true},
                          Case{"BOX", "", true, false, false}, Case{"BOX", "GLASS", true, false, false}}) {
        MetaGame m(with_commands(matching_commands));
        m.run("EXAMINE", c.noun, c.object);
        // The trace lasts until the end of the loop body, so it labels the checks below with the
        // words that were tried.
        SCOPED_TRACE(std::string(c.noun) + " " + c.object);
        EXPECT_EQ(m.world().flags[1], c.f1);
        EXPECT_EQ(m.world().flags[2], c.f2);
        EXPECT_EQ(m.world().flags[3], c.f3);
        EXPECT_FALSE(m.world().flags[4]) << "a command whose verb word differs is never tried";
    }
}

// The second command needs the value 1 that the first one stores, so variable 0 goes from 0 to 1
// to 2. In the reverse order the VAR_EQ 0 1 test would fail first and the variable would end at 1.
TEST(Matching, CommandsOfAListRunInFileOrder) {
    MetaGame m(with_commands(R"(
[[command]]
under = "GET"
tokens = "VAR_EQ 0 0 VAR_SET 0 1"

[[command]]
under = "GET"
tokens = "VAR_EQ 0 1 VAR_SET 0 2"
)"));
    m.run("GET", "LAMP");
    EXPECT_EQ(m.world().variables[0], 2);
}

// FROB has no list of its own, so the ANY list is scanned. It runs both the command without a verb
// and the one that asks for FROB, which shows that the typed word is still used for matching.
TEST(Matching, AVerbOutsideTheTableUsesTheAnyList) {
    MetaGame m(with_commands(R"(
[[command]]
under = "ANY"
tokens = "FLAG_SET 1"

[[command]]
under = "ANY"
verb = "FROB"
tokens = "FLAG_SET 2"
)"));
    m.run("FROB", "LAMP");
    EXPECT_TRUE(m.world().flags[1]);
    EXPECT_TRUE(m.world().flags[2]);
}

// Each noun has a pair of commands. The first sets flag 1, meets its ending and would then set
// flag 2; the second sets flag 3 if the scan gets that far. In the FALSE pair the ending is a
// failed condition, as flag 99 is off.
constexpr std::string_view ending_commands = R"(
[[command]]
under = "WAIT"
noun = "DONE"
tokens = "FLAG_SET 1 DONE FLAG_SET 2"
[[command]]
under = "WAIT"
noun = "DONE"
tokens = "FLAG_SET 3"

[[command]]
under = "WAIT"
noun = "STOP"
tokens = "FLAG_SET 1 STOP_COMMANDS FLAG_SET 2"
[[command]]
under = "WAIT"
noun = "STOP"
tokens = "FLAG_SET 3"

[[command]]
under = "WAIT"
noun = "TURN"
tokens = "FLAG_SET 1 END_TURN FLAG_SET 2"
[[command]]
under = "WAIT"
noun = "TURN"
tokens = "FLAG_SET 3"

[[command]]
under = "WAIT"
noun = "KILL"
tokens = "FLAG_SET 1 KILL_PLAYER FLAG_SET 2"
[[command]]
under = "WAIT"
noun = "KILL"
tokens = "FLAG_SET 3"

[[command]]
under = "WAIT"
noun = "FALSE"
tokens = "FLAG_SET 1 FLAG_ON 99 FLAG_SET 2"
[[command]]
under = "WAIT"
noun = "FALSE"
tokens = "FLAG_SET 3"
)";

// Three ranges of ending are told apart. DONE and a false condition end only their command,
// STOP_COMMANDS also ends the scan but leaves the turn pending, and END_TURN and KILL_PLAYER end
// the turn as well.
TEST(Endings, CommandScanAndTurn) {
    struct Case {
        const char* noun;
        bool next_command_runs;
        // Expected value of command_pending after the run. It stays true after STOP_COMMANDS,
        // although no later command of the list runs.
        bool pending;
        bool dead;
    };
    for (const Case& c : {Case{"DONE", true, true, false}, Case{"STOP", false, true, false},
                          Case{"TURN", false, false, false}, Case{"KILL", false, false, true},
                          Case{"FALSE", true, true, false}}) {
        MetaGame m(with_commands(ending_commands));
        m.run("WAIT", c.noun);
        SCOPED_TRACE(c.noun);
        // Shows that the first command of the pair really started; without it, a flag 2 that stays
        // off would prove nothing.
        EXPECT_TRUE(m.world().flags[1]);
        EXPECT_FALSE(m.world().flags[2]) << "nothing after the end of a command runs";
        EXPECT_EQ(m.world().flags[3], c.next_command_runs);
        EXPECT_EQ(m.game().turn.command_pending, c.pending);
        EXPECT_EQ(m.world().player_dead, c.dead);
    }
}

// Each formula over the flags a = 10, b = 11, c = 12 sets flag 1 when it holds.
struct Formula {
    // Serves as the noun word of the generated command, so it must differ between formulas or
    // several of them would run at once and share flag 1.
    const char* noun;
    const char* tokens;
    // The expected result, written in C++ and called with a, b and c in that order. It is compared
    // with flag 1 for each combination of the three flags.
    std::function<bool(bool, bool, bool)> holds;
};

// The groupings are the point here. In "a OR b c" the conditions after OR belong together, so a
// alone is enough. In "c a OR b" the leading condition is required in either case. An action
// closes the group: in AORBTHENC, FLAG_SET 2 stands before the last condition, so c is needed even
// when a holds.
TEST(Logic, NotAndOrGroupings) {
    const std::vector<Formula> formulas = {
        {"NOTA", "NOT FLAG_ON 10 FLAG_SET 1", [](bool a, bool, bool) { return !a; }},
        {"AORB", "FLAG_ON 10 OR FLAG_ON 11 FLAG_SET 1", [](bool a, bool b, bool) { return a || b; }},
        {"AORBC", "FLAG_ON 10 OR FLAG_ON 11 FLAG_ON 12 FLAG_SET 1",
         [](bool a, bool b, bool c) { return a || (b && c); }},
        {"XAORB", "FLAG_ON 12 FLAG_ON 10 OR FLAG_ON 11 FLAG_SET 1",
         [](bool a, bool b, bool c) { return c && (a || b); }},
        {"AORBORC", "FLAG_ON 10 OR FLAG_ON 11 OR FLAG_ON 12 FLAG_SET 1",
         [](bool a, bool b, bool c) { return a || b || c; }},
        {"NOTAORNOTB", "NOT FLAG_ON 10 OR NOT FLAG_ON 11 FLAG_SET 1",
         [](bool a, bool b, bool) { return !a || !b; }},
        {"AORBTHENC", "FLAG_ON 10 OR FLAG_ON 11 FLAG_SET 2 FLAG_ON 12 FLAG_SET 1",
         [](bool a, bool b, bool c) { return (a || b) && c; }},
    };
    std::string commands;
    for (const Formula& f : formulas) {
        commands += "[[command]]\nunder = \"DUMMY_VERB1\"\nnoun = \"" + std::string(f.noun) + "\"\ntokens = \"" +
                    f.tokens + "\"\n";
    }
    const std::string source = with_commands(commands);
    for (const Formula& f : formulas) {
        // Counts through the eight combinations, with a in bit 0, b in bit 1 and c in bit 2. The
        // value 5 means that a and c are on and b is off.
        for (int bits = 0; bits < 8; ++bits) {
            const bool a = bits & 1, b = bits & 2, c = bits & 4;
            // A new game for each combination is needed because the formulas only ever set flag 1
            // and never clear it.
            MetaGame m(source);
            m.world().flags[10] = a;
            m.world().flags[11] = b;
            m.world().flags[12] = c;
            m.run("DUMMY_VERB1", f.noun);
            EXPECT_EQ(m.world().flags[1], f.holds(a, b, c)) << f.tokens << " with a=" << a << " b=" << b << " c=" << c;
        }
    }
}

// The command is given as raw slot numbers, since illegal tokens are the subject. Each one takes
// up a single slot and the next token is read right after it, so the FLAG_SET commands between
// them still find their operands.
TEST(Tokens, IllegalTokensPrintTheirLineAndTheCommandGoesOn) {
    MetaGame m(with_commands(R"(
[[command]]
under = "WAIT"
slots = [91, 153, 5, 171, 153, 6, 427, 409, 7]
)"));
    m.run("WAIT");
    // The message shows the whole slot value, not the reduced token: 427 is 256 + 171, so its
    // token is the illegal 171, yet 427 is printed.
    EXPECT_EQ(m.text(),
              "ERROR: Illegal Token # 91 in CMD # 1\n"
              "ERROR: Illegal Token # 171 in CMD # 1\n"
              "ERROR: Illegal Token # 427 in CMD # 1\n");
    EXPECT_TRUE(m.world().flags[5]);
    EXPECT_TRUE(m.world().flags[6]);
    EXPECT_TRUE(m.world().flags[7]) << "a token is the low 8 bits of its slot: 409 is FLAG_SET";
}

TEST(Tokens, FullSlotsEndTheCommandAtSlotThirty) {
    // Fourteen FLAG_SET 7, then VAR_SET 1 in slots 29 and 30 whose second
    // operand would lie beyond the last slot: it is not performed.
    std::string slots = "[";
    // Fourteen pairs fill slots 1 to 28, which puts the incomplete VAR_SET exactly at the end of
    // the 30 slots.
    for (int i = 0; i < 14; ++i) slots += "153, 7, ";
    slots += "158, 1]";
    // An OR chain that runs to the end of the slots decides nothing.
    std::string chain = "[";
    // Ten groups of three fill all 30 slots, and the last OR, 91, has nothing after it. Here 91
    // follows a condition and prints nothing, while the test above has it at the start of a
    // command, where it is illegal.
    for (int i = 0; i < 10; ++i) chain += std::string(i ? ", " : "") + "57, 10, 91";
    chain += "]";
    MetaGame m(with_commands("[[command]]\nunder = \"WAIT\"\nslots = " + slots +
                             "\n[[command]]\nunder = \"WAIT\"\nslots = " + chain +
                             "\n[[command]]\nunder = \"WAIT\"\ntokens = \"FLAG_SET 8\"\n"));
    // A value other than 0 makes it visible if VAR_SET were carried out with an absent operand
    // taken as 0.
    m.world().variables[1] = 5;
    m.run("WAIT");
    EXPECT_TRUE(m.world().flags[7]);
    EXPECT_EQ(m.world().variables[1], 5);
    EXPECT_TRUE(m.world().flags[8]) << "the scan goes on after a command that ran out of slots";
    EXPECT_EQ(m.text(), "");
}

// The list bounds are overwritten after loading, to check that the scan limits itself to the
// loaded commands whatever the index table says.
TEST(Lists, IndexesOutsideTheLoadedCommandsTryNothing) {
    MetaGame m(with_commands(R"(
[[command]]
under = "WAIT"
tokens = "FLAG_SET 1"
)"));
    World& w = m.world();
    // The number of WAIT in the verb table, used as the index of its list.
    const int wait = 27;
    // Only one command is loaded, so the start becomes 6 and the end 300: the range is not empty,
    // but it holds no loaded command.
    w.command_start[wait] = static_cast<int16_t>(w.command_count + 5);
    w.command_end[wait] = 300;
    m.run("WAIT");
    EXPECT_FALSE(w.flags[1]);

    // A start below 1 begins with command 1; an end past the loaded commands
    // stops after the last one.
    w.command_start[wait] = -20;
    m.run("WAIT");
    EXPECT_TRUE(w.flags[1]);

    // An addressee outside the index table finds no list.
    w.flags[1] = false;
    // Flag 1 was cleared just before because this game is used again; otherwise the previous run
    // would hide the result.
    m.game().parse.addressee = 2000;
    m.run("WAIT");
    EXPECT_FALSE(w.flags[1]);
}

// In a redirect, VERB, NOUN and OBJECT stand for the current words and NAME for the addressee's
// name. Without "under" the list of the new verb is scanned, so PUSH goes on in GET. With "under"
// the list and the verb can differ: PULL goes on in the TURN list, whose command must therefore
// ask for the verb PULL.
constexpr std::string_view redirect_commands = R"(
[[command]]
under = "PUSH"
tokens = "REDIRECT FLAG_SET 9"
redirect = { verb = "GET", noun = "NOUN", object = "ANY" }

[[command]]
under = "GET"
noun = "LAMP"
tokens = "FLAG_SET 1"

[[command]]
under = "PULL"
tokens = "REDIRECT"
redirect = { verb = "VERB", noun = "OBJECT", object = "NOUN", under = "TURN" }

[[command]]
under = "TURN"
verb = "PULL"
noun = "BOX"
object = "LAMP"
tokens = "FLAG_SET 2"

[[command]]
under = "TELL"
tokens = "REDIRECT"
redirect = { verb = "TELL", noun = "NAME", object = "ANY", under = "ASK" }

[[command]]
under = "ASK"
verb = "TELL"
noun = "TROLL"
tokens = "FLAG_SET 3"

[[command]]
under = "PLAY"
tokens = "VAR_ADD 0 1 REDIRECT"
redirect = { verb = "VERB", noun = "NOUN", object = "OBJECT", under = "PLAY" }
)";

// The parsed words are checked as well as the flags, because a redirect rewrites them for good and
// not just for the scan.
TEST(Redirect, RewritesTheWordsAndScansTheTargetList) {
    MetaGame m(with_commands(redirect_commands));
    Game& g = m.game();
    m.run("PUSH", "LAMP", "BOX");
    EXPECT_EQ(g.parse.verb_word, "GET");
    EXPECT_EQ(g.parse.noun_word, "LAMP");
    EXPECT_EQ(g.parse.object_word, "ANY");
    EXPECT_TRUE(m.world().flags[1]);
    EXPECT_FALSE(m.world().flags[9]) << "REDIRECT ends its own command";

    // PULL swaps noun and object. Both new words have to be taken from the old ones; copying one
    // after the other in place would give BOX twice.
    m.run("PULL", "LAMP", "BOX");
    EXPECT_EQ(g.parse.verb_word, "PULL");
    EXPECT_EQ(g.parse.noun_word, "BOX");
    EXPECT_EQ(g.parse.object_word, "LAMP");
    EXPECT_TRUE(m.world().flags[2]);

    // The spaces and mixed case are deliberate: the name must come out as TROLL, trimmed and in
    // capitals, or the command under ASK would not match.
    g.parse.addressee_name = "  Troll ";
    m.run("TELL", "HELLO");
    EXPECT_EQ(g.parse.noun_word, "TROLL");
    EXPECT_TRUE(m.world().flags[3]);
}

// PLAY redirects to its own list with the same words, so only a limit can stop it. Variable 0
// counts the scans: the first one plus 100 redirected ones make 101.
TEST(Redirect, ALoopOfRedirectsEnds) {
    MetaGame m(with_commands(redirect_commands));
    m.run("PLAY", "LAMP");
    EXPECT_EQ(m.world().variables[0], 101);
}

// The trace is compared as exact text, so spacing matters, including the two spaces that end each
// token line. Only the list bounds are filled in from the loaded world.
TEST(Trace, HeadingCommandTokenOrAndRedirectLines) {
    MetaGame m(with_commands(R"(
[[command]]
under = "LOOK"
tokens = "NOT FLAG_ON 10 OR AT_ROOM hall TIME_PASSES"

[[command]]
under = "PUSH"
tokens = "REDIRECT"
redirect = { verb = "GET", noun = "NOUN", object = "ANY" }

[[command]]
under = "GET"
tokens = "SET_PASSAGE 1 hall"
)"));
    Game& g = m.game();
    const World& w = m.world();
    const int look = 19, push = 36, get = 33;
    auto n = [](int v) { return std::to_string(v); };
    // Flag 0 switches the trace on.
    m.world().flags[0] = true;
    // The heading takes the noun's number from here and its word from the run, so both are set to
    // the lamp.
    g.parse.noun_number = 200;

    // AT_ROOM is traced although NOT FLAG_ON 10 already holds, so a true first alternative does
    // not keep the second out of the trace. The last line comes from the zero slot after the
    // written tokens, read as token 0 with operand 0.
    m.run("LOOK", "LAMP");
    EXPECT_EQ(m.text(),
              "For  Verb\"LOOK\"  Noun \"LAMP\"  Object \"\"\n"
              "For  Verb# or Name#=19  Noun#=200  Object#=0\n"
              "Verb#= 19  StartIndex= " + n(w.command_start[look]) + " EndIndex= " + n(w.command_end[look]) + "\n"
              "\nConsidering CMD #" + n(w.command_start[look]) + " LOOK ANY ANY\n"
              "NOT Token #57 1 parameters 10  \n"
              "OR\n"
              "Token #0 1 parameters 2  \n"
              "Token #142 0 parameters  \n"
              "Time passes...\n"
              "Token #0 1 parameters 0  \n");

    // The expected text covers this run alone. No token 0 line follows REDIRECT in the PUSH
    // command, since REDIRECT ends it at once; the one at the bottom belongs to GET. SET_PASSAGE's
    // operand 1 appears as direction 0, so tokens count directions from 1 and the trace from 0.
    m.run("PUSH", "LAMP");
    EXPECT_EQ(m.text(),
              "For  Verb\"PUSH\"  Noun \"LAMP\"  Object \"\"\n"
              "For  Verb# or Name#=36  Noun#=200  Object#=0\n"
              "Verb#= 36  StartIndex= " + n(w.command_start[push]) + " EndIndex= " + n(w.command_end[push]) + "\n"
              "\nConsidering CMD #" + n(w.command_start[push]) + " PUSH ANY ANY\n"
              "Token #126 0 parameters  \n"
              "Re-Directing to GET LAMP ANY\n"
              "Verb# = 33  Start = " + n(w.command_start[get]) + "  End = " + n(w.command_end[get]) + "\n"
              "\nConsidering CMD #" + n(w.command_start[get]) + " GET ANY ANY\n"
              "Token #152 2 parameters 1 2  \n"
              "Direction   = 0\n"
              "Opposite    = 1\n"
              "Target Room = 2\n"
              "Linked Room = 0\n"
              "Token #0 1 parameters 0  \n");
}

// DROP has no commands here. The heading must still appear, with the verb's number 41, and no
// command may be considered after it.
TEST(Trace, EmptyListStillPrintsItsHeading) {
    MetaGame m(with_commands(R"(
[[command]]
under = "GET"
tokens = "DONE"
)"));
    m.world().flags[0] = true;
    m.run("DROP", "LAMP");
    const std::string text = m.text();
    EXPECT_NE(text.find("Verb#= 41  StartIndex= "), std::string::npos) << text;
    EXPECT_EQ(text.find("Considering"), std::string::npos) << text;
}

}  // namespace
}  // namespace talvo::test
