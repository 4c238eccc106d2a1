/*
 * Compiles small TOML games and compares the resulting records, files and messages with values
 * written out by hand. Sources go through compile_source, which yields a game or one error,
 * through compile_game, whose report carries a game, errors and warnings, or through compile_file,
 * which also writes the game's files. Helpers flatten these results into a game or plain strings,
 * so a test is mostly a source and its expected text. Expected line numbers count from the start
 * of the source string, and record numbers follow the order of the tables, so an inserted line or
 * record shifts the values checked after it. The last test runs the built talvo-compile program
 * and looks at its exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compiler.h"
#include "support/fixture.h"
#include "world/tables.h"

namespace talvo {
namespace {

// ADD_FAILURE marks the test as failed without leaving it, and an ASSERT cannot be used in a
// function that returns a value. After an error the caller therefore goes on with an empty game,
// and its later checks may fail as well; the first failure, with the compiler's text, is the one
// to read.
CompiledGame compile(std::string_view source) {
    auto result = compile_source(source, "game.toml");
    if (auto* error = std::get_if<CompileError>(&result)) {
        ADD_FAILURE() << error->text();
        return {};
    }
    return std::move(std::get<CompiledGame>(result));
}

// A source that compiles against expectation gives the marker "(compiled)", so the comparison in
// the caller fails with a readable difference.
std::string error_of(std::string_view source) {
    auto result = compile_source(source, "game.toml");
    if (auto* error = std::get_if<CompileError>(&result)) return error->text();
    return "(compiled)";
}

TEST(Compiler, NumbersIdsAndEmptySlots) {
    // Unnumbered records take the next number from the start of their range: hall becomes room 2
    // and lamp noun 200, while cellar, box and cat state theirs. Several ids are used before the
    // table that defines them, such as cellar in the hall's exits and box in the lamp, so
    // references can be resolved only after the whole source has been read.
    CompiledGame g = compile(R"(
        [[room]]
        id = "hall"
        name = "Hall"
        exits = { north = "cellar", up = 9, exit = "hall" }
        light = "lamp"
        special_room = "cellar"
        key_noun = "lamp"

        [[room]]
        id = "cellar"
        number = 5
        name = "Cellar"

        [[noun]]
        id = "lamp"
        name = "LAMP"
        location = "box"
        key = "box"
        [[noun]]
        id = "box"
        number = 203
        name = "BOX"
        location = "worn"
        near_noun = "lamp"

        [[creature]]
        id = "cat"
        number = 302
        name = "CAT"
        location = "cellar"
        weapon = "lamp"
        gender = "she"
    )");
    const World& w = g.world;
    EXPECT_EQ(w.max_room, 5);
    EXPECT_EQ(w.max_noun, 203);
    EXPECT_EQ(w.max_creature, 302);
    EXPECT_EQ(w.start_room, 2);  // the first room unless given
    EXPECT_EQ(w.room(2).exits[ExitNorth], 5);
    // An exit given as a plain number is kept as written, even though the game has no room 9.
    EXPECT_EQ(w.room(2).exits[ExitUp], 9);
    EXPECT_EQ(w.room(2).exits[ExitExit], 2);
    EXPECT_EQ(w.room(2).light, 200);
    EXPECT_EQ(w.room(2).special_room, 5);
    EXPECT_EQ(w.room(2).key_noun, 200);
    // The numbers skipped between hall (2) and cellar (5) become filler records named "none", so a
    // room number can index the table directly. The same holds for nouns 201 and 202 and creatures
    // 300 and 301.
    EXPECT_EQ(w.room(3).name, "none");
    EXPECT_EQ(w.room(4).name, "none");
    EXPECT_EQ(w.noun(201).name, "none");
    EXPECT_EQ(w.noun(201).position, "none");
    // The location of a thing in a container is the container's noun number, in the same field
    // that otherwise holds a room number or a special place such as Worn.
    EXPECT_EQ(w.noun(200).location, 203);
    EXPECT_EQ(w.noun(200).key, 203);
    EXPECT_EQ(w.noun(203).location, Worn);
    EXPECT_EQ(w.noun(203).near_noun, 200);
    EXPECT_EQ(w.creature(300).name, "none");
    EXPECT_EQ(w.creature(302).weapon, 200);
    EXPECT_EQ(w.creature(302).gender, 1);
    // Counts.
    EXPECT_EQ(w.noun(203).item_count, 1);
    // The cat is the one thing in the cellar, so creatures count among a room's items.
    EXPECT_EQ(w.room(5).item_count, 1);
    EXPECT_EQ(w.worn_count, 1);
    // Worn and carried are separate counts: the worn box does not count as carried, nor does the
    // lamp inside it.
    EXPECT_EQ(w.carried_count, 0);
    EXPECT_FALSE(w.has_meta_commands);
}

TEST(Compiler, TextsAreLaidOutAfterRecordZero) {
    // Message 250 is written before message 2 to show that messages are laid out by number, not by
    // their place in the source. Title and instructions take no record here, as they go to files
    // of their own.
    CompiledGame g = compile(R"(
        [game]
        intro = "Hello."
        title = "THE GAME\nby me"
        instructions = "Type."
        [messages]
        250 = "Two\n\nlines and a blank.\n"
        2 = "Caf\u00e9 \u2591"
        [[room]]
        name = "Hall"
        special = "Whoosh."
        [[noun]]
        name = "BOOK"
        text = "Chapter one."
        play = ""
    )");
    const World& w = g.world;
    // Record 0, one line of intro, one of message 2, three of message 250, one of the room's
    // special text and one of the book's text make 8. It is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(g.descr_lines.size(), 8u);
    EXPECT_EQ(g.descr_lines[0], "");
    EXPECT_EQ(w.intro_descr.first, 1);
    EXPECT_EQ(w.intro_descr.lines, 1);
    EXPECT_EQ(w.message_descr[2].first, 2);
    EXPECT_EQ(g.descr_lines[2].str(), "Caf\x82 \xB0");  // code page 437
    EXPECT_EQ(w.message_descr[250].first, 3);
    // The blank line in the middle counts as a line, but the line end that closes the text does
    // not start a fourth one.
    EXPECT_EQ(w.message_descr[250].lines, 3);
    EXPECT_EQ(g.descr_lines[3], "Two");
    EXPECT_EQ(g.descr_lines[4], "");
    EXPECT_EQ(g.descr_lines[5], "lines and a blank.");
    EXPECT_EQ(w.special_descr[2].first, 6);
    EXPECT_EQ(w.text_descr[200].first, 7);
    EXPECT_EQ(w.play_descr[200].first, 0);  // "" is no text
    // A first record of 0 stands for "no text", which is why record 0 is kept blank and real texts
    // start at 1.
    EXPECT_EQ(w.room_descr[2].first, 0);
    GameFileSet files = game_files(g);
    ASSERT_TRUE(files.ttl);
    EXPECT_EQ(*files.ttl, "THE GAME\r\nby me\r\n");
    EXPECT_EQ(*files.ins, "Type.\r\n");
    // Records have a fixed size of 81 bytes whatever the length of their text, so a short or blank
    // line takes as much room as a full one.
    EXPECT_EQ(files.descr.size(), 8u * 81u);
}

TEST(Compiler, CommandsAreFiledByListWithRedirectTargets) {
    // The two DROP commands are kept apart by other lists in the source, and two commands have a
    // redirect. This shows that commands are regrouped by list and that a target takes a slot of
    // its own right after its command: five commands and two targets give the seven slots expected
    // below.
    CompiledGame g = compile(R"(
        [[room]]
        id = "hall"
        name = "Hall"
        [[noun]]
        id = "lamp"
        name = "LAMP"
        [[creature]]
        id = "troll"
        name = "TROLL"

        [[command]]
        under = "DROP"
        tokens = "IS_CARRIED lamp NOT FLAG_ON 3 OR AT_ROOM hall PRINT_MESSAGE 1 END_TURN"
        [[command]]
        under = "ANY"
        tokens = "COUNTER_EQ 2 -5 REDIRECT"
        redirect = { verb = "GET", noun = "NOUN" }
        [[command]]
        under = "troll"
        verb = "HELLO"
        tokens = "PUT_AT lamp carried"
        [[command]]
        under = "DROP"
        noun = "LAMP"
        object = "BOX"
        tokens = "DONE"
        [[command]]
        under = "EVERYONE"
        tokens = "REDIRECT"
        redirect = { verb = "VERB", under = "ANYONE" }
    )");
    const World& w = g.world;
    ASSERT_TRUE(w.has_meta_commands);
    ASSERT_EQ(w.command_count, 7);
    // The lists in the order the source first names them, each in source order.
    // DROP (41) first.
    EXPECT_EQ(w.command_start[41], 1);
    // The second DROP command comes fourth in the source but lands in slot 2, since a list must be
    // one unbroken run from command_start to command_end, both included.
    EXPECT_EQ(w.command_end[41], 2);
    EXPECT_EQ(w.commands[1].verb_code, 41);
    EXPECT_EQ(w.commands[1].verb, "DROP");
    // Names and operands are flattened into one row of numbers. The lamp becomes 200 and the hall
    // 2, while NOT (90) and OR (91) take slots like other tokens. AT_ROOM has the code 0, the same
    // value as the unused slot after END_TURN, so a zero alone does not mark the end of the row.
    const std::array<int16_t, 10> drop{15, 200, 90, 57, 3, 91, 0, 2, 147, 1};
    for (std::size_t k = 0; k < drop.size(); ++k) EXPECT_EQ(w.commands[1].tokens[k], drop[k]) << k;
    EXPECT_EQ(w.commands[1].tokens[10], 170);
    EXPECT_EQ(w.commands[1].tokens[11], 0);
    EXPECT_EQ(w.commands[2].object, "BOX");
    // List 0 (ANY): the command and its target.
    EXPECT_EQ(w.command_start[0], 3);
    EXPECT_EQ(w.command_end[0], 4);
    EXPECT_EQ(w.commands[3].verb, "ANY");
    EXPECT_EQ(w.commands[3].tokens[0], 70);
    EXPECT_EQ(w.commands[3].tokens[2], -5);
    EXPECT_EQ(w.commands[3].tokens[3], TokenRedirect);
    // A target's verb code is 2000 plus the list it leads to: GET is list 33, so 2033, and ANYONE
    // further down is list 106, so 2106.
    EXPECT_EQ(w.commands[4].verb_code, 2033);
    EXPECT_EQ(w.commands[4].verb, "GET");
    EXPECT_EQ(w.commands[4].noun, "NOUN");
    // The redirect names no object, so the field gets the word OBJECT by default, just as the noun
    // was given as NOUN.
    EXPECT_EQ(w.commands[4].object, "OBJECT");
    // The creature's own list.
    EXPECT_EQ(w.command_start[300], 5);
    // A creature's list is indexed by the creature's own number, so the troll, creature 300, has
    // its commands under 300.
    EXPECT_EQ(w.command_end[300], 5);
    EXPECT_EQ(w.commands[5].verb, "HELLO");
    EXPECT_EQ(w.commands[5].tokens[1], 200);
    EXPECT_EQ(w.commands[5].tokens[2], Carried);
    // EVERYONE (107) with a target into ANYONE (106).
    EXPECT_EQ(w.command_start[107], 6);
    EXPECT_EQ(w.command_end[107], 7);
    EXPECT_EQ(w.commands[7].verb_code, 2106);
    EXPECT_EQ(w.commands[7].verb, "VERB");
    // Empty lists.
    EXPECT_EQ(w.command_end[33], -1);
    EXPECT_EQ(w.command_end[106], -1);
}

TEST(Compiler, SynonymsAndReplaceWords) {
    // Synonyms can be written as a list or as one string. A list is joined with single blanks and
    // gets one at each end, so a word can be found as a blank, the word and a blank; a string is
    // stored exactly as written, double blanks included.
    CompiledGame g = compile(R"(
        [synonyms]
        GET = ["TAKE", "GRAB"]
        DUMMY_VERB26 = " ODD  SPACING"
        [[room]]
        name = "Hall"
        replace_word = "GET"
        replace_list = ["SNATCH", "PILFER"]
        [[noun]]
        name = "LAMP"
        synonyms = ["LANTERN"]
        [[creature]]
        name = "CAT"
        synonyms = " KITTY "
        has_synonyms = false
    )");
    const World& w = g.world;
    EXPECT_EQ(w.verb_synonyms[33], " TAKE GRAB ");
    EXPECT_EQ(w.verb_synonyms[57], " ODD  SPACING");
    EXPECT_EQ(w.room(2).replace_word, "GET");
    EXPECT_EQ(w.room(2).replace_list, " SNATCH PILFER ");
    EXPECT_TRUE(w.noun(200).has_synonyms);
    EXPECT_EQ(w.noun(200).synonyms, " LANTERN ");
    // The cat has synonyms but says has_synonyms = false, and the explicit value wins. The lamp
    // says nothing and gets true from having some.
    EXPECT_FALSE(w.creature(300).has_synonyms);
    EXPECT_EQ(w.creature(300).synonyms, " KITTY ");
}

TEST(Compiler, ErrorsNameTheFileAndTheLine) {
    struct Case {
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {"[[room]]\nname = \"Hall\"\n[[noun]]\nname = \"LAMP\"\nlocation = \"hal\"\n",
         "game.toml:5: noun 200: location: no room or noun or creature has the id \"hal\""},
        {"[[room]]\nid = \"hall\"\nname = \"Hall\"\n[[noun]]\nid = \"lamp\"\nname = \"L\"\n[[room]]\nname = \"X\"\n"
         "exits = { west = \"lamp\" }\n",
         "game.toml:9: room 3: exits.west: \"lamp\" is a noun, which does not fit here"},
        {"", "game.toml: the game has no room: add a [[room]]"},
        {"[game]\nstart_room = 7\n[[room]]\nname = \"Hall\"\n", "game.toml:2: game: start_room must be a room of the game"},
        {"[game]\nmax_lives = 1\nresurrection_room = 9\n[[room]]\nname = \"Hall\"\n",
         "game.toml:3: game: resurrection_room must be a room of the game"},
        {"[[room]]\nname = \"Hall\"\ncolour = 3\n", "game.toml:3: room 2: unknown key \"colour\""},
        {"[[room]]\nid = \"hall\"\n", "game.toml:1: room \"hall\": a room needs a name"},
        {"[[room]]\nname = \"Hall\"\n[[noun]]\nshort = \"A lamp.\"\n", "game.toml:3: noun 200: a noun needs a name"},
        {"[[room]]\nname = \"Hall\"\n[[creature]]\nid = \"troll\"\n",
         "game.toml:3: creature \"troll\": a creature needs a name"},
        {"[[room]]\nid = \"hall\"\nname = \"Hall\"\nexits = { nrth = \"hall\" }\n",
         "game.toml:4: room \"hall\": exits: unknown key \"nrth\"; did you mean \"north\"?"},
        {"[[room]]\nname = \"Hall\"\n[[command]]\nunder = \"GET\"\ntokens = \"IS_PRESENT\"\n",
         "game.toml:5: command 1: tokens: IS_PRESENT takes 1 operand"},
        {"[[command]]\nunder = \"GET\"\ntokens = \"\"\"\nIS_PRESENT 200\nSHINE\"\"\"\n",
         "game.toml:3: command 1: tokens: \"SHINE\" is not a token name"},
        {"[[command]]\nunder = \"FROB\"\n", "game.toml:2: command 1: under: \"FROB\" is neither a verb word, ANYONE, "
                                            "EVERYONE nor a creature id"},
        {"[[command]]\nunder = \"GET\"\ntokens = \"REDIRECT\"\n",
         "game.toml:3: command 1: REDIRECT needs a redirect = { ... } target"},
        {"[[command]]\nunder = \"GET\"\ntokens = \"" + std::string() + "DONE DONE DONE DONE DONE DONE DONE DONE DONE "
         "DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE DONE "
         "DONE\"\n",
         "game.toml:3: command 1: tokens need more than 30 slots; a command holds at most 30"},
        {"[[room]]\nname = \"Hall\"\ndescription = \"" + std::string(81, 'x') + "\"\n",
         "game.toml:3: room 2: description: line 1 is 81 characters long; at most 80 fit"},
        {"[[noun]]\nname = \"ABCDEFGHIJKLMNOPQRSTUVW\"\n",
         "game.toml:2: noun 200: name is 23 characters long; at most 22 fit"},
        {"[[room]]\nnumber = 200\nname = \"X\"\n", "game.toml:1: room number 200 is outside 2..199"},
        {"[[room]]\nname = \"A\"\n[[room]]\nnumber = 2\nname = \"B\"\n", "game.toml:3: room number 2 is used twice"},
        {"[synonyms]\nGRAB = [\"X\"]\n", "game.toml:2: synonyms: \"GRAB\" is not a verb of the verb table"},
        {"[messages]\n251 = \"x\"\n", "game.toml:2: messages: \"251\" is not a message number 1..250"},
        {"[[room]]\nname = \"\u20ac uro\"\n",
         "game.toml:2: room 2: name: the character at position 1 has no code page 437 form"},
        {"[[room]]\nname = \"Hall\"\n[game]\nturns = 4\n", "game.toml:4: game: unknown key \"turns\""},
        {"[rooms]\n", "game.toml:1: unknown section \"rooms\"; did you mean \"room\"?"},
        {"[[room]]\nname = \"Hall\n", "game.toml:2: this string is not closed on its line: end it with \" (a text of several lines goes "
         "between \"\"\" and \"\"\")"},
        {"[[question]]\nanswer = \"x\"\n", "game.toml:1: question 1: text is missing"},
        {"[[question]]\nnumber = 25\ntext = \"a\"\n[[question]]\ntext = \"b\"\n", "game.toml:4: more than 25 questions"},
    };
    // EXPECT lets the loop go on after a mismatch, and the source is printed to tell which case
    // failed.
    for (const Case& c : cases) EXPECT_EQ(error_of(c.source), c.error) << c.source;
}

// The player keeps the game's name in 22 characters: a longer one would give
// files it cannot open, so none are written.
TEST(Compiler, AGameNameMustLeaveRoomForTheExtensions) {
    namespace fs = std::filesystem;
    const fs::path dir = testing::make_temp_directory();
    const fs::path source = dir / "game.toml";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before compile_file opens it.
    std::ofstream(source) << "[game]\ninstructions = \"Hi.\"\n[[room]]\nname = \"Hall\"\n";
    const std::string longest(22, 'N');
    auto error_of_name = [&](const std::string& name) {
        CompileReport report = compile_file(source.string(), dir.string(), name);
        // A refused name shows up as an error in the report. Its message is compared without a
        // file and line in front, unlike the text() used by the other helpers.
        return report.errors.empty() ? std::string("(compiled)") : report.errors.front().message;
    };
    EXPECT_EQ(error_of_name(longest), "(compiled)");
    EXPECT_TRUE(fs::exists(dir / (longest + ".INS")));
    EXPECT_EQ(error_of_name(std::string(23, 'L')),
              "game name \"" + std::string(23, 'L') + "\" is 23 characters long; it must have 1 to 22 (give one with -n)");
    EXPECT_EQ(error_of_name(""), "game name \"\" is 0 characters long; it must have 1 to 22 (give one with -n)");
    // Counting the whole directory also catches files that a refused name would leave behind. The
    // source has instructions but no title, so there is an INS file among the seven and none for a
    // title.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1 + 7);  // the source and the longest name's DA1..DA5, D$$ and INS
    // A failed EXPECT does not leave the test, so the directory is still removed; an ASSERT above
    // this line would skip the removal.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// Returns the errors in the order of the report, so callers check the order too. A source that
// yields a game fails the test here, even if the texts match.
std::vector<std::string> errors_of(std::string_view source, std::size_t limit = 20) {
    CompileOptions options;
    options.error_limit = limit;
    CompileReport report = compile_game(source, "game.toml", options);
    EXPECT_FALSE(report.game.has_value());
    std::vector<std::string> texts;
    for (const CompileError& e : report.errors) texts.push_back(e.text());
    return texts;
}

// One run finds every fault, each at its line, with the nearest known name.
TEST(Compiler, ReportsEveryErrorWithSuggestions) {
    const char* source = R"([[room]]
id = "hall"
name = "Hall"
descripton = "A hall."
exits = { north = "kitchn" }
seen = "yes"

[[room]]
id = "kitchen"
name = "Kitchen"

[[noun]]
name = "LAMP"
location = "hal"

[synonyms]
GETT = ["TAKE"]

[[command]]
under = "EXAMIN"

[[command]]
under = "GET"
tokens = "IS_PRESNT 200 PRINT_MESSAGE 1 2 DONE"
)";
    // One mistake must not set off others. The misspelt IS_PRESNT takes its operand 200 along
    // without a second error, and reading goes on behind it. PRINT_MESSAGE takes one operand, so
    // the 2 after it is read as a token name, hence the question about an operand too many.
    EXPECT_EQ(errors_of(source),
              (std::vector<std::string>{
                  "game.toml:4: room \"hall\": unknown key \"descripton\"; did you mean \"description\"?",
                  "game.toml:5: room \"hall\": exits.north: no room has the id \"kitchn\"; did you mean \"kitchen\"?",
                  "game.toml:6: room \"hall\": seen must be true or false",
                  "game.toml:14: noun 200: location: no room or noun or creature has the id \"hal\"; did you mean "
                  "\"hall\"?",
                  "game.toml:17: synonyms: \"GETT\" is not a verb of the verb table; did you mean \"GET\"?",
                  "game.toml:20: command 1: under: \"EXAMIN\" is neither a verb word, ANYONE, EVERYONE nor a creature "
                  "id; did you mean \"EXAMINE\"?",
                  "game.toml:24: command 2: tokens: \"IS_PRESNT\" is not a token name; did you mean \"IS_PRESENT\"?",
                  "game.toml:24: command 2: tokens: \"2\" is not a token name (an operand too many?)",
              }));
}

TEST(Compiler, StopsAtTheErrorLimit) {
    std::string source = "[[room]]\nname = \"Hall\"\n";
    for (int i = 0; i < 30; ++i) source += "bad" + std::to_string(i) + " = 1\n";
    std::vector<std::string> errors = errors_of(source, 5);
    // With a limit of 5, the 30 unknown keys give five errors and one closing note without a line
    // number. It is an ASSERT because errors[5] is read below.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "game.toml:3: room 2: unknown key \"bad0\"");
    EXPECT_EQ(errors[5], "game.toml: stopped after 5 errors");
}

// Syntax faults are told in the author's terms, at the line of the fault.
TEST(Compiler, SyntaxErrorsInTheAuthorsTerms) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"[[room]]\nname = \"\"\"Hall\n\nA long text\n",
         "game.toml:4: a string is still open at the end of the file: the \"\"\" text that begins on line 2 needs its "
         "closing \"\"\""},
        {"[[room]]\nname \"Hall\"\n", "game.toml:2: a key must be followed by = and its value (key = value)"},
        {"[[room]]\nname = \"Hall\"\nname = \"B\"\n", "game.toml:3: the key name is given twice in the same table"},
        {"[[room]]\nname = Hall\n",
         "game.toml:2: this value is neither a \"string\", a number, true or false, a [list] nor a { table }: put text "
         "in double quotes"},
        {"[[room]]\nname = \"C:\\games\"\n",
         "game.toml:2: a backslash in a \"...\" string begins an escape (\\n, \\t, \\\", \\\\): write \\\\ for a "
         "backslash, or use a '...' string"},
        {"[[room]]\nexits = { north = \"a\",\n south = \"b\" }\n",
         "game.toml:2: this { ... } table is not closed on its line: write it on one line, keys separated by commas, "
         "ending with }"},
        {"[game]\n[game]\n", "game.toml:2: the section [game] is written twice: give each key of it once, under one "
                             "header"},
        {"[[room]]\nname = \"x\"\n[room]\n",
         "game.toml:3: [room] is written with single brackets: every record of it starts with [[room]]"},
        {"[[room]]\nseen = True\n", "game.toml:2: true and false are written in small letters, alone"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.source), c.error) << c.source;
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// Errors are turned into test failures, so a slip in a test's source cannot pass for a missing
// warning.
std::vector<std::string> warnings_of(std::string_view source) {
    CompileReport report = compile_game(source, "game.toml");
    for (const CompileError& e : report.errors) ADD_FAILURE() << e.text();
    std::vector<std::string> texts;
    for (const CompileError& e : report.warnings) texts.push_back(e.text());
    return texts;
}

// Each kind of warning; the game still compiles.
TEST(Compiler, WarnsOfWhatCanNeverWork) {
    // Some records are here to stay out of the list: cellar is reached by an exit, vault by
    // SET_PASSAGE, and coin is brought into play by BRING_HERE, which counts even though its
    // command can never match.
    const char* source = R"([[room]]
id = "hall"
name = "Hall"
exits = { north = 9, south = "cellar" }

[[room]]
id = "cellar"
name = "Cellar"

[[room]]
id = "attic"
name = "Attic"

[[room]]
id = "vault"
name = "Vault"

[[noun]]
id = "lamp"
name = "LAMP"

[[noun]]
id = "coin"
name = "COIN"

[[noun]]
id = "ring"
name = "RING"

[[question]]
text = "Why?"

[messages]
1 = "One."

[[command]]
under = "LOOK"
tokens = "PRINT_MESSAGE 99 ASK_QUESTION 2 RANDOM_MESSAGE 1 3 GO_TO_ROOM 50 SET_PASSAGE 1 vault IS_PRESENT 260"

[[command]]
under = "GET"
verb = "TAKE"
tokens = "BRING_HERE coin"

[[command]]
under = "ANY"
verb = "DROP"

[[command]]
under = "ANYONE"
verb = "XYZZY"
)";
    // RANDOM_MESSAGE 1 3 covers messages 1 to 3, of which only 1 exists; it gives a single
    // warning, for the first one missing. Warnings about tokens point to the tokens line, those
    // about a command that cannot match to its header.
    EXPECT_EQ(warnings_of(source),
              (std::vector<std::string>{
                  "game.toml:4: warning: room \"hall\": exits.north: the game has no room 9, so this exit leads "
                  "nowhere",
                  "game.toml:10: warning: room \"attic\": no exit or command leads to this room",
                  "game.toml:18: warning: noun \"lamp\": it is nowhere, and no command brings it into play",
                  "game.toml:26: warning: noun \"ring\": it is nowhere, and no command brings it into play",
                  "game.toml:38: warning: command 1: PRINT_MESSAGE 99: the game has no message 99 (the player sees "
                  "\"Sorry, I can't describe that.\")",
                  "game.toml:38: warning: command 1: ASK_QUESTION 2: the game has no question 2",
                  "game.toml:38: warning: command 1: RANDOM_MESSAGE 1: the game has no message 2 (the player sees "
                  "\"Sorry, I can't describe that.\")",
                  "game.toml:38: warning: command 1: GO_TO_ROOM 50: the game has no room 50",
                  "game.toml:38: warning: command 1: IS_PRESENT 260: the game has no noun or creature 260",
                  "game.toml:40: warning: command 2: this command can never match: it is filed under GET, whose "
                  "commands see only the verb GET, but its verb is \"TAKE\"",
                  "game.toml:45: warning: command 3: this command can never match: it is filed under ANY, but its "
                  "verb \"DROP\" has a list of its own (under = \"DROP\")",
                  "game.toml:49: warning: command 4: this command can never match: its verb \"XYZZY\" is no verb of "
                  "the verb table (the player's words become those)",
              }));
    CompileOptions strict;
    strict.warnings_are_errors = true;
    CompileReport report = compile_game(source, "game.toml", strict);
    EXPECT_FALSE(report.game.has_value());
    // The same twelve warnings now count as errors, and they are moved rather than copied: the
    // list of warnings ends up empty and no game is given.
    EXPECT_EQ(report.errors.size(), 12u);
    EXPECT_TRUE(report.warnings.empty());
}

// The words of a command that no thing has, a thing inside a container
// that is nowhere, and a command under a creature that never checks where
// the creature is.
TEST(Compiler, WarnsOfWordsAndPlacesThePlayerCannotReach) {
    // Two commands must stay without a warning about what they do right: LANTERN is accepted in
    // command 2 because it is a synonym of the lamp, and command 4 is like command 3 but checks
    // IS_IN_ROOM troll first.
    const char* source = R"([[room]]
id = "hall"
name = "Hall"

[[noun]]
id = "lamp"
name = "LAMP"
synonyms = ["LANTERN"]
location = "hall"

[[noun]]
id = "chest"
name = "CHEST"
closable = true

[[noun]]
id = "coin"
name = "COIN"
location = "chest"

[[creature]]
id = "troll"
name = "TROLL"
location = "hall"

[[command]]
under = "GET"
noun = "LAMPP"
tokens = "PRINT_MESSAGE 1 END_TURN"

[[command]]
under = "PUT"
noun = "LANTERN"
object = "TROL"
tokens = "END_TURN"

[[command]]
under = "troll"
tokens = "PRINT_MESSAGE 1 END_TURN"

[[command]]
under = "troll"
tokens = "IS_IN_ROOM troll PRINT_MESSAGE 1 END_TURN"

[messages]
1 = "One."
)";
    // The coin has a location, yet it is as unreachable as the chest around it, so both are told.
    // TROL is matched to TROLL, so creature names count for a command's words as well as noun
    // names.
    EXPECT_EQ(warnings_of(source),
              (std::vector<std::string>{
                  "game.toml:11: warning: noun \"chest\": it is nowhere, and no command brings it into play",
                  "game.toml:16: warning: noun \"coin\": it is inside the noun \"chest\", which is nowhere, and no "
                  "command brings either into play",
                  "game.toml:26: warning: command 1: noun \"LAMPP\": no noun or creature has this word as its name "
                  "or synonym, so this command can never match; did you mean \"LAMP\"?",
                  "game.toml:31: warning: command 2: object \"TROL\": no noun or creature has this word as its name "
                  "or synonym, so this command can never match; did you mean \"TROLL\"?",
                  "game.toml:39: warning: command 3: it is filed under the creature \"troll\" and runs when the "
                  "player speaks to it wherever it is; check that it is here (IS_IN_ROOM troll or "
                  "ADDRESSEE_PRESENT)",
              }));
    CompileOptions strict;
    strict.warnings_are_errors = true;
    EXPECT_FALSE(compile_game(source, "game.toml", strict).ok());
}

// Warnings come with the errors of the same run, except from the parts that
// failed (a command that did not compile leads to no room, so the room's
// warning would be false).
TEST(Compiler, WarnsAlongsideErrors) {
    // The bad weight belongs to the noun and the unknown word LAMPP to the command. The error in
    // one record must not silence the warning about the other.
    CompileReport report = compile_game(R"([[room]]
id = "hall"
name = "Hall"

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"
weight = "heavy"

[[command]]
under = "GET"
noun = "LAMPP"
)",
                                        "game.toml");
    ASSERT_EQ(report.errors.size(), 1u);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].message.find("noun \"LAMPP\""), std::string::npos);

    // GO_TO_ROOM attic is valid and stands before the unknown token, but the command as a whole
    // fails. Warning that nothing leads to the attic would then mislead, so the error is expected
    // alone.
    report = compile_game(R"([[room]]
id = "hall"
name = "Hall"

[[room]]
id = "attic"
name = "Attic"

[[command]]
under = "GET"
tokens = "GO_TO_ROOM attic NO_SUCH_TOKEN"
)",
                          "game.toml");
    EXPECT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(report.warnings.empty());
}

// talvo-compile prints warnings on stderr and succeeds; --werror makes them fail.
TEST(Compiler, WarningsLeaveTheExitStatusAloneUnlessWerror) {
    namespace fs = std::filesystem;
    const fs::path dir = testing::make_temp_directory();
    std::ofstream(dir / "warn.toml") << "[[room]]\nname = \"Hall\"\nexits = { up = 7 }\n";
    // The path ends in a blank so that arguments can be appended to it. std::system hands the line
    // to a shell, which is what makes the 2> redirections work.
    const std::string compiler = std::string(TALVO_BINARY_DIR) + "/tools/compile/talvo-compile ";
    const std::string run = compiler + (dir / "warn.toml").string() + " 2>" + (dir / "err.txt").string();
    EXPECT_EQ(std::system(run.c_str()), 0);
    std::ifstream err(dir / "err.txt");
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, (dir / "warn.toml").string() + ":3: warning: room 2: exits.up: the game has no room 7, so this "
                                                   "exit leads nowhere");
    // The output takes its name from the source, in capitals, and lands in the source's directory,
    // as no other place is given.
    EXPECT_TRUE(fs::exists(dir / "WARN.DA1"));
    // Without this removal the file of the first run would still be there, and the check that
    // --werror writes none would fail for the wrong reason.
    fs::remove(dir / "WARN.DA1");
    const std::string strict = compiler + "--werror " + (dir / "warn.toml").string() + " 2>/dev/null";
    EXPECT_NE(std::system(strict.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "WARN.DA1"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace talvo
