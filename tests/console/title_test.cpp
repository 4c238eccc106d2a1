/*
 * Runs the title page, instructions and order form against files written to a temporary folder.
 * Each test writes the files it needs, queues the keys for the pauses, calls one routine, and then
 * checks the screen, the printer and the console state. The routines share rules that are tested
 * from several sides: the end marker, the paging limits, the size bound and the handling of a file
 * that is not there. The keys must be queued before the call, because the routine reads them while
 * it runs.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "control/control.h"

namespace talvo::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and points the game's file settings at it. The base fixture
// is constructed first, so the game already exists when the constructor sets those fields.
class TitleTest : public ConsoleTest {
protected:
    TitleTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("talvo-title-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(dir);
        g.files.directory = dir;
        g.files.game_name = "CASTLE";
        g.files.ttl_file_name = "CASTLE.TTL";
        g.files.ins_file_name = "CASTLE.INS";
    }
    ~TitleTest() override { fs::remove_all(dir); }

    // Binary mode writes the CR LF pairs exactly as the test spells them, on every platform.
    void file(const std::string& name, const std::string& text) {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }

    // The lines shown, CR removed.
    std::vector<std::string> shown_lines() {
        std::vector<std::string> lines;
        std::string text = terminal.take_text();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        // What follows the last line feed is always added, so the list is never empty, and text
        // ending in a line feed gives an empty last entry.
        lines.push_back(text.substr(start));
        return lines;
    }

    // The expected form of a centred line: the left margin is rounded down and nothing is added on
    // the right. HELLO gets (80 - 5) / 2 = 37 spaces. The text must be at most 80 characters, as
    // the subtraction is unsigned.
    static std::string centred(const std::string& text) {
        return std::string((80 - text.size()) / 2, ' ') + text;
    }

    fs::path dir;
};

TEST_F(TitleTest, ColourLineIsAppliedAndNotShownAndTheMarkerEndsTheTitle) {
    // The lower-case file name must be found for CASTLE.TTL. The colour line is indented, and so
    // is HELLO, whose own spaces must not count when it is centred.
    file("castle.ttl", "  color white on blue\r\n   HELLO\r\n\r\nTHE CASTLE\r\nEND OF FILE\r\nafter the end\r\n");
    show_title(g);
    EXPECT_EQ(g.console.text_color, 15);
    EXPECT_EQ(g.console.input_color, 14);  // the rest as the DEFAULT setting left them
    auto lines = shown_lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], centred("HELLO"));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], centred("THE CASTLE"));
    EXPECT_EQ(lines[4], "");  // the blank line after the title
    std::string all = terminal.output();
    EXPECT_EQ(all.find("color"), std::string::npos);
    EXPECT_EQ(all.find("after the end"), std::string::npos);
    // Title lines are in the input colours on the cleared screen.
    EXPECT_EQ(terminal.cell(38, 2).fg, 14);
}

TEST_F(TitleTest, ALongGameNameStillFindsItsTitle) {
    // Twenty letters and ".TTL" do not fit the 22-character file name field.
    g.files.game_name = "ABCDEFGHIJKLMNOPQRST";
    // 20 + 4 makes 24 characters, two more than the field holds, so a name cut to fit would not
    // match the file.
    g.files.ttl_file_name = "ABCDEFGHIJKLMNOPQRST.TTL";
    file("ABCDEFGHIJKLMNOPQRST.TTL", "LONG AGO\r\nEND OF FILE\r\n");
    show_title(g);
    EXPECT_NE(terminal.output().find("LONG AGO"), std::string::npos);
}

TEST_F(TitleTest, WithoutTheMarkerTheLastLineIsNotShown) {
    file("CASTLE.TTL", "ONE\r\nTWO\r\nTHREE\r\n");
    show_title(g);
    auto lines = shown_lines();
    EXPECT_EQ(lines[1], centred("ONE"));
    EXPECT_EQ(lines[2], centred("TWO"));
    // The blank line that closes the title stands where THREE would have been.
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(terminal.output().find("THREE"), std::string::npos);
    EXPECT_EQ(g.console.text_color, 3);  // DEFAULT
}

// No title file is written here, so the credits appear without one. Scripting starts on to show
// that the title page switches it off and sends nothing to the printer, and no_wait is off so that
// the 5000 ms delay is really requested.
TEST_F(TitleTest, CreditsDistributorAndTheLoadingLine) {
    g.files.final_version = true;
    g.console.scripting = true;
    g.options.no_wait = false;
    show_title(g);
    EXPECT_FALSE(g.console.scripting);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(terminal.delayed_ms, 5000);
    EXPECT_EQ(g.console.line_count, 1);
    auto lines = shown_lines();
    // The blank written before the distributor block moves its first line
    // one column to the right.
    auto at = std::find(lines.begin(), lines.end(), " " + centred("Distributed by "));
    // The trailing space counts as text: "Distributed by " has 15 characters, which gives 32
    // spaces, and the extra blank makes 33.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), centred("Halvercrest "));
    EXPECT_EQ(lines.back(), " ");
    EXPECT_EQ(lines[lines.size() - 2], centred("Reading data, please wait (should take 10 to 15 seconds)"));
}

// Blanks alone are trimmed to nothing, leaving a margin of 40 spaces. At a count of 22 the line is
// still written without a pause and the count becomes 23; the next call pauses first, restarts at
// 0 and ends at 1.
TEST_F(TitleTest, CentreLinePagesAbove22) {
    set_line_count(g, 22);
    centre_line(g, "   ");
    EXPECT_EQ(g.console.line_count, 23);
    EXPECT_EQ(terminal.take_text(), std::string(40, ' ') + "\n");
    terminal.type("\r");
    centre_line(g, "X");
    EXPECT_EQ(g.console.line_count, 1);
    EXPECT_NE(terminal.take_text().find(std::string(PauseText)), std::string::npos);
}

// 21 lines on the first page, 22 on the next; one fewer each on 24 rows.
TEST_F(TitleTest, InstructionsPauseBeforeLines22And44) {
    std::string text;
    for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\r\n";
    file("CASTLE.INS", text);
    for (int rows : {25, 24}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        terminal.rows = rows;
        terminal.clears = 0;
        // The first Enter answers the question, and an empty answer lets the instructions be
        // shown. The other three answer the pauses: two between pages and one at the end.
        terminal.type("\r\r\r\r");
        offer_instructions(g);
        EXPECT_EQ(terminal.keys_left(), 0u);
        auto lines = shown_lines();
        std::vector<std::string> before_pause;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // An empty line separates the text from the pause, so the last text line stands two
            // entries above it.
            if (lines[i + 1] == std::string(PauseText)) before_pause.push_back(lines[i - 1]);
        }
        const std::vector<std::string> expected =
            rows == 25 ? std::vector<std::string>{"line 21", "line 43", "line 50"}
                       : std::vector<std::string>{"line 20", "line 41", "line 50"};
        EXPECT_EQ(before_pause, expected);
        // One clear happens even when nothing is shown, as the refusal and the absent file show;
        // displaying the text adds the second.
        EXPECT_EQ(terminal.clears, 2);
    }
}

TEST_F(TitleTest, InstructionsAnswers) {
    file("CASTLE.INS", "first\r\nEND OF FILE here\r\nnever\r\n");
    terminal.type("no thanks\r");
    offer_instructions(g);
    EXPECT_EQ(terminal.output().find("first"), std::string::npos);
    EXPECT_EQ(terminal.clears, 1);

    // The second Enter is for the pause that follows the text.
    terminal.type("yes\r\r");
    offer_instructions(g);
    std::string shown = terminal.take_text();
    EXPECT_NE(shown.find("Would you like to read the instructions ? YES"), std::string::npos);
    // Unlike on the title page, the marker line itself is shown, and it still counts as the marker
    // with more words after it.
    EXPECT_NE(shown.find("first\nEND OF FILE here\n"), std::string::npos);
    EXPECT_EQ(shown.find("never"), std::string::npos);
}

// No key is queued, so the question meets the end of the input. That must not pass for the empty
// answer, which would show the text.
TEST_F(TitleTest, InstructionsAreNotShownAtTheEndOfTheInput) {
    file("CASTLE.INS", "first\r\n");
    offer_instructions(g);
    EXPECT_TRUE(g.console.input_ended);
    EXPECT_EQ(terminal.output(), "Would you like to read the instructions ? \r\n");
    EXPECT_EQ(terminal.clears, 1);
}

TEST_F(TitleTest, NoInstructionsFileAsksNothing) {
    offer_instructions(g);
    EXPECT_EQ(terminal.output(), "");
    EXPECT_EQ(terminal.clears, 1);
}

TEST_F(TitleTest, OrderFormMissing) {
    print_order_form(g);
    EXPECT_EQ(terminal.take_text(),
              "THE ORDER FORM FILE (ORDERFRM.OSV) IS NOT ON THE DISK.\n"
              "Write or call Halvercrest for information on ordering the\n"
              "Ostrevane (OSV) and its associated Adventure games.\n");
}

TEST_F(TitleTest, OrderFormGoesToThePrinterAndTheTranscriptSwitchIsKept) {
    // "tail" lies after the marker and must not be printed, while the marker line is.
    file("orderfrm.osv", "ORDER\r\nEND OF FILE\r\ntail\r\n");
    print_order_form(g);
    EXPECT_EQ(printer.printed, "ORDER\r\nEND OF FILE\r\n");
    EXPECT_FALSE(g.console.scripting);

    printer.printed.clear();
    // The switch is tried both on and off, since printing the form must leave it as it was found.
    g.console.scripting = true;
    print_order_form(g);
    EXPECT_TRUE(g.console.scripting);
    EXPECT_EQ(printer.printed, "ORDER\r\nEND OF FILE\r\n");

    printer.printed.clear();
    g.console.scripting = false;
    // With this status the form is not sent to the printer; the notice and then the text go to the
    // screen instead.
    printer.ready_status = 0x18;
    terminal.take_text();
    print_order_form(g);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(terminal.take_text(), std::string(PrinterNotReady) + "\nORDER\nEND OF FILE\n");
}

// The title, instructions and order form are read within a bound: 1000
// lines of at most 80 characters, 256 KB; past it the rest is left out and
// a line says so.
TEST_F(TitleTest, TextFilesPastTheirBoundAreCutWithANotice) {
    std::string text;
    // 1200 short lines come to under 14 KB, so only the limit of 1000 lines can cut this file.
    for (int i = 1; i <= 1200; ++i) text += "line " + std::to_string(i) + "\r\n";
    file("ORDERFRM.OSV", text);
    print_order_form(g);
    std::string shown = terminal.take_text();
    EXPECT_NE(shown.find("line 1000\nORDERFRM.OSV is too long: the rest of it is not shown.\n"),
              std::string::npos);
    EXPECT_EQ(shown.find("line 1001"), std::string::npos);

    // One line of a megabyte: cut to 80 characters, the file to 256 KB.
    file("ORDERFRM.OSV", "A" + std::string(1 << 20, 'x') + "\r\nnever\r\n");
    print_order_form(g);
    // The A and 79 of the x's fill the 80 characters. The 256 KB end inside this first line, so
    // "never" is not reached.
    EXPECT_EQ(terminal.take_text(), "A" + std::string(79, 'x') + "\nORDERFRM.OSV is too long: the rest of it is not shown.\n");

    // Within the bound, up to the marker: no notice.
    file("ORDERFRM.OSV", "ORDER\r\nEND OF FILE\r\n" + text);
    // The marker ends the reading at the second line, so the 1200 lines behind it do not bring up
    // the notice.
    print_order_form(g);
    EXPECT_EQ(terminal.take_text(), "ORDER\nEND OF FILE\n");
}

// A link under the expected name is treated as if no file were there: the title goes on without
// its text, and the order form reports that it is missing.
TEST_F(TitleTest, TextFilesAreNeverReadThroughALink) {
    file("secret", "PRIVATE\r\nEND OF FILE\r\n");
    fs::create_symlink(dir / "secret", dir / "CASTLE.TTL");
    fs::create_symlink(dir / "secret", dir / "ORDERFRM.OSV");
    show_title(g);
    print_order_form(g);
    std::string shown = terminal.take_text();
    EXPECT_EQ(shown.find("PRIVATE"), std::string::npos) << shown;
    EXPECT_NE(shown.find("THE ORDER FORM FILE (ORDERFRM.OSV) IS NOT ON THE DISK."), std::string::npos);
}

}  // namespace
}  // namespace talvo::testing
