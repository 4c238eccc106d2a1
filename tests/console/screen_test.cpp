/*
 * Checks what the console draws around the game's text: the status line, colour sets, pause line,
 * transcript switch, cursor shape and timed waits. Each test changes settings in the game, calls
 * one of the drawing functions and reads the result back from the test terminal, either as cells
 * of the screen or as the stream of text written. The printer shows which of that text also
 * reached the transcript. Screen rows and columns count from 1, while positions in a row's string
 * count from 0.
 */
#include <string>

#include "console_fixture.h"

namespace talvo::testing {
namespace {

// The room name is exactly 30 characters long, which makes the columns after it easy to check.
class ScreenTest : public ConsoleTest {
protected:
    ScreenTest() {
        g.world.max_room = 3;
        g.world.current_room = 2;
        g.world.room(2).name = "Hall of the Thirty Characters.";
        g.world.turn_count = 12;
    }
};

TEST_F(ScreenTest, StatusLineColumnsAndColours) {
    g.console.status_color = 4;
    g.console.status_background = 7;
    g.console.scripting = true;
    g.out.write("before");
    draw_status_line(g, 345);

    std::string row = terminal.row_text(1);
    // row_text drops trailing blanks: the two digits of the move count start at position 71, so 73
    // characters remain of the 80 columns. The colour loop below covers the full width for that
    // reason.
    ASSERT_EQ(row.size(), 73u);
    EXPECT_EQ(row.substr(0, 1), " ");
    EXPECT_EQ(row.substr(1, 30), "Hall of the Thirty Characters.");
    EXPECT_EQ(row.substr(50, 6), "SCORE:");
    EXPECT_EQ(row.substr(57, 3), "345");
    EXPECT_EQ(row.substr(65, 5), "MOVE:");
    EXPECT_EQ(row.substr(71, 2), "12");
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(terminal.cell(column, 1).fg, 4);
        EXPECT_EQ(terminal.cell(column, 1).bg, 7);
    }
    // Never in the transcript; the text window is rows 2 to 25 and the
    // cursor is where the text left it.
    EXPECT_EQ(printer.printed, "before");
    EXPECT_EQ(terminal.screen().window_top(), 2);
    EXPECT_EQ(terminal.screen().screen_row(), 2);
    // "before" fills columns 1 to 6, so the next character belongs in column 7.
    EXPECT_EQ(terminal.screen().screen_column(), 7);
    EXPECT_EQ(terminal.foreground, g.console.text_color);
}

TEST_F(ScreenTest, StatusLineKeepsTheCursorInsideTheTextWindow) {
    draw_status_line(g, 0);
    // Thirty lines are more than the 24 rows of the text window, so the text scrolls, and the
    // status line in row 1 must not move with it.
    for (int i = 0; i < 30; ++i) g.out.write_line("line");
    g.out.write("What Now? ");
    // The longest move count tried, six characters. The shorter 3 drawn later must leave none of
    // them behind.
    g.world.turn_count = -32768;
    draw_status_line(g, -1);
    EXPECT_EQ(terminal.screen().screen_row(), 25);
    EXPECT_EQ(terminal.screen().screen_column(), 11);
    EXPECT_EQ(terminal.row_text(25), "What Now?");
    EXPECT_EQ(terminal.row_text(1).substr(57, 2), "-1");
    EXPECT_EQ(terminal.row_text(1).substr(71), "-32768");
    // The next line repaints the whole row.
    g.world.turn_count = 3;
    draw_status_line(g, 7);
    EXPECT_EQ(terminal.row_text(1).substr(50), "SCORE: 7       MOVE: 3");
}

TEST_F(ScreenTest, MonochromeDisplayUsesFixedSetsAndKeepsTheSettings) {
    // The words set, in order, the text colour, input colour, background, status colour and status
    // background: 15, 14, 1, 2 and 4.
    set_colors(g, "COLORS WHITE YELLOW BLUE GREEN RED");
    struct Case {
        void (*select)(Game&);
        int colour_fg, colour_bg, mono_fg, mono_bg;
    };
    const Case cases[] = {
        {use_text_colors, 15, 1, 7, 0},
        {use_input_colors, 14, 1, 15, 0},
        {use_status_colors, 2, 4, 0, 7},
    };
    for (const auto& c : cases) {
        terminal.mode = platform::ColourMode;
        c.select(g);
        EXPECT_EQ(terminal.foreground, c.colour_fg);
        EXPECT_EQ(terminal.background, c.colour_bg);
        // The mode is looked at on each call, so the same selector gives other colours after the
        // switch. The next case returns to colour mode and still finds the values from the COLORS
        // line.
        terminal.mode = platform::MonochromeMode;
        c.select(g);
        EXPECT_EQ(terminal.foreground, c.mono_fg);
        EXPECT_EQ(terminal.background, c.mono_bg);
    }
}

TEST_F(ScreenTest, PauseLineItsColoursAndTheTranscript) {
    g.console.input_color = 14;
    g.console.text_color = 3;
    g.console.scripting = true;
    terminal.type("xy\b\r");
    wait_for_return(g);
    EXPECT_EQ(terminal.take_text(), "\n" + std::string(PauseText) + "xy\b \b\n\n");
    EXPECT_EQ(terminal.row_text(2), std::string(PauseText) + "x");
    EXPECT_EQ(terminal.cell(21, 2).fg, 14);
    EXPECT_EQ(terminal.cursor_shape, CursorHidden);
    EXPECT_EQ(terminal.foreground, 3);
    // The typing is the screen's only; the pause and its blank lines are printed.
    EXPECT_EQ(printer.printed, " \r\n" + std::string(PauseText) + " \r\n");
}

TEST_F(ScreenTest, PauseReturnsAtOnceAtTheEndOfInput) {
    wait_for_return(g);
    EXPECT_TRUE(g.console.input_ended);
    wait_for_return(g);
    // Each pause line is ended as by Enter, then the pause's blank line.
    const std::string pause = "\n" + std::string(PauseText) + "\n\n";
    EXPECT_EQ(terminal.take_text(), pause + pause);
}

TEST_F(ScreenTest, TranscriptNeedsAPrinterStatusOfExactly0x90) {
    // 0xD0 and 0x98 both contain the bits of 0x90, so testing those bits alone would accept them;
    // the whole byte has to be equal.
    for (uint8_t status : {uint8_t{0x10}, uint8_t{0xD0}, uint8_t{0x98}, uint8_t{0}}) {
        printer.ready_status = status;
        start_transcript(g);
        // As an int, because a uint8_t would be written as a character.
        EXPECT_FALSE(g.console.scripting) << int(status);
    }
    std::string notice = std::string(PrinterNotReady) + "\n";
    EXPECT_EQ(terminal.take_text(), notice + notice + notice + notice);
    printer.ready_status = platform::PrinterReady;
    start_transcript(g);
    EXPECT_TRUE(g.console.scripting);
    EXPECT_EQ(terminal.take_text(), "");
    // Not ready while on: the message is printed too, and the switch stays on.
    printer.ready_status = 0x18;
    start_transcript(g);
    EXPECT_TRUE(g.console.scripting);
    EXPECT_EQ(printer.printed, std::string(PrinterNotReady) + "\r\n");
    stop_transcript(g);
    EXPECT_FALSE(g.console.scripting);
}

TEST_F(ScreenTest, CursorShapesAtTheEnd) {
    restore_cursor(g);
    EXPECT_EQ(terminal.cursor_shape, 0x0607);
    terminal.mode = platform::MonochromeMode;
    restore_cursor(g);
    EXPECT_EQ(terminal.cursor_shape, 0x0B0C);
}

TEST_F(ScreenTest, LineModeShowsTheStatusLineOnlyWhenAsked) {
    terminal.line_mode = true;
    draw_status_line(g, 5);
    EXPECT_EQ(terminal.take_text(), "");
    g.options.status_line = true;
    draw_status_line(g, 5);
    // In line mode the status is written as an ordinary line of text. One blank, 30 characters of
    // name and 19 blanks put SCORE: at position 50, as on the full screen.
    EXPECT_EQ(terminal.take_text(),
              " Hall of the Thirty Characters." + std::string(19, ' ') + "SCORE: 5       MOVE: 12\n");
}

TEST_F(ScreenTest, RedrawAfterColorsClearsInTheNewTextColours) {
    g.out.write_line("old text");
    set_colors(g, "COLORS WHITE YELLOW BLUE");
    redraw_screen(g, 9);
    EXPECT_EQ(terminal.row_text(1).substr(50), "SCORE: 9       MOVE: 12");
    EXPECT_EQ(terminal.row_text(2), "");
    // A cell that never held text: its blue background shows that the whole window was cleared in
    // the new colours.
    EXPECT_EQ(terminal.cell(40, 10).bg, 1);
    EXPECT_EQ(terminal.screen().window_top(), 2);
    EXPECT_EQ(terminal.screen().screen_row(), 2);
}

TEST_F(ScreenTest, TimedWaitsHonourNoWait) {
    delay_ms(g, 2000);
    sound_tone(g, 440, 500);
    // The fixture starts with no_wait on. The tone still counts as sounded, but neither its 500 ms
    // nor the delay is waited for; with no_wait off they add up to 2500.
    EXPECT_EQ(terminal.delayed_ms, 0);
    EXPECT_EQ(terminal.tones, 1);
    g.options.no_wait = false;
    delay_ms(g, 2000);
    sound_tone(g, 440, 500);
    EXPECT_EQ(terminal.delayed_ms, 2500);
    EXPECT_EQ(terminal.last_tone, 0);
}

}  // namespace
}  // namespace talvo::testing
