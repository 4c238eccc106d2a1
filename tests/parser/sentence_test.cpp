// Sentence analysis: whole typed lines and what each piece gave, with the
// messages printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/parser.h"
#include "parser_game.h"

namespace talvo {
namespace {

using parser_test::ParserGame;
using parser_test::Piece;

// A piece as "VERB|NOUN|PREP|OBJECT noun# object#", with " failed" after a
// refusal.
std::string show(const Piece& p) {
    std::string text = p.verb + "|" + p.noun + "|" + p.prep + "|" + p.object + " " +
                       std::to_string(p.noun_number) + " " + std::to_string(p.object_number);
    return p.failed ? text + " failed" : text;
}

// Shows a whole line's pieces, so that one comparison checks their number and order too.
std::vector<std::string> show(const std::vector<Piece>& pieces) {
    std::vector<std::string> shown;
    for (const Piece& p : pieces) shown.push_back(show(p));
    return shown;
}

TEST(ParseCommand, SentencesAndMessages) {
    struct Case {
        const char* typed;
        std::vector<std::string> pieces;
        const char* said;
    };
    // A piece without a verb borrows the previous one, so BALL after GET LAMP AND becomes GET
    // BALL. That is why FROB in the same place is refused as either a verb or a noun, while FROB
    // at the start is refused as a verb only. A preposition and object given once serve the
    // earlier pieces as well: PUT BALL AND CUBE IN BOX puts 202 and then 203 in 204. A number of 0
    // is not a failure by itself, as GET ALL and GET 42 show.
    const Case cases[] = {
        {"", {"||| 0 0 failed"}, "Eh?\n"},
        {"FROB LAMP", {"FROB|LAMP|| 0 0 failed"}, "I don't understand FROB as a verb.\n"},
        {"GET LAMP", {"GET|LAMP|| 200 0"}, ""},
        {"GET LAMP AND BALL", {"GET|LAMP|| 200 0", "GET|BALL|| 202 0"}, ""},
        {"GET LAMP, RED BALL", {"GET|LAMP|| 200 0", "GET|BALL|| 202 0"}, ""},
        {"GET LAMP AND FROB",
         {"GET|LAMP|| 200 0", "FROB||| 0 0 failed"},
         "I don't understand FROB as either a verb or a noun.\n"},
        {"PUT BALL AND CUBE IN BOX", {"PUT|BALL|IN|BOX 202 204", "PUT|CUBE|IN|BOX 203 204"}, ""},
        {"PUT BALL AND CUBE",
         {"PUT|BALL|| 0 0 failed"},
         "You need a preposition and object whenever you try to \"PUT BALL\"!\n"},
        {"GET LAMP AND PUT BALL",
         {"GET|LAMP|| 200 0", "PUT|BALL|| 0 0 failed"},
         "You need a preposition and object whenever you try to \"PUT BALL\"!\n"},
        {"GET LAMP AND CUBE AND PUT BALL AND COIN IN BOX",
         {"GET|LAMP|| 200 0", "GET|CUBE|| 203 0", "PUT|BALL|IN|BOX 202 204", "PUT|COIN|IN|BOX 205 204"},
         ""},
        {"LOOK IN BOX", {"EXAMINE|BOX|| 204 0"}, ""},
        {"GET IN BOX", {"GET|BOX|IN|BOX 204 204"}, ""},
        {"GET IN FROB", {"GET|IN|FROB| 0 0 failed"}, "I don't understand FROB as the object of a preposition.\n"},
        {"EXAMINE XYZZY", {"EXAMINE|XYZZY|| 0 0 failed"}, "You see nothing unusual.\n"},
        {"GET FROB", {"GET|FROB|| 0 0 failed"}, "I don't understand FROB as a noun.\n"},
        {"PUT LAMP XYZZY BOX", {"PUT|LAMP|XYZZY|BOX 0 0 failed"}, "I don't understand XYZZY as a preposition\n"},
        {"PUT LAMP IN FROB", {"PUT|LAMP|IN|FROB 0 0 failed"}, "I don't understand FROB as the object of a preposition.\n"},
        {"NORTH QUICKLY", {"NORTH|QUICKLY|| 0 0"}, ""},
        {"N", {"NORTH||| 0 0"}, ""},
        {"WAIT", {"WAIT||| 0 0"}, ""},
        {"GET JACKET", {"GET|COAT|| 206 0"}, ""},
        {"ASK ROBERT ABOUT UGLY TROLL", {"ASK|BOB|ABOUT|TROLL 300 301"}, ""},
        {"BOB, GIVE LAMP TO TROLL", {"GIVE|LAMP|TO|TROLL 0 0 failed"}, "I don't understand GIVE as a verb.\n"},
        {"BOB, GET LAMP", {"GET|LAMP|| 200 0"}, ""},
        {"PUT BALL IN RED LAMP", {"PUT|BALL|IN|LAMP 202 201"}, ""},
        {"PUT BALL IN BALL", {"PUT|BALL|IN|BALL 202 202"}, ""},
        {"GET 42", {"GET|42|| 0 0"}, ""},
        {"GET ALL", {"GET|ALL|| 0 0"}, ""},
        {"GET LAMP THEN DROP IT", {"GET|LAMP|| 200 0", "DROP|LAMP|| 200 0"}, ""},
        {"GET FROB AND BALL", {"GET|FROB|| 0 0 failed"}, "I don't understand FROB as a noun.\n"},
        {"A B C D E F G H I J K L M",
         {"B|C|D|E 0 0 failed"},
         "Too many words in sentence\nI don't understand B as a verb.\n"},
    };
    for (const Case& c : cases) {
        // Each row needs a new game, because the last noun outlives a line and would otherwise
        // give IT a meaning from the row before.
        ParserGame pg;
        EXPECT_EQ(show(pg.type_line(c.typed)), c.pieces) << c.typed;
        EXPECT_EQ(pg.said(), c.said) << c.typed;
    }
}

// Reads the terminal directly, since said() drops blank lines. The two newlines in front belong to
// the two pieces, GET LAMP and FROB, one each.
TEST(ParseCommand, EveryAnalysisStartsWithAnEmptyLine) {
    ParserGame pg;
    pg.type_line("GET LAMP AND FROB");
    EXPECT_EQ(pg.terminal().take_text(), "\n\nI don't understand FROB as either a verb or a noun.\n");
}

TEST(ParseCommand, AdjectivesAndTypedVerb) {
    ParserGame pg;
    std::vector<Piece> pieces = pg.type_line("PICK UP THE RED BALL");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].noun_adjective, "RED");
    EXPECT_EQ(pieces[0].typed_verb, "pick up");
    pieces = pg.type_line("GET IN WOODEN BOX");
    ASSERT_EQ(pieces.size(), 1u);
    // With no noun before the preposition, the object is used as the noun too, and its adjective
    // goes along with it.
    EXPECT_EQ(show(pieces[0]), "GET|BOX|IN|BOX 204 204");
    EXPECT_EQ(pieces[0].noun_adjective, "WOODEN");
    EXPECT_EQ(pieces[0].object_adjective, "WOODEN");
    // An adjective that no thing of that name has stays a word of its own.
    pieces = pg.type_line("GET GOLD LAMP");
    EXPECT_EQ(show(pieces[0]), "GET|GOLD|LAMP| 0 0 failed");
    // This covers the output of all three lines. The first two were accepted and printed nothing
    // but blank lines, which said() leaves out.
    EXPECT_EQ(pg.said(), "I don't understand GOLD as a noun.\n");
}

TEST(ParseCommand, PronounsMeanTheLastNoun) {
    ParserGame pg;
    struct Step {
        const char* typed;
        const char* piece;
    };
    // The steps run in order in one game, and each relies on the noun left by the one before.
    // After PUT CUBE IN IT the word remembered is the noun CUBE, not the object, so GET THEM is
    // 203. A command without a noun clears it: DROP IT after LOOK has nothing to refer to, yet
    // does not fail. Gender is not looked at, so HIM and HER both mean Bob.
    const Step steps[] = {
        {"GET RED BALL", "GET|BALL|| 202 0"},
        {"DROP IT", "DROP|BALL|| 202 0"},
        {"PUT CUBE IN IT", "PUT|CUBE|IN|BALL 203 202"},  // IT was the ball; now the cube
        {"GET THEM", "GET|CUBE|| 203 0"},
        {"LOOK", "LOOK||| 0 0"},
        {"DROP IT", "DROP||| 0 0"},  // LOOK had no noun
        {"ATTACK ROBERT", "ATTACK|BOB|| 300 0"},
        {"ASK HIM ABOUT HER", "ASK|BOB|ABOUT|BOB 300 300"},
    };
    for (const Step& s : steps) {
        std::vector<Piece> pieces = pg.type_line(s.typed);
        ASSERT_EQ(pieces.size(), 1u) << s.typed;
        EXPECT_EQ(show(pieces[0]), s.piece) << s.typed;
    }
    // What is remembered is the word as typed, ROBERT, although the pieces show BOB. The pronouns
    // in the last step did not overwrite it.
    EXPECT_EQ(pg.game().parse.last_noun_word, "ROBERT");
}

// Both lamps in the hall.
class WhichOne : public ::testing::Test {
protected:
    // The red lamp starts in the cellar, where GET LAMP would pass it over and take the brass one
    // without asking. Moving it to room 2 makes the two compete.
    void SetUp() override {
        Game& g = pg.game();
        g.world.noun(201).location = 2;
    }
    ParserGame pg;
};

TEST_F(WhichOne, AnswerChoosesTheCandidate) {
    struct Case {
        const char* answer;
        int chosen;
    };
    // Words around the adjective are ignored, as in THE BRASS ONE. An answer naming both lamps is
    // not refused: BRASS OR RED gives 201. The rows share a game, and the question is expected
    // each time, so a choice does not carry over to the next typed line.
    for (const Case& c : {Case{"RED", 201}, Case{"THE BRASS ONE", 200}, Case{"BRASS OR RED", 201}}) {
        // The answer has to be waiting before the line is parsed, because the question is asked
        // and read inside parse_command.
        pg.terminal().type(std::string(c.answer) + "\r");
        std::vector<Piece> pieces = pg.type_line("GET LAMP");
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(show(pieces[0]), "GET|LAMP|| " + std::to_string(c.chosen) + " 0") << c.answer;
        EXPECT_EQ(pg.said(), "Which \"LAMP\", the BRASS LAMP or the RED LAMP?\n" + std::string(c.answer) + "\n")
            << c.answer;
        // The choice stands for the rest of the turn.
        EXPECT_EQ(find_object(pg.game(), "LAMP"), c.chosen);
    }
}

// BLUE fits neither lamp, so the command is refused without a second question. The refusal also
// ends the line, which is why AND BALL leaves no piece.
TEST_F(WhichOne, UselessAnswerAsksForMore) {
    pg.terminal().type("BLUE\r");
    std::vector<Piece> pieces = pg.type_line("GET LAMP AND BALL");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(show(pieces[0]), "GET|LAMP|| 0 0 failed");
    EXPECT_EQ(pg.said(),
              "Which \"LAMP\", the BRASS LAMP or the RED LAMP?\n"
              "BLUE\n"
              "Please repeat your command again and this time try to\n"
              "be more specific about which \"LAMP\" you mean.\n");
}

TEST_F(WhichOne, ObjectAndAdjectiveCases) {
    pg.terminal().type("RED\r");
    // The object of a preposition is settled by the same question as the noun, while BALL, having
    // one match, raises none.
    std::vector<Piece> pieces = pg.type_line("PUT BALL IN LAMP");
    EXPECT_EQ(show(pieces.at(0)), "PUT|BALL|IN|LAMP 202 201");
    EXPECT_EQ(pg.said(), "Which \"LAMP\", the BRASS LAMP or the RED LAMP?\nRED\n");
    // An adjective that picks one asks nothing.
    pieces = pg.type_line("GET BRASS LAMP");
    EXPECT_EQ(show(pieces.at(0)), "GET|LAMP|| 200 0");
    EXPECT_EQ(pg.said(), "");
}

// Four more lamps join the brass and the red one, which makes six candidates. No question is
// printed; the request to be more specific comes at once, in the same words as after a useless
// answer.
TEST(WhichOneMany, SixInReachAsksNothing) {
    std::string source(parser_test::ParserWorld);
    for (const char* colour : {"BLUE", "GREEN", "WHITE", "BLACK"}) {
        source += "\n[[noun]]\nid = \"lamp_" + ascii::lower_case(colour) + "\"\nname = \"LAMP\"\nlocation = \"hall\"\nadjective = \"" + std::string(colour) + "\"\n";
    }
    ParserGame pg(source);
    pg.game().world.noun(201).location = 2;
    std::vector<Piece> pieces = pg.type_line("GET LAMP");
    EXPECT_EQ(show(pieces.at(0)), "GET|LAMP|| 0 0 failed");
    EXPECT_EQ(pg.said(),
              "Please repeat your command again and this time try to\n"
              "be more specific about which \"LAMP\" you mean.\n");
    EXPECT_EQ(pg.game().parse.candidate_count, 6);
}

// A lamp with no adjective (213) besides the brass one.
class PlainLamp : public ::testing::Test {
protected:
    // The table is added after the creatures in the source, yet nouns are numbered on their own,
    // so the lamp follows the hat (212) as 213.
    static std::string source() {
        return std::string(parser_test::ParserWorld) + "\n[[noun]]\nid = \"plain_lamp\"\nname = \"LAMP\"\nlocation = \"cellar\"\n";
    }
    ParserGame pg{source()};
};

TEST_F(PlainLamp, NoAdjectiveIsNoPreference) {
    // The brass lamp is here, the plain one elsewhere: LAMP is the brass one.
    EXPECT_EQ(show(pg.type_line("GET LAMP").at(0)), "GET|LAMP|| 200 0");
    // Now the places are swapped: the brass lamp is away in the cellar, and LAMP means the plain
    // one. Having no adjective neither helps nor hinders a noun.
    pg.game().world.noun(200).location = 3;
    pg.game().world.noun(213).location = 1;
    EXPECT_EQ(show(pg.type_line("DROP LAMP").at(0)), "DROP|LAMP|| 213 0");
}

TEST_F(PlainLamp, NamingTheOtherBeatsTheOneWithoutAdjective) {
    pg.game().world.noun(213).location = 2;
    struct Case {
        const char* answer;
        int chosen;
    };
    // A lamp without an adjective cannot be named by one, so an answer that does not say BRASS
    // picks it, even an empty answer. Compare the two lamps with adjectives, where BLUE was
    // refused.
    for (const Case& c : {Case{"BRASS", 200}, Case{"THE OTHER", 213}, Case{"", 213}}) {
        pg.terminal().type(std::string(c.answer) + "\r");
        EXPECT_EQ(show(pg.type_line("GET LAMP").at(0)), "GET|LAMP|| " + std::to_string(c.chosen) + " 0") << c.answer;
        const std::string said = pg.said();
        // Only the question is compared, as the echoed answer follows it. The two blanks before
        // the last LAMP stand around its empty adjective.
        EXPECT_EQ(said.substr(0, said.find('\n')), "Which \"LAMP\", the BRASS LAMP or the  LAMP?") << c.answer;
    }
}

}  // namespace
}  // namespace talvo
