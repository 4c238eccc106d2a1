/*
 * Plays a small world, writes it out as saved-game text and checks that text line by line, then
 * feeds it back intact, shortened or with single lines replaced. Capture and format turn a World
 * into text; parse checks text against a World and returns a fault or a saved state, and only
 * apply puts that state into a World. Parsing needs a world of the same shape, because the number
 * of rooms, nouns and creatures decides which line holds what. Indexes into the split lines count
 * from 0, line numbers in faults from 1.
 */
#include "world/saved_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "small_world.h"

namespace talvo {
namespace {

using testing::make_small_world;
using testing::play_small_world;

const WordStr Dat = "SMALL.DAT";

// Splits at CR LF only, so a bare LF stays inside its line. A last piece without a line end is
// marked, so it can't pass for a proper line; text that ends in CR LF gives no empty line after
// it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back("<no line end>" + text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Each test gets its own played world and the text saved from it, so a test may change either one
// without touching the others.
struct SavedGameTest : ::testing::Test {
    SavedGameTest() {
        make_small_world(world);
        play_small_world(world);
        text = format_saved_game(capture_saved_game(world, Dat));
    }
    World world;
    std::string text;
};

TEST_F(SavedGameTest, WritesEveryFieldOnItsLineWithDosLineEnds) {
    std::vector<std::string> l = lines_of(text);
    // 321 fixed lines, 14 per room, 8 per noun, 5 per creature.
    ASSERT_EQ(l.size(), 321u + 3 * 14 + 3 * 8 + 5);
    // The first LF must directly follow the first CR, which rules out a bare LF ahead of it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 13),
              (std::vector<std::string>{"SMALL.DAT", "42", "57", "2", "1", "-3", "4", "250", "2", "1", "0", "brief",
                                        "3"}));
    // After 13 heading lines come 256 flags at indexes 13 to 268, 26 counters at 269 to 294 and 26
    // variables at 295 to 320, which makes the 321 fixed lines.
    EXPECT_EQ(l[13], "FALSE");          // flag 0
    EXPECT_EQ(l[13 + 7], "TRUE");       // flag 7
    EXPECT_EQ(l[268], "TRUE");          // flag 255
    EXPECT_EQ(l[269 + 1], "12");        // counter 1
    EXPECT_EQ(l[294], "-1");            // counter 25
    EXPECT_EQ(l[295], "-7");            // variable 0
    EXPECT_EQ(l[295 + 3], "-32768");
    EXPECT_EQ(l[320], "32767");
    // Room 3: seen, three items, exits south 2 and exit 4.
    EXPECT_EQ(std::vector<std::string>(l.begin() + 335, l.begin() + 349),
              (std::vector<std::string>{"has", "3", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "4"}));
    // Rooms start at 2 and take 14 lines each: room 2 at index 321, room 3 at 335, room 4 at 349.
    // Nouns therefore begin at 321 + 42 = 363.
    EXPECT_EQ(l[349], "has not");
    // Nouns from line 364: the lamp, then the box, then the coin.
    EXPECT_EQ(std::vector<std::string>(l.begin() + 363, l.begin() + 371),
              (std::vector<std::string>{"closed", "on", "unlocked", "can_shoot", "5", "1", "0", "none"}));
    EXPECT_EQ(std::vector<std::string>(l.begin() + 371, l.begin() + 375),
              (std::vector<std::string>{"open", "off", "unlocked", "cant_shoot"}));
    // The coin is the third noun: 363 + 2 * 8 = 379 is its first line and its position text is the
    // eighth, at 386. The leading blank must survive.
    EXPECT_EQ(l[386], " on the BOX");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 387, l.end()),
              (std::vector<std::string>{"3", "0", "1", "4", "TRUE"}));
}

// The target world is built but not played, so a saved value that play changed can only get there
// through the text.
TEST_F(SavedGameTest, RoundTripRestoresEverySavedFieldAndNothingElse) {
    World restored;
    make_small_world(restored);
    restored.noun(200).near_noun = 201;  // not saved: keeps its value
    restored.room(3).wins_game = true;
    SaveCheck check = parse_saved_game(text, restored, Dat);
    ASSERT_EQ(check.fault, SaveFault::None) << check.line << ": " << check.reason;
    apply_saved_game(check.saved, restored);
    // Comparing two captures would miss a field that capture itself leaves out, so some fields are
    // also read straight from the world below.
    EXPECT_EQ(capture_saved_game(restored, Dat), capture_saved_game(world, Dat));
    EXPECT_EQ(restored.variables[0], -7);
    EXPECT_EQ(restored.noun(202).position, " on the BOX");
    EXPECT_EQ(restored.noun(200).near_noun, 201);
    EXPECT_TRUE(restored.room(3).wins_game);
}

TEST_F(SavedGameTest, AcceptsUnixLineEndsAndAnEndOfFileMark) {
    std::string unix_text;
    for (char c : text)
        if (c != '\r') unix_text += c;
    EXPECT_EQ(parse_saved_game(unix_text, world, Dat).fault, SaveFault::None);
    // One 0x1A byte after the last line is taken as the end of the file; a second one counts as an
    // extra line.
    EXPECT_EQ(parse_saved_game(text + "\x1a", world, Dat).fault, SaveFault::None);
}

// The first world differs in both name and record count and must be reported as another game; with
// the name matching, the record count alone decides.
TEST_F(SavedGameTest, ChecksTheGameBeforeTheDescriptionFile) {
    World moat;
    make_small_world(moat);
    moat.descr_record_count = 41;
    SaveCheck other = parse_saved_game(text, moat, "MOAT.DAT");
    EXPECT_EQ(other.fault, SaveFault::OtherGame);
    EXPECT_EQ(other.saved_game, "SMALL.DAT");
    EXPECT_EQ(parse_saved_game(text, moat, Dat).fault, SaveFault::ChangedDescriptions);
    // Line 1 counts with its first 22 characters, as the name field holds them.
    std::string long_name = "SMALL.DAT" + std::string(20, 'X') + text.substr(text.find("\r\n"));
    EXPECT_EQ(parse_saved_game(long_name, world, "SMALL.DATXXXXXXXXXXXXX").fault, SaveFault::None);
}

// Cuts at every length from empty to one byte short. The longest cut still has the last line's CR
// but not its LF, and even that is damaged. A refused file must hand back no rooms, so nothing
// half read can be applied.
TEST_F(SavedGameTest, RefusesAFileCutAnywhere) {
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        SaveCheck check = parse_saved_game(std::string_view(text).substr(0, cut), world, Dat);
        ASSERT_EQ(check.fault, SaveFault::Damaged) << "cut at " << cut;
        EXPECT_TRUE(check.saved.rooms.empty());
    }
}

// Replaces line n (counted from 1) of the text.
std::string with_line(const std::string& text, int n, const std::string& replacement) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    std::size_t end = text.find("\r\n", start);
    return text.substr(0, start) + replacement + text.substr(end);
}

// Every case spoils one line of an otherwise good file, so the fault must name exactly that line
// and its own reason.
TEST_F(SavedGameTest, RefusesEveryDamagedLine) {
    struct Case {
        int line;
        std::string value;
        std::string reason;
    };
    // Numbers must fit sixteen bits, -32768 to 32767, and a digit string too long for any integer
    // type is out of range rather than not a number. Words must match exactly, including case and
    // trailing blanks. The worn count may not exceed the 3 nouns plus 1 creature, and room 1 is
    // refused because rooms start at 2.
    const std::vector<Case> cases = {
        {2, "forty-two", "not a number"},
        {3, "32768", "out of range"},
        {3, "-32769", "out of range"},
        {3, "12a", "not a number"},
        {3, "", "not a number"},
        {3, "-", "not a number"},
        {3, "99999999999999999999", "out of range"},
        {10, "-1", "out of range"},                    // carried_count
        {11, "5", "out of range"},                     // worn_count: 4 objects in this game
        {12, "Verbose", "not \"verbose\" or \"brief\""},
        {13, "5", "not a room of this game"},          // current_room
        {13, "1", "not a room of this game"},
        {14, "true", "not \"TRUE\" or \"FALSE\""},
        {322, "hasnot", "not \"has\" or \"has not\""},
        {322, "has ", "not \"has\" or \"has not\""},
        {364, "shut", "not \"open\" or \"closed\""},
        {365, "lit", "not \"on\" or \"off\""},
        {366, "", "not \"locked\" or \"unlocked\""},
        {367, "cannot_shoot", "not \"can_shoot\" or \"cant_shoot\""},
        {392, "", "not \"TRUE\" or \"FALSE\""},
    };
    for (const Case& c : cases) {
        SaveCheck check = parse_saved_game(with_line(text, c.line, c.value), world, Dat);
        EXPECT_EQ(check.fault, SaveFault::Damaged) << c.line << " " << c.value;
        EXPECT_EQ(check.line, c.line) << c.value;
        EXPECT_EQ(check.reason, c.reason) << c.line << " " << c.value;
    }
    for (const char* extra : {"0\r\n", "\r\n", "x", "\x1a\x1a"}) {
        SaveCheck check = parse_saved_game(text + extra, world, Dat);
        EXPECT_EQ(check.fault, SaveFault::Damaged) << extra;
        EXPECT_EQ(check.reason, "extra line");
        EXPECT_EQ(check.line, 393);
    }
}

TEST_F(SavedGameTest, ReadsNumbersAsPascalDidAndEveryLocationTheGameCanHold) {
    World w;
    make_small_world(w);
    std::string t = with_line(with_line(text, 3, " +0012 "), 9, "-0");
    // Codes that name no object of the game too: an author's variable can
    // put a thing there (PUT_AT_VAR_LOCATION), and the game plays on.
    for (int location : {0, 1, 1000, 2, 4, 200, 202, 300, 5, 203, 301, 999, -4}) {
        const std::string code = std::to_string(location);
        SaveCheck check = parse_saved_game(with_line(with_line(t, 369, code), 388, code), w, Dat);
        ASSERT_EQ(check.fault, SaveFault::None) << location << ": " << check.reason;
        EXPECT_EQ(check.saved.turn_count, 12);
        EXPECT_EQ(check.saved.life_number, 0);
        EXPECT_EQ(check.saved.nouns[0].location, location);
        EXPECT_EQ(check.saved.creatures[0].location, location);
    }
}

TEST(SavedGameShapes, GameWithoutNounsOrCreaturesHasOnlyRoomLines) {
    World w;
    w.max_room = 2;
    // Nouns count from 200 and creatures from 300, so these limits leave both ranges empty; room 2
    // alone adds 14 lines.
    w.max_noun = 199;
    w.max_creature = 0;
    w.current_room = 2;
    std::string text = format_saved_game(capture_saved_game(w, "EMPTY.DAT"));
    EXPECT_EQ(lines_of(text).size(), 321u + 14);
    SaveCheck check = parse_saved_game(text, w, "EMPTY.DAT");
    EXPECT_EQ(check.fault, SaveFault::None) << check.reason;
    EXPECT_TRUE(check.saved.nouns.empty());
    EXPECT_TRUE(check.saved.creatures.empty());
}

}  // namespace
}  // namespace talvo
