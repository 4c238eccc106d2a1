/*
 * Checks where the game's output goes: to the screen in flushed pieces, and to the printer as well
 * while the scripting switch is on. A printer fault ends the copy, clears the switch and leaves
 * the screen text whole. Tests that only inspect results share the fixture's game, terminal and
 * printer; those that must watch the writes themselves build a Game around a terminal or printer
 * of their own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace talvo::testing {
namespace {

using GameOutTest = ConsoleTest;

// The blank line here only ends the line that "ab" began, so "cd" lands on row 2, not row 3.
TEST_F(GameOutTest, BlankLineWithoutTranscriptShowsAnEmptyLineAndNoSpace) {
    g.out.write("ab");
    g.out.blank_line();
    g.out.write("cd");
    EXPECT_EQ(terminal.output(), "ab\r\ncd");
    EXPECT_EQ(terminal.row_text(1), "ab");
    EXPECT_EQ(terminal.row_text(2), "cd");
    EXPECT_EQ(printer.printed, "");
}

TEST_F(GameOutTest, BlankLineWithTranscriptSendsTheSpaceToThePrinter) {
    g.console.scripting = true;
    g.out.blank_line();
    g.out.write_line("x");
    EXPECT_EQ(terminal.output(), "\r\nx\r\n");
    EXPECT_EQ(printer.printed, " \r\nx\r\n");
}

// -32768 is the lowest 16-bit value, whose positive counterpart does not fit in 16 bits. The empty
// write must add nothing on either side.
TEST_F(GameOutTest, OperationsWriteTheirTextAndIntegers) {
    g.console.scripting = true;
    g.out.write_int(-32768);
    g.out.write_char('!');
    g.out.write_int(0);
    g.out.write("");
    EXPECT_EQ(terminal.output(), "-32768!0");
    EXPECT_EQ(printer.printed, "-32768!0");
}

// Records the size of every write the terminal receives.
class CountingTerminal : public platform::TestTerminal {
public:
    // The size is noted and the bytes are still passed on, so one run can check both the pieces
    // and the complete text.
    void write(std::string_view bytes) override {
        pieces.push_back(bytes.size());
        TestTerminal::write(bytes);
    }
    std::vector<std::size_t> pieces;
};

TEST(GameOutPieces, AWriteLongerThanTheBufferIsFlushedInPiecesOf128) {
    CountingTerminal terminal;
    platform::TestPrinter printer;
    Game g{terminal, printer};
    g.console.scripting = true;
    std::string text;
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<char>('a' + i % 26));
    EXPECT_EQ(g.out.write_line(text), 0);
    // 300 letters and the CR LF make 302 bytes: 128 + 128 + 46, so the line end travels in the
    // last piece.
    EXPECT_EQ(terminal.pieces, (std::vector<std::size_t>{128, 128, 46}));
    EXPECT_EQ(terminal.output(), text + "\r\n");
    EXPECT_EQ(printer.printed, text + "\r\n");
}

TEST_F(GameOutTest, PrinterStatusZeroOrSelectedCountsAsPrinted) {
    g.console.scripting = true;
    // 0x10 and 0xD0 share the bit 0x10; the further bits in 0xD0 do not make it a fault, and write
    // returns 0 rather than the raw status.
    for (uint8_t status : {uint8_t{0}, uint8_t{0x10}, uint8_t{0xD0}}) {
        printer.char_status = status;
        EXPECT_EQ(g.out.write("ok"), 0) << int(status);
    }
    EXPECT_EQ(printer.printed, "okokok");
    EXPECT_TRUE(g.console.scripting);
}

TEST_F(GameOutTest, APrinterFaultStopsThatFlushAndSwitchesTheTranscriptOff) {
    g.console.scripting = true;
    printer.fail_at = 3;
    printer.fail_status = 0x08;
    std::string text(200, 'x');
    // The first flush of 128 fails at its fourth character; the rest of the
    // write still reaches the screen.
    EXPECT_EQ(g.out.write(text), 0x08);
    EXPECT_EQ(printer.printed, "xxx");
    EXPECT_FALSE(g.console.scripting);
    std::string screen = terminal.take_text();
    EXPECT_EQ(screen.substr(0, 128), std::string(128, 'x'));
    EXPECT_NE(screen.find(std::string(PrinterFaultNotice)), std::string::npos);
    // The 200 characters go out as 128 and 72, with the fault notice after the first piece. The
    // count shows that nothing was lost or sent twice.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 'x'), 200);

    g.out.write_line("later");
    EXPECT_EQ(printer.printed, "xxx");
    EXPECT_EQ(terminal.take_text(), "later\n");
}

TEST_F(GameOutTest, TheScreenGetsTheTextBeforeThePrinter) {
    // A printer that looks at the screen when it is handed a character.
    struct Watching : platform::TestPrinter {
        const platform::TestTerminal* screen = nullptr;
        std::string seen;
        uint8_t print_char(uint8_t c) override {
            // Only the first printed character takes the snapshot. The screen already holds the
            // whole line with its CR LF by then.
            if (seen.empty()) seen = screen->output();
            return TestPrinter::print_char(c);
        }
    } watching;
    watching.screen = &terminal;
    Game game{terminal, watching};
    game.console.scripting = true;
    game.out.write_line("lamp");
    EXPECT_EQ(watching.seen, "lamp\r\n");
}

TEST_F(GameOutTest, EchoStaysOffTheScreenOnlyWhenTheKeyboardShowedTheTyping) {
    g.console.scripting = true;
    g.out.echo("a");
    g.out.echo("b", true);
    g.out.echo_blank_line(true);
    EXPECT_EQ(terminal.output(), "a");
    EXPECT_EQ(printer.printed, "ab \r\n");
}

}  // namespace
}  // namespace talvo::testing
