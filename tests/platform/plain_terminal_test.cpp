#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "platform/plain_terminal.h"
#include "platform/test_terminal.h"

namespace talvo::platform {
namespace {

// A plain terminal whose input is a given text and whose output is kept.
class PlainFixture {
public:
    explicit PlainFixture(const std::string& input, PlainSettings settings = {}) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        ::close(in[1]);
        in_ = in[0];
        out_read_ = out[0];
        out_write_ = out[1];
        fcntl(out_read_, F_SETFL, O_NONBLOCK);
        terminal = std::make_unique<PlainTerminal>(in_, out_write_, settings);
    }
    ~PlainFixture() {
        ::close(in_);
        ::close(out_read_);
        ::close(out_write_);
    }
    // What the terminal has written out, after it was told to write out
    // what it keeps.
    std::string output() {
        terminal->flush_output();
        return written();
    }
    // What has reached the output so far.
    std::string written() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out_read_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    std::vector<int> keys() {
        std::vector<int> result;
        for (int key; (key = terminal->read_key()) != EndOfInput;) result.push_back(key);
        return result;
    }

    std::unique_ptr<PlainTerminal> terminal;

private:
    int in_, out_read_, out_write_;
};

TEST(PlainTerminal, KeysLineEndsAndEscapeSequences) {
    struct Case {
        std::string input;
        std::vector<int> keys;
    };
    const std::vector<Case> cases = {
        {"get\n", {'g', 'e', 't', '\r'}},
        {"a\r\nb\rc", {'a', '\r', 'b', '\r', 'c'}},
        {"\x1bH", {27, 'H'}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {27, scan::Up, 27, scan::Down, 27, scan::Right, 27, scan::Left}},
        {"\x1b[15~\x1b[21~\x1b[2~\x1b[6~", {27, scan::F5, 27, scan::F10, 27, scan::Insert, 27, scan::PageDown}},
        {"\x1b[x", {27, '[', 'x'}},
        {"\x1b[", {27, '['}},
        {"x\x7f", {'x', '\b'}},
        // UTF-8 text becomes the code page 437 characters the game knows;
        // a character the game cannot show is left out, a broken sequence
        // stays as its bytes.
        {"caf\xC3\xA9 \xC3\xBC\xE2\x94\x8C", {'c', 'a', 'f', 0x82, ' ', 0x81, 0xDA}},
        {"\xE2\x80\x9Cx\xE2\x80\x9D\xF0\x9F\x98\x80!", {'x', '!'}},
        {"\xC3x\xA9\xE2\x94", {0xC3, 'x', 0xA9, 0xE2, 0x94}},
        {"", {}},
    };
    for (const auto& c : cases) {
        PlainFixture f(c.input);
        EXPECT_EQ(f.keys(), c.keys) << c.input;
        EXPECT_EQ(f.terminal->read_key(), EndOfInput);
    }
}

TEST(PlainTerminal, TextWithoutEscapeSequences) {
    struct Case {
        bool utf8;
        bool tty;
        std::string bytes;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {true, false, "A\r\nB\r\n", "A\nB\n"},
        {true, false, "\xDA\xC4\xBF \x82t\x82", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xC3\xA9t\xC3\xA9"},
        {false, false, "\xDA\xC4\xBF \x82t\x82", "+-+ ete"},
        {true, false, "\x1b[2J\x9b\x01", "\xE2\x86\x90[2J\xC2\xA2\xE2\x98\xBA"},
        {false, false, "\x1b[31m\t\x7f", "<[31mo^"},
        {true, false, "ab\b \b\a\r", "ab "},
        {true, true, "ab\b \b\a", "ab\b \b\a"},
        {true, true, "ab\rc", "ab\rc"},
        {true, false, "\r \r\n", " \n"},
        // The column wraps after 80 characters: a carriage return there is
        // already at column 1.
        {true, true, std::string(79, 'a') + "\rX", std::string(79, 'a') + "\rX"},
        {true, true, std::string(80, 'a') + "\rX", std::string(80, 'a') + "X"},
        {true, true, std::string(161, 'a') + "\rX", std::string(161, 'a') + "\rX"},
    };
    for (const auto& c : cases) {
        PlainFixture f("", PlainSettings{c.utf8, false, c.tty});
        f.terminal->write(c.bytes);
        EXPECT_EQ(f.output(), c.shown) << c.bytes;
    }
}

// Printable runs are taken several bytes at a time: a byte that is not
// printable is met wherever it stands in them, and the printable bytes at
// the ends of the range (a blank, a tilde) go as they are.
TEST(PlainTerminal, AnOddByteAnywhereInAPrintableRun) {
    const std::string run = "~ a~ b~ c~ d~ e~ f~ g~";
    for (const auto& [odd, shown] : {std::pair{'\x82', 'e'}, std::pair{'\x7f', '^'}, std::pair{'\t', 'o'}}) {
        for (std::size_t at = 0; at < run.size(); ++at) {
            std::string bytes = run, expected = run;
            bytes[at] = odd;
            expected[at] = shown;
            PlainFixture f("", PlainSettings{false, false, false});
            f.terminal->write(bytes);
            EXPECT_EQ(f.output(), expected) << "at " << at;
        }
    }
}

// Text is written out in one piece when the game waits: before a key is
// read, before a delay, at a tone and when the terminal goes.
TEST(PlainTerminal, TextGoesOutBeforeTheGameWaits) {
    PlainFixture f("x", PlainSettings{true, false, true});
    f.terminal->write("What ");
    f.terminal->write("Now? ");
    EXPECT_EQ(f.written(), "");
    EXPECT_EQ(f.terminal->read_key(), 'x');
    EXPECT_EQ(f.written(), "What Now? ");
    f.terminal->write("Wait");
    f.terminal->delay_ms(1);
    EXPECT_EQ(f.written(), "Wait");
    f.terminal->write("Beep");
    f.terminal->tone(440);
    EXPECT_EQ(f.written(), "Beep\a");
    f.terminal->write("Bye\r\n");
    f.terminal.reset();
    EXPECT_EQ(f.written(), "Bye\n");
}

TEST(PlainTerminal, ClearingOnlyEndsALineThatWasStarted) {
    PlainFixture f("");
    f.terminal->clear_window();
    f.terminal->write("What Now? ");
    f.terminal->clear_window();
    f.terminal->clear_window();
    EXPECT_EQ(f.output(), "What Now? \n");
}

TEST(PlainTerminal, TheEditorOnPlainInput) {
    PlainFixture f("get lamp\n\x1bH\n\x1b[Bx\n-\n?\n\x1b[11~lamp\nlast");
    TestPrinter printer;
    Game g{*f.terminal, printer};
    g.console.at_prompt = true;
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "GET LAMP");
    // A key that ends the line takes the rest of its input line with it.
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "NORTH");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "SOUTH");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "UP");
    // The key help's pause reads the rest of the line.
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "LOOK");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "GET LAMP");
    EXPECT_FALSE(g.console.input_ended);
    // A line cut off by the end of the input is not carried out.
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "");
    EXPECT_TRUE(g.console.input_ended);
    EXPECT_EQ(ask_yes_no(g), '\0');
    std::string shown = f.output();
    EXPECT_EQ(shown.substr(0, 24), "GET LAMP\nNORTH\nSOUTH\nUP\n");
    EXPECT_NE(shown.find("EXPLAIN KEYS"), std::string::npos);
    EXPECT_NE(shown.find("\n    +---------+---------+     +-"), std::string::npos);  // the boxes in ASCII
    // The line cut off ends on the screen, and so does the question after it.
    EXPECT_NE(shown.find(std::string(PauseText) + "\n\nGET LAMP\nLAST\nPlease answer Yes or No: \n"), std::string::npos);
}

TEST(PlainTerminal, TypingIsNotShownAgainWhenTheKeyboardEchoesIt) {
    PlainFixture f("get lamp\n", PlainSettings{true, true, true});
    TestPrinter printer;
    Game g{*f.terminal, printer};
    g.console.scripting = true;
    g.out.write("What Now? ");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "GET LAMP");
    EXPECT_EQ(f.output(), "What Now? ");
    EXPECT_EQ(printer.printed, "What Now? GET LAMP\r \r\n");
}

TEST(PlainTerminal, NoPauseEndsThePauseLineWhetherOrNotTheKeyboardEchoes) {
    for (bool echoes : {false, true}) {
        PlainFixture f("", PlainSettings{false, echoes, echoes});
        TestPrinter printer;
        Game g{*f.terminal, printer};
        g.options.no_pause = true;
        wait_for_return(g);
        // Nobody pressed Return, so no keyboard showed its line end.
        EXPECT_EQ(f.output(), "\n" + std::string(PauseText) + "\n\n") << echoes;
        EXPECT_FALSE(g.console.input_ended);
    }
}

TEST(PlainTerminal, NoStatusLineUnlessAsked) {
    PlainFixture f("");
    TestPrinter printer;
    Game g{*f.terminal, printer};
    g.world.max_room = 2;
    g.world.current_room = 2;
    g.world.room(2).name = "Cellar";
    draw_status_line(g, 3);
    EXPECT_EQ(f.output(), "");
    g.options.status_line = true;
    draw_status_line(g, 3);
    EXPECT_EQ(f.output(), " Cellar" + std::string(43, ' ') + "SCORE: 3       MOVE: 0\n");
}

}  // namespace
}  // namespace talvo::platform
