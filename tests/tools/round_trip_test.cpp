/*
 * Checks that a compiled game can be dumped to source and compiled again without changing a byte
 * of its files. A source or a hand-altered game is written to a directory, dump_files turns that
 * into source text, a second CompiledFixture compiles the text, and expect_same_files compares the
 * two directories. The games range from one with nearly all features to a single room, and include
 * data that the compiler would not write itself. The last test covers the reading step alone, with
 * description files it has to refuse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "compiler.h"
#include "dumper.h"
#include "platform/files.h"
#include "support/fixture.h"
#include "world/game_writer.h"
#include "world/tables.h"

namespace talvo {
namespace {

// Every kind of record and text.
constexpr const char* Everything = R"(
[game]
start_room = "yard"
treasure_room = "vault"
resurrection_room = "hall"
max_lives = 2
max_score = 120
intro = """
Welcome to the castle.

Mind the troll \u2591\u2591 and the "moat"."""
title = """
THE CASTLE
"""
instructions = "Type commands.\nGood luck."

[synonyms]
GET = ["TAKE", "GRAB"]
DUMMY_VERB3 = ["XYZZY"]

[[question]]
text = "What is the password?"
answer = "SWORDFISH"
[[question]]
number = 4
text = "Who built the castle?"
answer = "KELDRA"

[messages]
1 = "A bell rings."
250 = "   Indented.\n"

[[room]]
id = "hall"
name = "Great Hall"
description = "You are in the great hall.\nA fire burns."
help = "Try the stairs."
special = "You slide down a chute!"
exits = { north = "yard", up = "vault", down = 7 }
special_room = "vault"
key_noun = "lever"
locked_door = true
points = 5
replace_word = "GET"
replace_list = ["SNATCH", "PILFER"]

[[room]]
id = "yard"
name = "Yard"
description = "A muddy yard."
exits = { south = "hall" }
light = "lamp"
seen = true

[[room]]
id = "vault"
number = 9
name = "Vault"
light = 1
ends_game = true
wins_game = true
death_room = true

[[noun]]
id = "lamp"
name = "LAMP"
adjective = "BRASS"
short = "There is a brass lamp here."
description = "A brass lamp."
push = "It rocks."
pull = "Nothing happens."
text = "Made in Ostrevane."
turn = "Click."
play = "Not a trumpet."
location = "hall"
synonyms = ["LAMP", "LANTERN"]
plural = true
position = " on the table"
has_positioned_nouns = true
near_noun = "box"
weight = 3
size = 4
key = "box"
pushable = true
pullable = true
turnable = true
playable = true
readable = true
is_on = true
closable = true
is_open = true
lockable = true
is_locked = true
edible = true
wearable = true
drinkable = true
poisonous = true
movable = true
light_source = true
can_shoot = true
shots = 6
points = 10

[[noun]]
id = "box"
name = "BOX"
location = "carried"
[[noun]]
id = "lever"
number = 205
name = "LEVER"
location = "worn"
[[noun]]
id = "gem"
name = "GEM"
location = "box"

[[creature]]
id = "troll"
name = "TROLL"
adjective = "UGLY"
short = "An ugly troll."
description = "Warts and all."
location = "yard"
synonyms = ["TROLL", "BEAST"]
follows_player = true
weapon = "lamp"
hostile = true
points = 7
attack_count = 1
attack_limit = 3
patience = 2
anger = 1
gender = "she"
[[creature]]
id = "cat"
name = "CAT"
location = "troll"

[[command]]
under = "GET"
noun = "LAMP"
tokens = "IS_PRESENT lamp NOT IS_ON lamp OR FLAG_ON 3 PRINT_MESSAGE 1 DONE"
[[command]]
under = "ANY"
tokens = "COUNTER_EQ 2 -5 REDIRECT"
redirect = { verb = "DROP", noun = "NOUN", object = "BOX" }
[[command]]
under = "troll"
verb = "HELLO"
tokens = "PUT_AT gem carried END_TURN"
[[command]]
under = "ANYONE"
tokens = "REDIRECT"
redirect = { verb = "VERB", under = "EVERYONE" }
[[command]]
under = "EVERYONE"
object = "CAT"
tokens = "KILL_PLAYER"
)";

// Reads the game files called name in dir and returns their source text. The checks are EXPECT
// because a fatal assertion can't be used in a function that returns a value; a failed read is
// reported and the dump still goes on.
std::string dump_files(const std::filesystem::path& dir, const std::string& name) {
    GameImage image;
    auto error = read_game_image(dir, name, image);
    EXPECT_FALSE(error) << *error;
    std::string problem;
    std::string source = dump_source(image, problem);
    EXPECT_EQ(problem, "");
    return source;
}

// Compares the files of two directories by extension. A fatal failure in here ends this helper,
// not the test that called it. Pass with_title as false for a game without a title and
// instructions, as the smaller games here do, and the .TTL and .INS files are left out.
void expect_same_files(const std::filesystem::path& a, const std::filesystem::path& b, const std::string& name,
                       bool with_title) {
    std::vector<std::string> extensions{".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"};
    if (with_title) extensions.insert(extensions.end(), {".TTL", ".INS"});
    for (const std::string& ext : extensions) {
        auto left = platform::read_file(a / (name + ext));
        auto right = platform::read_file(b / (name + ext));
        ASSERT_TRUE(left && right) << ext;
        // Comparing inside EXPECT_TRUE keeps the contents of binary files out of the failure
        // message, which then names just the extension.
        EXPECT_TRUE(*left == *right) << ext << " differs";
    }
}

TEST(RoundTrip, CompileDumpCompileGivesTheSameFiles) {
    testing::CompiledFixture first(Everything, "CASTLE");
    std::string source = dump_files(first.directory(), "CASTLE");
    // The common case stays readable: texts as text, commands under their lists.
    EXPECT_EQ(source.find("[descriptions]"), std::string::npos) << source;
    EXPECT_EQ(source.find("[command_index]"), std::string::npos) << source;
    EXPECT_NE(source.find("Mind the troll ░░ and the \\\"moat\\\"."), std::string::npos) << source;
    EXPECT_NE(source.find("under = \"troll\""), std::string::npos) << source;
    // The source also gives noun = "NOUN" in this redirect. The dump leaves it out, and the file
    // comparison below shows that the compiled command is still the same.
    EXPECT_NE(source.find("redirect = { verb = \"DROP\", object = \"BOX\" }"), std::string::npos) << source;
    testing::CompiledFixture second(source, "CASTLE");
    expect_same_files(first.directory(), second.directory(), "CASTLE", true);
    // And the dump of the second is the dump of the first.
    EXPECT_EQ(dump_files(second.directory(), "CASTLE"), source);
}

// Starts from a good compiled game and alters its tables in memory, since source text in the usual
// form can't express such data. The dump then has to fall back on the [descriptions] and
// [command_index] sections, whose absence the previous test checks for an ordinary game.
TEST(RoundTrip, GamesLaidOutOtherwiseUseTheExplicitForms) {
    auto compiled = compile_source(Everything, "everything.toml");
    ASSERT_TRUE(std::holds_alternative<CompiledGame>(compiled));
    CompiledGame g = std::get<CompiledGame>(compiled);
    // w refers into g, so the edits made through it are part of what game_files(g) turns into
    // files below.
    World& w = g.world;
    // Texts sharing lines and out of the compiler's order; record 0 used.
    g.descr_lines[0] = "record zero";
    // Message 1 now points at the same text lines as the description of room 2, the hall.
    w.message_descr[1] = w.room_descr[2];
    w.push_descr[200] = {-4, 3};
    w.pull_descr[200] = {3, 0};
    // Counts as a damaged or hand-edited game has them.
    w.room(2).item_count = 9;
    w.carried_count = -1;
    // An index this compiler would not write, and odd records.
    w.command_start[50] = 7;
    // The end of this list lies before its start, 7 to -3, so it can't be rebuilt from commands
    // grouped under their lists.
    w.command_end[50] = -3;
    w.commands[1].tokens[29] = 255;
    w.commands[2].verb_code = 1234;
    w.verb_synonyms[41] = " PUT  DOWN ";
    w.verb_synonyms[42] = "lower case";
    w.noun(200).spare = 0x5A;
    w.noun(200).synonyms = "  ";
    // The flag and the text are made to disagree both ways: the lamp keeps characters in synonyms
    // with the flag off, and the cat, which has no synonyms in the source, gets the flag on. The
    // dump must carry the two separately.
    w.noun(200).has_synonyms = false;
    w.creature(301).has_synonyms = true;
    // The highest room in the source is the vault, 9, so slots 10 to 12 now count as rooms without
    // having been declared.
    w.max_room = 12;   // trailing empty slots
    w.max_creature = 301;
    w.room(11).name = "none";
    w.room(11).points = 3;  // an empty slot that is not quite empty
    w.creature(300).gender = 7;
    // A CR inside a line of NAME.DA1, and line breaks and Ctrl-Z in records.
    w.questions[1] = "Who\rgoes there?\r";
    w.room(2).replace_list = " SNATCH\nPILFER\x1a ";
    w.noun(200).synonyms = "\r\n";
    GameFileSet files = game_files(g);
    std::filesystem::path dir = testing::make_temp_directory();
    // write_game_files gives back something only on failure, hence ASSERT_FALSE. The altered
    // tables go straight to disk without passing through the compiler.
    ASSERT_FALSE(write_game_files(dir, "ODD", files));

    std::string source = dump_files(dir, "ODD");
    EXPECT_NE(source.find("[descriptions]"), std::string::npos);
    EXPECT_NE(source.find("[command_index]"), std::string::npos);
    testing::CompiledFixture again(source, "ODD");
    expect_same_files(dir, again.directory(), "ODD", true);
    std::filesystem::remove_all(dir);
}

// Operands that name rooms, nouns and creatures come back as their ids;
// the commands come back list by list, in the order the source named the lists.
TEST(RoundTrip, DumpWritesIdsAndKeepsTheOrderOfTheLists) {
    // Without a number or id, the first room is 2, the first noun 200 and the first creature 300,
    // and the dump derives ids from the names. The kind of operand decides what is translated: 3
    // becomes cellar in SET_PASSAGE but stays 3 in FLAG_SET, and 1 becomes carried as a location
    // but stays 1 in PRINT_MESSAGE.
    const char* source = R"(
[[room]]
name = "Hall"
exits = { down = 3 }
[[room]]
name = "Cellar"
[[noun]]
name = "LAMP"
location = 2
[[creature]]
name = "TROLL"
location = 3
[messages]
1 = "Hi."
[[command]]
under = "LOOK"
tokens = "SET_PASSAGE 1 3 DESCRIBE 300 ADDRESSEE_IS 300 AT_ROOM_GT 2 IS_LOCATED_AT 200 1 PRINT_MESSAGE 1 FLAG_SET 3"
[[command]]
under = "GET"
tokens = "IS_WITH 200 300 GO_TO_RANDOM_ROOM 2 3 SWAP_LOCATIONS 200 300 OPEN_IT 200"
[[command]]
under = "LOOK"
noun = "LAMP"
tokens = "LIST_CONTENTS 2 START_FOLLOWING 300 HAS_CONTENTS 200"
)";
    testing::CompiledFixture first(source, "IDS");
    std::string dump = dump_files(first.directory(), "IDS");
    std::size_t look = dump.find(
        "tokens = \"SET_PASSAGE 1 cellar DESCRIBE troll ADDRESSEE_IS troll AT_ROOM_GT hall IS_LOCATED_AT lamp carried "
        "PRINT_MESSAGE 1 FLAG_SET 3\"");
    std::size_t look_lamp = dump.find("tokens = \"LIST_CONTENTS hall START_FOLLOWING troll HAS_CONTENTS lamp\"");
    std::size_t get = dump.find(
        "tokens = \"IS_WITH lamp troll GO_TO_RANDOM_ROOM hall cellar SWAP_LOCATIONS lamp troll OPEN_IT lamp\"");
    // These must be fatal: npos is the largest position, so the order checks below would mean
    // nothing for a text that was not found.
    ASSERT_NE(look, std::string::npos) << dump;
    ASSERT_NE(look_lamp, std::string::npos) << dump;
    ASSERT_NE(get, std::string::npos) << dump;
    // The source order is LOOK, GET, LOOK. LOOK was named first, so both of its commands come
    // before the one under GET.
    EXPECT_LT(look, look_lamp);
    EXPECT_LT(look_lamp, get);
    testing::CompiledFixture second(dump, "IDS");
    expect_same_files(first.directory(), second.directory(), "IDS", false);
}

// A game with no texts may have a description file of no records at all.
TEST(RoundTrip, AnEmptyDescriptionFile) {
    auto compiled = compile_source("[[room]]\nname = \"Void\"\n", "void.toml");
    ASSERT_TRUE(std::holds_alternative<CompiledGame>(compiled));
    CompiledGame g = std::get<CompiledGame>(compiled);
    // The records are removed by hand after compiling, and the size check below makes sure that
    // the file on disk really has no bytes.
    g.descr_lines.clear();
    std::filesystem::path dir = testing::make_temp_directory();
    ASSERT_FALSE(write_game_files(dir, "VOID", game_files(g)));
    ASSERT_EQ(std::filesystem::file_size(dir / "VOID.D$$"), 0U);

    std::string source = dump_files(dir, "VOID");
    testing::CompiledFixture again(source, "VOID");
    // The left side is the hand-emptied game, so compiling the dump must also give a .D$$ file of
    // zero bytes.
    expect_same_files(dir, again.directory(), "VOID", false);
    std::filesystem::remove_all(dir);
}

// The same one-room source as in the test above, but with the description records left as the
// compiler made them.
TEST(RoundTrip, SmallestGame) {
    testing::CompiledFixture first("[[room]]\nname = \"Void\"\n", "NIL");
    std::string source = dump_files(first.directory(), "NIL");
    testing::CompiledFixture second(source, "NIL");
    expect_same_files(first.directory(), second.directory(), "NIL", false);
}

// The dumper reads a game's description file within the records a text can
// reach, and only as a regular file of the game's folder.
TEST(RoundTrip, ADescriptionFileBeyondItsBoundOrBehindALinkIsRefused) {
    testing::CompiledFixture game(Everything, "CASTLE");
    const std::filesystem::path descr = game.directory() / "CASTLE.D$$";
    const std::filesystem::path kept = game.directory() / "KEPT.BIN";
    std::filesystem::copy_file(descr, kept);
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string message;
    };
    // The lambdas hold descr and kept by reference and run later, in the loop. The 64 is widened
    // before the shift because 64 << 30 is 68719476736, too large for a 32-bit int; growing a file
    // this way writes no data where sparse files are supported.
    const std::vector<Case> cases{
        {"64 GB, sparse", [&] { std::filesystem::resize_file(descr, uint64_t{64} << 30); },
         "CASTLE.D$$: is longer than the 65534 records a text can reach"},
        {"a link",
         [&] {
             // A link can't be created under a name that exists. It points at an intact copy, so
             // being a link is the sole reason for the refusal.
             std::filesystem::remove(descr);
             std::filesystem::create_symlink(kept, descr);
         },
         "CASTLE.D$$: is a symbolic link"},
    };
    for (const Case& c : cases) {
        // Each case starts from an intact file. The old one has to go first, because copy_file
        // fails on an existing target; after the link case, remove would delete the link and not
        // the copy it points to.
        std::filesystem::remove(descr);
        std::filesystem::copy_file(kept, descr);
        c.damage();
        GameImage image;
        const std::optional<std::string> error = read_game_image(game.directory(), "CASTLE", image);
        ASSERT_TRUE(error) << c.what;
        // rfind with position 0 matches at the very start or not at all, so the error must begin
        // with the message and may go on after it.
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << c.what << ": " << *error;
    }
}

}  // namespace
}  // namespace talvo
