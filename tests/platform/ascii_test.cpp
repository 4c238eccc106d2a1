// ASCII case and spaces: only a..z and A..Z change case, only spaces are
// trimmed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ascii.h"

namespace talvo {
namespace {

TEST(Ascii, OnlyTheTwentySixLettersChangeCase) {
    std::string changed_up;
    std::string changed_down;
    // The counter is an int, since a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (ascii::upper(c) != c) changed_up += c;
        if (ascii::lower(c) != c) changed_down += c;
    }
    EXPECT_EQ(changed_up, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(changed_down, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The neighbours of the letters, a tab, code page 437 and UTF-8 bytes stay.
    EXPECT_EQ(ascii::upper_case("`az{ @Mz[\t\x84\xc3\xa9"), "`AZ{ @MZ[\t\x84\xc3\xa9");
    EXPECT_EQ(ascii::lower_case("GET [LAMP] 42 @\x8E"), "get [lamp] 42 @\x8E");
}

TEST(Ascii, EqualIgnoringCaseComparesLettersOnly) {
    EXPECT_TRUE(ascii::equal_ignoring_case("castle.da1", "CASTLE.DA1"));
    EXPECT_TRUE(ascii::equal_ignoring_case("", ""));
    // A text that is only the beginning of the other is not equal to it.
    EXPECT_FALSE(ascii::equal_ignoring_case("CASTLE.DA1", "CASTLE.DA"));
    EXPECT_FALSE(ascii::equal_ignoring_case("@[", "`{"));  // 32 apart, but no letters
}

TEST(Ascii, TrimmingTakesOnlySpaces) {
    struct Case {
        std::string_view text, start, end, both, upcased;
    };
    // The row with the tab loses its last blank but keeps the tab in front, and the byte E4 passes
    // through upcasing unchanged. Text made of blanks alone becomes empty from either side. Blanks
    // between words are kept.
    const Case cases[] = {
        {"  get lamp  ", "get lamp  ", "  get lamp", "get lamp", "GET LAMP"},
        {"brass lamp", "brass lamp", "brass lamp", "brass lamp", "BRASS LAMP"},
        {"   ", "", "", "", ""},
        {"", "", "", "", ""},
        {"\tx{y}\xE4 ", "\tx{y}\xE4 ", "\tx{y}\xE4", "\tx{y}\xE4", "\tX{Y}\xE4"},
        {" a", "a", " a", "a", "A"},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message, where the rows
        // would otherwise look alike. The view is copied to a string because a char cannot be
        // added to a string_view.
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        EXPECT_EQ(ascii::trim_start(c.text), c.start);
        EXPECT_EQ(ascii::trim_end(c.text), c.end);
        EXPECT_EQ(ascii::trim(c.text), c.both);
        // This is the form in which ParserGame::type_line hands a line to the parser, trimmed and
        // in upper case together.
        EXPECT_EQ(ascii::trim_upcase(c.text), c.upcased);
    }
}

}  // namespace
}  // namespace talvo
