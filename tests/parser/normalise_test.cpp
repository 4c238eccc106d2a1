// Input normalisation: the line, the addressee, the words, the verb.
#include <gtest/gtest.h>

#include <string>

#include "parser/parser.h"
#include "parser_game.h"

namespace talvo {
namespace {

using parser_test::ParserGame;

// WordList counts from 1, so the loop runs from 1 up to and including count(). The bar shows where
// one word ends: GET and LAMP give "GET|LAMP", while an empty list gives "".
std::string joined(const WordList& words) {
    std::string text;
    for (int k = 1; k <= words.count(); ++k) text += (k > 1 ? "|" : "") + words[k].str();
    return text;
}

// normalise_line rewrites the line in place. A comma or semicolon becomes AND and repeats shrink
// to one, so "GET LAMP,, BOOK" ends with a single AND. Runs of blanks shrink as well, but one at
// the end stays: "GET LAMP" with two blanks after it keeps one.
TEST(NormaliseLine, PunctuationAndPhrases) {
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    struct Case {
        const char* typed;
        const char* result;
    };
    // ANDY and INK begin with AND and IN, so their row fails if a phrase is matched inside a
    // longer word.
    const Case cases[] = {
        {"GET LAMP, BOOK", "GET LAMP AND BOOK"},
        {"GET LAMP;BOOK", "GET LAMP AND BOOK"},
        {"GET LAMP,, BOOK", "GET LAMP AND BOOK"},
        {"GET LAMP AND THEN DROP IT", "GET LAMP AND DROP IT"},
        {"PUT BALL NEXT TO BOX", "PUT BALL NEAR BOX"},
        {"PUT BALL IN TO BOX", "PUT BALL INTO BOX"},
        {"SIT NEAR BY TREE", "SIT BY TREE"},
        {"GO     NORTH", "GO NORTH"},
        {"BOB, GET LAMP", "BOB AND GET LAMP"},
        {"GET LAMP AND AND BOOK", "GET LAMP AND BOOK"},
        {"GET LAMP  ", "GET LAMP "},
        // A phrase counts only with a blank before and after it.
        {"IN TO BOX", "IN TO BOX"},
        {"LOOK NEAR BY", "LOOK NEAR BY"},
        {"GET ANDY AND INK", "GET ANDY AND INK"},
        {"GO NORTH", "GO NORTH"},
    };
    for (const Case& c : cases) {
        LineStr line(c.typed);
        normalise_line(g, line);
        EXPECT_EQ(line, c.result) << c.typed;
    }
    // The input fills 80 characters. Turning the comma into a blank and AND makes the text longer,
    // so whatever no longer fits is dropped: only the blank and the A remain, and Y is lost.
    LineStr full(std::string(78, 'X') + ",Y");
    normalise_line(g, full);
    EXPECT_EQ(full.str(), std::string(78, 'X') + " A");
}

// The name is cut from the front of the line together with an AND that follows it, and blanks are
// left behind, which split_words skips later. The stored name is the word the player used with
// only its first letter in upper case: ROBERT gives "Robert" although the creature is 300, Bob.
// ANYONE and ANYBODY share 106, EVERYONE and EVERYBODY share 107.
TEST(TakeAddressee, CreatureOrEveryoneNamedFirst) {
    ParserGame pg;
    Game& g = pg.game();
    struct Case {
        const char* line;  // after normalise_line
        int addressee;
        const char* name;
        const char* rest;
    };
    const Case cases[] = {
        {"BOB AND GET LAMP", 300, "Bob", " GET LAMP  "},
        {"ROBERT GET LAMP", 300, "Robert", " GET LAMP "},
        {"TROLL AND HELLO", 301, "Troll", " HELLO  "},  // need not be here
        {"ANYONE AND JUMP", 106, "Anyone", " JUMP  "},
        {"ANYBODY JUMP", 106, "Anybody", " JUMP "},
        {"EVERYBODY AND SIT", 107, "Everybody", " SIT  "},
        {"EVERYONE", 107, "Everyone", " "},
        {"GET LAMP", 0, "", "GET LAMP"},
        {"LAMP AND GO", 0, "", "LAMP AND GO"},  // a noun is no addressee
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        // Values no row expects, so the rows without an addressee prove that the number is set
        // back to 0 and the name emptied, not merely left alone.
        g.parse.addressee = 55;
        g.parse.addressee_name = "Stale";
        LineStr line(c.line);
        take_addressee(g, line);
        EXPECT_EQ(g.parse.addressee, c.addressee) << c.line;
        EXPECT_EQ(g.parse.addressee_name, c.name) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// Noise words such as THE, MY and NOW are dropped and punctuation separates words. An apostrophe
// survives inside a word but not in front of it. A long word is cut after 22 letters, so A to Y
// ends at V.
TEST(SplitWords, NoiseWordsApostrophesAndLimits) {
    ParserGame pg;
    Game& g = pg.game();
    struct Case {
        std::string text;
        std::string words;
        bool too_many;
    };
    // THE with B to L makes twelve words, of which eleven are kept. Adding M makes the thirteenth:
    // it is left out, the words before it stay in the list and the parse fails. The dots in the
    // last row are no word and don't count.
    const Case cases[] = {
        {"PLEASE GET THE LAMP NOW", "GET|LAMP", false},
        {"GET A LAMP, AN ORB, MY HAT, ITS BOX", "GET|LAMP|ORB|HAT|BOX", false},
        {"DON'T 'TIS", "DON'T|TIS", false},
        {"GET ABCDEFGHIJKLMNOPQRSTUVWXY", "GET|ABCDEFGHIJKLMNOPQRSTUV", false},
        {" ,. - ", "", false},
        // Twelve words, noise words counted, are allowed; a thirteenth is not.
        {"THE B C D E F G H I J K L", "B|C|D|E|F|G|H|I|J|K|L", false},
        {"THE B C D E F G H I J K L M", "B|C|D|E|F|G|H|I|J|K|L", true},
        {"B C D E F G H I J K L M ...", "B|C|D|E|F|G|H|I|J|K|L|M", false},
    };
    for (const Case& c : cases) {
        // The row after the failing one expects false, so the flag must not carry over.
        g.parse.parse_failed = false;
        WordList words;
        split_words(g, c.text, words);
        EXPECT_EQ(joined(words), c.words) << c.text;
        EXPECT_EQ(g.parse.parse_failed, c.too_many) << c.text;
        // said() empties the terminal's text, so a message counts for the row that printed it, and
        // a row within the limit must print nothing.
        EXPECT_EQ(pg.said(), c.too_many ? "Too many words in sentence\n" : "") << c.text;
    }
}

// The first word, or a pair such as PICK UP, is replaced by one table verb, while typed_verb keeps
// a lower-case form for messages. Abbreviations are expanded before pairs are looked for: L AT BOX
// becomes LOOK AT BOX, then EXAMINE BOX with "look at". When no verb is found the words stay as
// they were and the result is false.
TEST(NormaliseVerb, AbbreviationsGroupsSynonymsAndRoomWords) {
    ParserGame pg;
    Game& g = pg.game();
    struct Case {
        const char* text;
        int room;
        const char* words;
        const char* typed_verb;
        bool known;
    };
    // LEAVE is treated like an abbreviation, so typed_verb becomes "exit", whereas the synonym
    // DUMP keeps "dump". SNATCH is known in room 2 alone, through the hall's replace_list.
    const Case cases[] = {
        {"N", 2, "NORTH", "north", true},
        {"E", 2, "EAST", "east", true},
        {"NE", 2, "NORTHEAST", "northeast", true},
        {"SW", 2, "SOUTHWEST", "southwest", true},
        {"NEA", 2, "NEA", "get", false},  // not a verb: the previous verb stays
        {"L", 2, "LOOK", "look", true},
        {"I", 2, "INVENTORY", "inventory", true},
        {"Q", 2, "QUIT", "quit", true},
        {"EX LAMP", 2, "EXAMINE|LAMP", "examine", true},
        {"EXT LAMP", 2, "EXTINGUISH|LAMP", "extinguish", true},
        {"LEAVE", 2, "EXIT", "exit", true},
        {"PICK UP LAMP", 2, "GET|LAMP", "pick up", true},
        {"PICK LAMP", 2, "PICK|LAMP", "get", false},
        {"TAKE OFF COAT", 2, "REMOVE|COAT", "take off", true},
        {"TAKE COAT", 2, "GET|COAT", "take", true},
        {"DUMP BALL", 2, "THROW|BALL", "dump", true},
        {"SHOUT", 2, "YELL", "shout", true},
        {"CHECK BOX", 2, "EXAMINE|BOX", "check", true},
        {"HIT TROLL", 2, "ATTACK|TROLL", "hit", true},
        {"TOUCH BOX", 2, "PUSH|BOX", "touch", true},
        {"SHOOT TROLL", 2, "FIRE|TROLL", "shoot", true},
        {"SHUT BOX", 2, "CLOSE|BOX", "shut", true},
        {"LOOK IN BOX", 2, "EXAMINE|BOX", "look at", true},
        {"L AT BOX", 2, "EXAMINE|BOX", "look at", true},
        {"LOOK", 2, "LOOK", "look", true},
        {"GO INTO HALL", 2, "ENTER|HALL", "go into", true},
        {"TALK TO BOB", 2, "TELL|BOB", "talk to", true},
        {"TALK WITH BOB", 2, "TELL|BOB", "talk with", true},
        {"PUT DOWN LAMP", 2, "DROP|LAMP", "put down", true},
        {"PUT ON COAT", 2, "WEAR|COAT", "put on", true},
        {"PUT OUT LAMP", 2, "EXTINGUISH|LAMP", "put out", true},
        {"PLACE BALL IN BOX", 2, "PUT|BALL|IN|BOX", "place", true},
        {"GRAB BALL", 2, "GET|BALL", "grab", true},
        {"PLUGH", 2, "DUMMY_VERB1", "plugh", true},
        // DROP (41) and DUMMY_VERB3 (60) both list DISCARD: the higher wins,
        // and in the hall its own word list wins over both.
        {"DISCARD BALL", 3, "DUMMY_VERB3|BALL", "discard", true},
        {"DISCARD BALL", 2, "GET|BALL", "discard", true},
        {"SNATCH BALL", 2, "GET|BALL", "snatch", true},
        {"SNATCH BALL", 3, "SNATCH|BALL", "get", false},
        {"CHANGE_LOCATION", 2, "CHANGE_LOCATIONS", "change_locations", true},
        {"DUMMY_VERB26", 2, "DUMMY_VERB26", "dummy_verb26", true},
        {"VERB", 2, "VERB", "verb", true},
        {"ANY", 2, "ANY", "any", true},
        {"", 2, "", "get", false},
    };
    for (const Case& c : cases) {
        // The room's own word list takes part in the look-up, so the room must be set before
        // normalise_verb runs.
        g.world.current_room = static_cast<int16_t>(c.room);
        // This is where the "get" of the unknown rows comes from, the empty line included.
        g.parse.previous_verb = "GET";
        WordList words;
        split_words(g, c.text, words);
        EXPECT_EQ(normalise_verb(g, words), c.known) << c.text;
        EXPECT_EQ(joined(words), c.words) << c.text;
        EXPECT_EQ(g.parse.typed_verb, c.typed_verb) << c.text;
    }
}

// Only the table's own spelling counts, in its own case. TAKE is refused because normalise_verb
// has to turn it into GET first, and the dummy verbs end at 50.
TEST(IsVerb, TableWordsAndVerb) {
    ParserGame pg;
    const Game& g = pg.game();
    for (const char* w : {"ANY", "NORTH", "MAGIC_WORD", "DUMMY_VERB50", "VERB"}) EXPECT_TRUE(is_verb(g, w)) << w;
    for (const char* w : {"", "none", "TAKE", "north", "DUMMY_VERB51"}) EXPECT_FALSE(is_verb(g, w)) << w;
}

}  // namespace
}  // namespace talvo
