// The console's record of the text window, command recall at the prompt,
// and \review on the test terminal's full screen.
#include <string>
#include <vector>

#include "console_fixture.h"

namespace talvo::testing {
namespace {

std::string text_of(const RecordedLine& line) {
    std::string text;
    for (std::size_t i = 0; i < line.length; ++i) text.push_back(line.cells[i].ch);
    return text;
}

TEST(ScreenRecord, KeepsLinesAsTheScreenShowsThemWithinItsBound) {
    ScreenRecord record;
    record.write("ab\b \bc\r\nxyz\rX");
    record.set_colors(14, 1);
    record.write("\r\n" + std::string(85, 'w'));
    ASSERT_EQ(record.size(), 4U);
    EXPECT_EQ(text_of(record.line(0)), "ac");
    EXPECT_EQ(text_of(record.line(1)), "Xyz");
    EXPECT_EQ(text_of(record.line(2)), std::string(80, 'w'));  // wrapped after 80 columns
    EXPECT_EQ(text_of(record.line(3)), "wwwww");
    EXPECT_EQ(record.line(3).cells[0].fg, 14);
    EXPECT_EQ(record.line(3).cells[0].bg, 1);
    EXPECT_EQ(record.column(), 6);
    // Clearing keeps the text and starts the window after it.
    record.clear();
    EXPECT_EQ(record.window_start(), 4U);
    for (int i = 0; i < 2000; ++i) record.write("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(record.size(), ReviewLines);
    EXPECT_EQ(text_of(record.line(0)), "line 1001");
    EXPECT_EQ(text_of(record.line(ReviewLines - 2)), "line 1999");
    EXPECT_EQ(record.window_start(), 0U);
}

using RecallTest = ConsoleTest;

TEST_F(RecallTest, CtrlPAndCtrlNBringBackTheCommandsTyped) {
    g.console.at_prompt = true;
    const auto command = [this](const std::string& keys) {
        terminal.type(keys);
        return read_command_line(g, platform::InputKind::Command).str();
    };
    command("look\r");
    command("get lamp\r");
    command("get lamp\r");  // a repeat is kept once
    EXPECT_EQ(command("\x10\x10\r"), "LOOK");
    EXPECT_EQ(command("\x10\x10\x10\x10\x0e\r"), "GET LAMP");  // no further back than the oldest
    // After the newest comes the line typed before the recall; typing goes on after a recalled line.
    EXPECT_EQ(command("ex\x10\x0e\x0e\r"), "EX");
    EXPECT_EQ(command("\x10 now\r"), "EX NOW");
    terminal.take_text();
    EXPECT_EQ(command("\x10\x10\r"), "EX");
    std::string erased;
    for (int i = 0; i < 6; ++i) erased += "\b \b";
    EXPECT_EQ(terminal.take_text(), "EX NOW" + erased + "EX\n");
    // Up is still NORTH.
    terminal.type_extended(platform::scan::Up);
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "NORTH");
    // Only the prompt recalls, and only the last RecalledCommands commands are kept.
    g.console.at_prompt = false;
    terminal.type("\x10\r");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Line), "\x10");
    g.console.at_prompt = true;
    for (int i = 0; i < 150; ++i) command("w" + std::to_string(i) + "\r");
    ASSERT_EQ(g.console.commands.size(), RecalledCommands);
    EXPECT_EQ(g.console.commands.front(), "W50");
    // A line handed over whole keeps the keys as typed.
    terminal.line_mode = true;
    EXPECT_EQ(command("\x10\r"), "\x10");
}

// A terminal that keeps the screen at each key the game waits for (not
// at the scan code after 27).
class ScreensAtKeys : public platform::TestTerminal {
public:
    int read_key() override {
        if (!after_escape_) screens.push_back(screen_text());
        const int key = TestTerminal::read_key();
        after_escape_ = key == 27 && key_waiting();
        return key;
    }
    std::vector<std::string> screens;

private:
    bool after_escape_ = false;
};

std::vector<std::string> rows_of(const std::string& screen) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
        rows.push_back(screen.substr(start, end - start));
    }
    return rows;
}

TEST(Review, PagesThroughTheTextAndPutsTheWindowBack) {
    ScreensAtKeys terminal;
    platform::TestPrinter printer;
    Game g{terminal, printer};
    g.console.input_color = 14;
    draw_status_line(g, 0);  // the text window: rows 2 to 25
    use_text_colors(g);
    g.out.write_line("before the clear");
    clear_screen(g);
    for (int i = 1; i <= 60; ++i) g.out.write_line("line " + std::to_string(i));
    g.out.write("What Now? ");
    use_input_colors(g);
    g.out.write("LOOK");
    use_text_colors(g);
    const std::string before = terminal.screen_text();
    const platform::Cell typed = terminal.cell(11, 25);

    terminal.type_extended(platform::scan::PageUp);
    terminal.type_extended(platform::scan::Home);
    terminal.type_extended(platform::scan::PageDown);
    terminal.type_extended(platform::scan::End);
    terminal.type("\x1b");  // Escape, alone
    review_text(g);

    ASSERT_EQ(terminal.screens.size(), 5U);
    // 62 lines kept, 23 to a page, from the last page; the last row says where.
    const std::vector<std::string> last = rows_of(terminal.screens[0]);
    EXPECT_EQ(last[1], "line 39");
    EXPECT_EQ(last[23], "What Now? LOOK");
    EXPECT_EQ(last[24].rfind("-- Review: lines 40-62 of 62.", 0), 0U) << last[24];
    EXPECT_EQ(rows_of(terminal.screens[1])[1], "line 16");
    const std::vector<std::string> top = rows_of(terminal.screens[2]);
    EXPECT_EQ(top[1], "before the clear");  // what a clear took off the screen
    EXPECT_EQ(top[24].rfind("-- Review: lines 1-23 of 62.", 0), 0U) << top[24];
    EXPECT_EQ(rows_of(terminal.screens[3])[1], "line 23");
    EXPECT_EQ(terminal.screens[4], terminal.screens[0]);
    // Back: the window as it was, colours and cursor too; no key is left.
    EXPECT_EQ(terminal.screen_text(), before);
    EXPECT_EQ(terminal.cell(11, 25).fg, typed.fg);
    EXPECT_EQ(terminal.cell(11, 25).fg, 14);
    EXPECT_EQ(terminal.screen().where_x(), 15);
    EXPECT_EQ(terminal.keys_left(), 0U);
    EXPECT_TRUE(printer.printed.empty());
}

TEST(Review, LineModeLeavesTheTextToTheTerminal) {
    platform::TestTerminal terminal;
    terminal.line_mode = true;
    platform::TestPrinter printer;
    Game g{terminal, printer};
    review_text(g);
    EXPECT_EQ(terminal.take_text(), std::string(ReviewInLineMode) + "\n");
}

}  // namespace
}  // namespace talvo::testing
