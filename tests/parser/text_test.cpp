// The shared text routines: word characters, first word, replacement.
#include <gtest/gtest.h>

#include <string>

#include "parser/parser.h"

namespace talvo {
namespace {

// The range is unbroken, from 48 to 122, so it takes in ; and @ and [ as well as digits and
// letters. Bytes from 128 up must be refused too, even where char is signed and they turn
// negative.
TEST(TextRoutines, WordCharactersRunFromDigitZeroToSmallZ) {
    std::string words;
    for (int c = 32; c < 256; ++c) {
        if (is_word_char(static_cast<char>(c))) words += static_cast<char>(c);
    }
    std::string expected;
    for (int c = '0'; c <= 'z'; ++c) expected += static_cast<char>(c);
    EXPECT_EQ(words, expected);
}

TEST(TextRoutines, FirstWordAndRest) {
    struct Case {
        const char* text;
        const char* first;
        const char* rest;
    };
    // The rest starts right where the word stopped and gains one blank at the end. An apostrophe
    // ends the word here, unlike in split_words, so DON'T gives DON. A word longer than 22 letters
    // is split, and its remaining WXYZ opens the rest.
    const Case cases[] = {
        {"  ,lamp", "lamp", " "},
        {"DON'T GO", "DON", "'T GO "},
        {"COLORS RED BLUE", "COLORS", " RED BLUE "},
        {"", "", " "},
        {" ,.-!' ", "", " "},
        {"'TIS", "TIS", " "},
        {"(;) X", ";", ") X "},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ NEXT", "ABCDEFGHIJKLMNOPQRSTUV", "WXYZ NEXT "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_word(c.text), c.first) << c.text;
        EXPECT_EQ(rest_after_first_word(c.text), c.rest) << c.text;
    }
}

TEST(TextRoutines, RestIsCutToALine) {
    std::string text = "GO " + std::string(90, 'X');
    LineStr rest = rest_after_first_word(text);
    // The blank after GO, 90 X and the added blank make 92 characters, of which 80 fit.
    EXPECT_EQ(rest.size(), 80u);
    EXPECT_EQ(rest[0], ' ');
}

TEST(TextRoutines, SkipSeparators) {
    EXPECT_EQ(skip_separators("  ,lamp", 0), 3u);
    EXPECT_EQ(skip_separators("ab cd", 2), 3u);
    // With no word left the result is the length of the text; a start beyond the end comes back as
    // it is.
    EXPECT_EQ(skip_separators("ab   ", 2), 5u);
    EXPECT_EQ(skip_separators("ab", 7), 7u);
}

TEST(TextRoutines, ReplaceAll) {
    struct Case {
        const char* pattern;
        const char* replacement;
        const char* line;
        bool lower;
        const char* result;
    };
    // Four blanks shrink to one, so blanks left by a replacement are matched again. An empty
    // pattern changes nothing. The flag puts the replacement in lower case, not the line.
    const Case cases[] = {
        {"  ", " ", "A    B", false, "A B"},
        {",", " AND ", "GET LAMP,BOOK,PEN", false, "GET LAMP AND BOOK AND PEN"},
        {"#NAME", "BOB", "HELLO #NAME, #NAME.", true, "HELLO bob, bob."},
        {"X", "", "AXBXC", false, "ABC"},
        {"", "Q", "ABC", false, "ABC"},
        // A replacement that holds its pattern is put in once per occurrence.
        {"A", "AA", "BAB", false, "BAAB"},
        {"#n", "#N", "#n #n", true, "#n #n"},
    };
    for (const Case& c : cases) {
        LineStr line(c.line);
        replace_all(c.pattern, c.replacement, line, c.lower);
        EXPECT_EQ(line, c.result) << c.pattern << " in " << c.line;
    }
}

TEST(TextRoutines, ReplaceAllKeepsEightyCharacters) {
    LineStr line(std::string(70, '.') + ",,,");
    replace_all(",", " AND ", line, false);
    EXPECT_EQ(line.size(), 80u);
    // The 70 dots and two replacements of five fill the line, so the third comma leaves no trace.
    EXPECT_EQ(line.view().substr(70), " AND  AND ");
}

}  // namespace
}  // namespace talvo
