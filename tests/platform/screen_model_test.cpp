/*
 * Plays text into a ScreenModel and compares the rows, cells and cursor it leaves, then checks the
 * conversions of code page 437 bytes. Rows and columns count from 1. where_x and where_y are
 * relative to the window, while row_text and cell take positions on the whole screen, and row_text
 * leaves off trailing blanks. In the screen tests order matters, since each write goes on from the
 * cursor, window and colours the steps before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen_model.h"

namespace talvo::platform {
namespace {

TEST(ScreenModel, WrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
    ScreenModel screen;
    screen.write("status");
    screen.set_window(1, 2, 80, 25);
    screen.set_colors(14, 1);
    for (int i = 0; i < 24; ++i) screen.write("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(screen.row_text(1), "status");
    EXPECT_EQ(screen.row_text(2), "line 1");
    EXPECT_EQ(screen.row_text(24), "line 23");
    EXPECT_EQ(screen.row_text(25), "");
    EXPECT_EQ(screen.cell(1, 25).bg, 1);  // the new row is in the current colours
    // Eighty of the x's fill row 25; the last one needs a new row, so the window scrolls again and
    // the cursor ends in column 2 of window row 24, which is screen row 25.
    screen.write(std::string(81, 'x'));
    EXPECT_EQ(screen.row_text(24), std::string(80, 'x'));
    EXPECT_EQ(screen.row_text(25), "x");
    EXPECT_EQ(screen.where_x(), 2);
    EXPECT_EQ(screen.where_y(), 24);
}

// The rows a full-width window has turned round stay in screen order for
// what comes next: a narrower window scrolling over them, clearing, the rows
// outside the window.
TEST(ScreenModel, ScrollsOfTheWholeWidthThenOfANarrowerWindow) {
    ScreenModel screen;
    screen.write("status");
    screen.set_window(1, 2, 80, 25);
    for (int i = 0; i < 30; ++i) screen.write("line " + std::to_string(i) + "\r\n");
    screen.set_window(1, 20, 80, 22);
    screen.clear_window();
    screen.write("a\r\nb\r\nc\r\nd");
    screen.set_window(3, 10, 10, 12);
    screen.clear_window();
    screen.write("x\r\ny\r\nz\r\nw");
    std::vector<std::string> rows;
    for (int row = 1; row <= ScreenRows; ++row) rows.push_back(screen.row_text(row));
    std::vector<std::string> expected{"status"};
    for (int i = 7; i < 30; ++i) expected.push_back("line " + std::to_string(i));
    expected.push_back("");
    expected[9] = "liy";  // "line 15" cleared from its third column on
    expected[10] = "liz";
    expected[11] = "liw";
    expected[19] = "b";
    expected[20] = "c";
    expected[21] = "d";
    EXPECT_EQ(rows, expected);
    screen.set_window(1, 2, 80, 25);
    screen.clear_window();
    EXPECT_EQ(screen.row_text(1), "status");
    for (int row = 2; row <= ScreenRows; ++row) EXPECT_EQ(screen.row_text(row), "") << row;
}

TEST(ScreenModel, ControlBytes) {
    ScreenModel screen;
    // Two backspaces from column 4 lead to column 2 without erasing, so X replaces b. The bell
    // takes no cell, 0x1b is stored as a character over c, and after the return > replaces a.
    screen.write("abc\b\bX\a\x1b\x01\r>");
    EXPECT_EQ(screen.row_text(1), ">X\x1b\x01");
    EXPECT_EQ(screen.bells(), 1);
    // The cursor stands in column 2: the first backspace reaches column 1 and the second has to
    // stay there.
    screen.write("\b\b");
    EXPECT_EQ(screen.where_x(), 1);
}

TEST(ScreenModel, WindowCursorAndClearing) {
    ScreenModel screen;
    screen.write("0123456789");
    screen.goto_xy(4, 1);
    screen.clear_to_end_of_line();
    EXPECT_EQ(screen.row_text(1), "012");
    screen.goto_xy(81, 1);  // outside: ignored
    screen.goto_xy(3, 26);
    EXPECT_EQ(screen.where_x(), 4);
    screen.set_window(0, 1, 80, 25);  // invalid: ignored
    EXPECT_EQ(screen.window_left(), 1);
    screen.set_window(10, 5, 20, 6);
    EXPECT_EQ(screen.screen_column(), 10);
    // The window is 11 columns by 2 rows. The letters a to k and l to v fill it, then w scrolls
    // the first eleven away.
    screen.write("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(screen.row_text(5), std::string(9, ' ') + "lmnopqrstuv");
    EXPECT_EQ(screen.row_text(6), std::string(9, ' ') + "wxyz");
    screen.set_colors(0, 4);
    screen.clear_window();
    EXPECT_EQ(screen.row_text(5), "");
    EXPECT_EQ(screen.cell(15, 6).bg, 4);
    EXPECT_EQ(screen.cell(21, 6).bg, 0);
}

TEST(Cp437, GlyphsAndFallbacks) {
    EXPECT_EQ(cp437_to_unicode(0xC4), U'\u2500');
    EXPECT_EQ(cp437_to_unicode(0x1B), U'\u2190');
    EXPECT_EQ(cp437_to_unicode('A'), U'A');
    EXPECT_EQ(cp437_to_ascii(0xB3), '|');
    EXPECT_EQ(cp437_to_ascii(0xC5), '+');
    EXPECT_EQ(cp437_to_ascii(0x82), 'e');
    for (int b = 0; b < 256; ++b) {
        char c = cp437_to_ascii(static_cast<uint8_t>(b));
        EXPECT_TRUE(c >= 32 && c < 127) << b;
        // The way back is asserted from 32 up only, although lower bytes have glyphs too, as 0x1B
        // shows above.
        if (b >= 32) {
            EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(b))), static_cast<uint8_t>(b)) << b;
        }
    }
    std::string utf8;
    append_cp437_utf8(utf8, 0xDA);
    append_cp437_utf8(utf8, 0x00);
    EXPECT_EQ(utf8, "\xE2\x94\x8C ");
}

}  // namespace
}  // namespace talvo::platform
