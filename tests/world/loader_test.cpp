/*
 * Compiles small games, loads them and checks what the loader puts into the World, or which file
 * and fault it names when a game file is missing, cut or damaged. Da1 holds the .DA1 file as
 * lines, so that a test can alter one and write it back before load_game runs. A load that
 * succeeds returns no LoadError, which is why ASSERT_FALSE on the result means success. The last
 * tests read description lines by record number through DescrFile.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "support/fixture.h"
#include "world/game_files.h"
#include "world/loader.h"
#include "world/record_codec.h"
#include "world/tables.h"

namespace talvo {
namespace {

using testing::CompiledFixture;
using testing::GameFixture;

// Numbers follow from the order of the entries: rooms count from 2, so hall is 2 and yard 3; lamp
// is 200, coin 201 and troll 300. The description file gets six records: the empty record 0, two
// intro lines, and one line each for message 7, the hall and the lamp. Tests below rely on these
// numbers, so an entry or text added here can shift them.
constexpr const char* Castle = R"(
[game]
start_room = "yard"
treasure_room = "hall"
resurrection_room = "hall"
max_lives = 3
max_score = 50
intro = """
Welcome to the castle.
Mind the troll."""

[synonyms]
GET = ["TAKE", "GRAB"]

[messages]
7 = "A bell rings."

[[question]]
text = "What is the password?"
answer = "SWORDFISH"

[[room]]
id = "hall"
name = "Great Hall"
description = "You are in the great hall."
exits = { north = "yard" }

[[room]]
id = "yard"
name = "Yard"
exits = { south = "hall" }

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"
description = "A brass lamp."

[[noun]]
id = "coin"
name = "COIN"
location = "carried"

[[creature]]
id = "troll"
name = "TROLL"
location = "yard"

[[command]]
under = "GET"
noun = "LAMP"
tokens = "IS_PRESENT lamp PRINT_MESSAGE 7 DONE"
)";

LineStr read_line(World& w, int record) {
    LineStr line;
    EXPECT_TRUE(w.descr_file.read(record, line)) << w.descr_file.error();
    return line;
}

TEST(Loader, LoadsTheWholeWorld) {
    GameFixture f(Castle);
    World& w = f.game.world;
    EXPECT_EQ(w.start_room, 3);
    EXPECT_EQ(w.current_room, 3);
    EXPECT_EQ(w.treasure_room, 2);
    EXPECT_EQ(w.resurrection_room, 2);
    EXPECT_EQ(w.max_lives, 3);
    EXPECT_EQ(w.max_score, 50);
    EXPECT_EQ(w.max_room, 3);
    EXPECT_EQ(w.max_noun, 201);
    EXPECT_EQ(w.max_creature, 300);
    EXPECT_EQ(w.room(2).name, "Great Hall");
    EXPECT_EQ(w.room(2).exits[ExitNorth], 3);
    EXPECT_EQ(w.noun(200).name, "LAMP");
    EXPECT_EQ(w.creature(300).location, 3);
    // Counts computed by the compiler, taken as they are.
    EXPECT_EQ(w.room(2).item_count, 1);
    EXPECT_EQ(w.room(3).item_count, 1);
    EXPECT_EQ(w.carried_count, 1);
    EXPECT_EQ(w.worn_count, 0);
    EXPECT_EQ(w.questions[1], "What is the password?");
    EXPECT_EQ(w.answers[1], "SWORDFISH");
    EXPECT_EQ(w.questions[2], "NONE");
    // 33 is the number of GET. Its synonyms form one string with a blank on both sides of each
    // word; verb 41 has none in the source and gets an empty string.
    EXPECT_EQ(w.verb_synonyms[33], " TAKE GRAB ");
    EXPECT_EQ(w.verb_synonyms[41], "");
    EXPECT_TRUE(w.has_meta_commands);
    EXPECT_EQ(w.command_count, 1);
    // A verb's commands are an inclusive range of numbers. GET owns command 1, so its start and
    // end are both 1; an end of -1 lies below command 1, so no command falls into that range.
    EXPECT_EQ(w.command_start[33], 1);
    EXPECT_EQ(w.command_end[33], 1);
    EXPECT_EQ(w.command_end[41], -1);
    EXPECT_EQ(w.commands[1].noun, "LAMP");
    // Texts: record 0 starts none; every range reads its lines.
    EXPECT_GT(w.intro_descr.first, 0);
    ASSERT_EQ(w.intro_descr.lines, 2);
    EXPECT_EQ(read_line(w, w.intro_descr.first + 1), "Mind the troll.");
    EXPECT_EQ(read_line(w, w.message_descr[7].first), "A bell rings.");
    EXPECT_EQ(read_line(w, w.room_descr[2].first), "You are in the great hall.");
    EXPECT_EQ(read_line(w, w.help_and_noun_descr[200].first), "A brass lamp.");
    EXPECT_EQ(w.room_descr[3].first, 0);
    EXPECT_EQ(w.descr_record_count, w.descr_file.record_count());
    // Fixed starting values.
    EXPECT_TRUE(w.verbose_mode);
    EXPECT_EQ(w.life_number, 1);
    EXPECT_EQ(w.turn_count, 0);
}

TEST(Loader, StartsFromFixedValuesWhateverWasThere) {
    CompiledFixture c(Castle);
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    init_verb_table(g.world);
    init_token_params(g.world);
    // Values an earlier game could leave behind. Each differs from what a fresh load must give, so
    // a field the loader passed over would fail below: turn_count would still be 12 instead of 0.
    g.world.flags[9] = true;
    g.world.counters[3] = 4;
    g.world.variables[25] = -1;
    g.world.verbose_mode = false;
    g.world.turn_count = 12;
    g.world.life_number = 3;
    set_game_name(g.files, c.directory(), c.name());
    ASSERT_FALSE(load_game(g.world, g.files));
    EXPECT_FALSE(g.world.flags[9]);
    EXPECT_EQ(g.world.counters[3], 0);
    EXPECT_EQ(g.world.variables[25], 0);
    EXPECT_TRUE(g.world.verbose_mode);
    EXPECT_EQ(g.world.turn_count, 0);
    EXPECT_EQ(g.world.life_number, 1);
    EXPECT_EQ(terminal.output(), "");  // loading prints nothing
}

// NAME.DA1 as lines, to be damaged and written back.
struct Da1 {
    // The file must exist, since the result of read_file is dereferenced at once. Text after the
    // last CR LF is dropped, so a file that ends in CR LF comes back from write unchanged when no
    // line was altered.
    explicit Da1(const CompiledFixture& c) : path(c.file(".DA1")) {
        std::string text = *platform::read_file(path);
        std::size_t start = 0, end;
        while ((end = text.find("\r\n", start)) != std::string::npos) {
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
    }
    void write() const {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        ASSERT_TRUE(platform::write_file(path, text));
    }
    std::filesystem::path path;
    std::vector<std::string> lines;  // lines[0] is line 1
};

std::optional<LoadError> load(const CompiledFixture& c, Game& g) {
    init_verb_table(g.world);
    init_token_params(g.world);
    set_game_name(g.files, c.directory(), c.name());
    return load_game(g.world, g.files);
}

struct Loaded {
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game game{terminal, printer};
};

TEST(Loader, WithoutMetaCommandsTheNextLineIsTheFirstSynonymLine) {
    CompiledFixture c(R"(
        [synonyms]
        ANY = ["NEVER"]
        [[room]]
        name = "Hall"
    )");
    Da1 da1(c);
    EXPECT_EQ(da1.lines[63], "FALSE");
    EXPECT_EQ(da1.lines[64], " NEVER ");
    // Taken as TRUE, this line would send the loader on to read index numbers, and it would meet
    // the text NEVER instead of one.
    da1.lines[63] = "true";  // exact, upper case only
    da1.write();
    Loaded l;
    ASSERT_FALSE(load(c, l.game));
    EXPECT_FALSE(l.game.world.has_meta_commands);
    EXPECT_EQ(l.game.world.verb_synonyms[0], " NEVER ");
}

TEST(Loader, MetaCommandIndexIsReadOnlyAfterTrue) {
    CompiledFixture c(Castle);
    Da1 da1(c);
    // The index begins at lines[64]. Its 800 lines are 400 entries of two lines, so the synonyms
    // of verb 33 stand at 64 + 800 + 33, that is lines[897].
    EXPECT_EQ(da1.lines[63], "TRUE");
    // 800 index lines follow, then the synonym lines.
    EXPECT_EQ(da1.lines[64 + 800 + 33], " TAKE GRAB ");
    // One command is announced, so .DA5 is needed once the flag says TRUE.
    std::filesystem::remove(c.file(".DA5"));
    Loaded l;
    auto error = load(c, l.game);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "TEST.DA5");
    EXPECT_EQ(error->fault, "is missing");
}

TEST(Loader, GamesWithoutCreaturesNounsOrCommandsNeedNoSuchFiles) {
    CompiledFixture c(R"(
        [[room]]
        name = "Hall"
    )");
    for (const char* ext : {".DA3", ".DA4", ".DA5"}) std::filesystem::remove(c.file(ext));
    Loaded l;
    ASSERT_FALSE(load(c, l.game));
    const World& w = l.game.world;
    // One below the first noun number, 200, so a loop from the first noun to max_noun runs no
    // times.
    EXPECT_EQ(w.max_noun, 199);
    EXPECT_EQ(w.max_creature, 0);
    EXPECT_FALSE(w.has_meta_commands);
    EXPECT_EQ(w.room(2).name, "Hall");
    // No noun or creature pairs were read: the DA1 ends with the room's.
    Da1 da1(c);
    // 64 lines up to the meta-command flag, 106 synonym lines for the verbs 0 to 105, 500 further
    // lines and 6 for the room make 676.
    EXPECT_EQ(da1.lines.size(), 64u + 106u + 500u + 6u);
}

TEST(Loader, LongTextLinesAreCutTo80Characters) {
    CompiledFixture c(Castle);
    Da1 da1(c);
    // 79 times Q and the R fill the 80 characters; the S is the 81st and is dropped. Different
    // last letters show exactly where the cut falls.
    da1.lines[13] = std::string(79, 'Q') + "RS";  // question 1: 81 characters
    da1.lines[14] = std::string(120, 'A');
    da1.write();
    Loaded l;
    ASSERT_FALSE(load(c, l.game));
    EXPECT_EQ(l.game.world.questions[1].str(), std::string(79, 'Q') + "R");
    EXPECT_EQ(l.game.world.answers[1].str(), std::string(80, 'A'));
    // Question 2 is still right, so the cut part of a long line is dropped and not read as the
    // next line.
    EXPECT_EQ(l.game.world.questions[2], "NONE");
}

TEST(Loader, NumbersMayHaveBlanksSignsAndTrailingText) {
    CompiledFixture c(Castle);
    Da1 da1(c);
    // Leading blanks and the plus sign are accepted, and reading stops at the first character
    // after the digits, which gives 2.
    da1.lines[0] = "   +2 the first room";
    da1.lines[3] = "-4";
    da1.write();
    Loaded l;
    ASSERT_FALSE(load(c, l.game));
    EXPECT_EQ(l.game.world.start_room, 2);
    EXPECT_EQ(l.game.world.max_lives, -4);
}

TEST(Loader, UnixLineEndsAndACtrlZAtTheEnd) {
    CompiledFixture c(Castle);
    std::string text = *platform::read_file(c.file(".DA1"));
    std::string unix_text;
    for (char ch : text) {
        if (ch != '\r') unix_text += ch;
    }
    // The character 1A hex ends the text, as under DOS, and what follows must be ignored. The
    // blank after it also ends the escape in the literal: a hex digit there would become part of
    // it.
    ASSERT_TRUE(platform::write_file(c.file(".DA1"), unix_text + "\x1A garbage after the end of the text\n"));
    Loaded l;
    auto error = load(c, l.game);
    ASSERT_FALSE(error) << error->message();
    EXPECT_EQ(l.game.world.questions[1], "What is the password?");
    EXPECT_EQ(l.game.world.verb_synonyms[33], " TAKE GRAB ");
}

TEST(Loader, FindsFilesInAnyCase) {
    CompiledFixture c(Castle, "CASTLE");
    auto rename = [&](const char* ext, const std::string& to) {
        std::filesystem::rename(c.file(ext), c.directory() / to);
    };
    rename(".DA1", "castle.da1");
    rename(".DA2", "Castle.Da2");
    rename(".D$$", "castle.d$$");
    Loaded l;
    init_verb_table(l.game.world);
    init_token_params(l.game.world);
    set_game_name(l.game.files, c.directory(), "castle");
    EXPECT_EQ(l.game.files.game_name, "CASTLE");
    auto error = load_game(l.game.world, l.game.files);
    ASSERT_FALSE(error) << error->message();
    EXPECT_EQ(l.game.world.room(2).name, "Great Hall");
}

struct Damage {
    const char* what;
    std::function<void(const CompiledFixture&, Da1&)> damage;
    const char* file;
    const char* fault;
};

TEST(Loader, DamagedFilesNameTheFileAndTheFault) {
    // Keeps the first size bytes. A size just short of a record's end leaves a partial record,
    // which does not count: 174 + 173 bytes of .DA2 hold one whole room record of 174 bytes, not
    // two.
    auto truncate = [](const std::filesystem::path& p, std::size_t size) {
        std::string s = *platform::read_file(p);
        ASSERT_TRUE(platform::write_file(p, s.substr(0, size)));
    };
    const std::vector<Damage> cases{
        {"missing DA1", [](auto& c, Da1&) { std::filesystem::remove(c.file(".DA1")); }, "TEST.DA1", "is missing"},
        {"missing DA2", [](auto& c, Da1&) { std::filesystem::remove(c.file(".DA2")); }, "TEST.DA2", "is missing"},
        {"missing DA3", [](auto& c, Da1&) { std::filesystem::remove(c.file(".DA3")); }, "TEST.DA3", "is missing"},
        {"missing DA4", [](auto& c, Da1&) { std::filesystem::remove(c.file(".DA4")); }, "TEST.DA4", "is missing"},
        {"missing D$$", [](auto& c, Da1&) { std::filesystem::remove(c.file(".D$$")); }, "TEST.D$$", "is missing"},
        {"short DA2", [&](auto& c, Da1&) { truncate(c.file(".DA2"), 174 + 173); }, "TEST.DA2",
         "holds 1 room records, but TEST.DA1 announces 2"},
        {"short DA3", [&](auto& c, Da1&) { truncate(c.file(".DA3"), 10); }, "TEST.DA3",
         "holds 0 noun records, but TEST.DA1 announces 2"},
        {"short DA4", [&](auto& c, Da1&) { truncate(c.file(".DA4"), 227); }, "TEST.DA4",
         "holds 0 creature records, but TEST.DA1 announces 1"},
        {"short DA5", [&](auto& c, Da1&) { truncate(c.file(".DA5"), 130); }, "TEST.DA5",
         "holds 0 meta-command records, but TEST.DA1 announces 1"},
        {"unreadable number", [](auto&, Da1& d) { d.lines[5] = "three"; }, "TEST.DA1",
         "line 6: \"three\" is not a number (the highest room number)"},
        {"number too large", [](auto&, Da1& d) { d.lines[1] = "40000"; }, "TEST.DA1",
         "line 2: 40000 is beyond the range of a number (the treasure room)"},
        {"rooms beyond 199", [](auto&, Da1& d) { d.lines[5] = "200"; }, "TEST.DA1",
         "line 6: the highest room number 200 is beyond the limit of 199"},
        {"nouns beyond 299", [](auto&, Da1& d) { d.lines[6] = "300"; }, "TEST.DA1",
         "line 7: the highest noun number 300 is beyond the limit of 299"},
        {"creatures beyond 399", [](auto&, Da1& d) { d.lines[7] = "400"; }, "TEST.DA1",
         "line 8: the highest creature number 400 is beyond the limit of 399"},
        {"start outside the rooms", [](auto&, Da1& d) { d.lines[0] = "0"; }, "TEST.DA1",
         "the first room 0 is not a room of the game"},
        {"resurrection outside the rooms", [](auto&, Da1& d) { d.lines[2] = "250"; d.lines[3] = "1"; }, "TEST.DA1",
         "the resurrection room 250 is not a room of the game"},
        {"too many commands", [](auto&, Da1& d) { d.lines[8] = "401"; }, "TEST.DA1",
         "line 9: the number of meta-commands 401 is beyond the limit of 400"},
        {"negative commands", [](auto&, Da1& d) { d.lines[8] = "-1"; }, "TEST.DA1",
         "line 9: the number of meta-commands -1 is below 0"},
        {"DA1 cut short", [](auto&, Da1& d) { d.lines.resize(70); }, "TEST.DA1",
         "ends after line 70, before the meta-command index entry 3"},
        {"text past the end", [](auto&, Da1& d) { d.lines[11] = "30"; }, "TEST.D$$",
         "holds 6 lines, but the INTRO text runs to line 31"},
        {"DA1 a link out of the folder",
         [](auto& c, Da1&) {
             // The content stays readable through the link, so the link itself is the reason for
             // the error.
             std::filesystem::rename(c.file(".DA1"), c.directory() / "elsewhere");
             std::filesystem::create_symlink(c.directory() / "elsewhere", c.file(".DA1"));
         },
         "TEST.DA1", "is a symbolic link (only regular files of the game's folder are read)"},
        {"D$$ a link", [](auto& c, Da1&) {
             std::filesystem::rename(c.file(".D$$"), c.directory() / "elsewhere");
             std::filesystem::create_symlink(c.directory() / "elsewhere", c.file(".D$$"));
         },
         "TEST.D$$", "is a symbolic link (only regular files of the game's folder are read)"},
        {"DA3 a directory", [](auto& c, Da1&) {
             std::filesystem::remove(c.file(".DA3"));
             std::filesystem::create_directory(c.file(".DA3"));
         },
         "TEST.DA3", "is missing"},
        {"DA1 past its bound", [](auto&, Da1& d) { d.lines.resize(6000, std::string(300, ' ')); }, "TEST.DA1",
         "is larger than any game's NAME.DA1 can be (at most 1042906 bytes: 4058 lines of up to 255 characters)"},
        {"room text past the end",
         [&](auto& c, Da1&) { truncate(c.file(".D$$"), 81 * 4); }, "TEST.D$$",
         "holds 4 lines, but the ROOM_DESCR text of room 2 runs to line 4"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        CompiledFixture c(Castle);
        Da1 da1(c);
        d.damage(c, da1);
        // A case that removed .DA1 must not get it back from write, which would create the file
        // again and hide the damage.
        if (std::filesystem::exists(da1.path)) da1.write();
        Loaded l;
        auto error = load(c, l.game);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, d.file);
        EXPECT_EQ(error->fault, d.fault);
        EXPECT_EQ(error->message(), std::string(d.file) + ": " + d.fault);
    }
}

TEST(DescrFile, ReportsRecordsOutsideTheFile) {
    GameFixture f(Castle);
    DescrFile& file = f.game.world.descr_file;
    LineStr line = "stale";
    // Records run from 0 to record_count() - 1: with six of them, 5 is the last inside and 6 the
    // first outside. A failed read also empties the line, so no stale text is left in it.
    EXPECT_FALSE(file.read(file.record_count(), line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(file.error(), "TEST.D$$: no line 6 (the file holds 6 lines)");
    EXPECT_FALSE(file.read(-1, line));
    EXPECT_TRUE(file.read(0, line));
    EXPECT_EQ(line, "");

    DescrFile closed;
    EXPECT_FALSE(closed.read(0, line));
    EXPECT_EQ(closed.error(), "the description file is not open");

    DescrFile memory;
    memory.use_lines({"zero", "one"});
    EXPECT_TRUE(memory.read(1, line));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(memory.read(2, line));
}

// The file is read whole when it is opened: a text read later needs nothing
// of the file on disk, which may be gone or changed by then.
TEST(DescrFile, ReadsEveryRecordWhenOpened) {
    GameFixture f(Castle);
    DescrFile& file = f.game.world.descr_file;
    std::vector<LineStr> lines(static_cast<std::size_t>(file.record_count()));
    for (int32_t r = 0; r < file.record_count(); ++r) ASSERT_TRUE(file.read(r, lines[static_cast<std::size_t>(r)]));
    // The file is emptied while the DescrFile is in use, so a read that went back to the disk
    // would find nothing.
    std::filesystem::resize_file(f.files.file(".D$$"), 0);
    LineStr line;
    for (int32_t r = 0; r < file.record_count(); ++r) {
        EXPECT_TRUE(file.read(r, line)) << file.error();
        EXPECT_EQ(line, lines[static_cast<std::size_t>(r)]);
    }
    EXPECT_EQ(file.record_count(), 6);

    DescrFile missing;
    EXPECT_FALSE(missing.open(f.files.directory() / "NOTHERE.D$$"));
    EXPECT_EQ(missing.error(), "NOTHERE.D$$: cannot be opened");
}

// Only the records a text can reach are read: a huge file (here a sparse
// one of 64 GB) costs no more memory than a file of those records, and
// still counts all its records for the saved games.
TEST(DescrFile, ReadsOnlyTheRecordsATextCanReach) {
    GameFixture f(Castle);
    const std::filesystem::path path = f.files.file(".D$$");
    DescrFile file;
    ASSERT_TRUE(file.open(path)) << file.error();
    LineStr first;
    ASSERT_TRUE(file.read(1, first));
    // 64 times 2 to the 30th is 68719476736 bytes. The operand must be 64 bits wide, as the shift
    // would overflow an int. The added part reads as zeros.
    std::filesystem::resize_file(path, uint64_t{64} << 30);
    ASSERT_TRUE(file.open(path)) << file.error();
    // At 81 bytes a record this is 848388601 whole records, which still fits an int32_t.
    EXPECT_EQ(file.record_count(), static_cast<int32_t>((uint64_t{64} << 30) / LineRecordSize));
    LineStr line;
    EXPECT_TRUE(file.read(1, line));
    EXPECT_EQ(line, first);
    // This last reachable record lies in the added part, and its zero bytes read as an empty line.
    // The record after it is counted, yet read refuses it.
    EXPECT_TRUE(file.read(DescrFile::ReachableRecords - 1, line)) << file.error();
    EXPECT_EQ(line, "");
    EXPECT_FALSE(file.read(DescrFile::ReachableRecords, line));
}

}  // namespace
}  // namespace talvo
