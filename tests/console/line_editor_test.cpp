/*
 * Feeds scripted keys to the command-line editor and checks the returned line, the echo, the
 * transcript and what is left unread. The same scripts run key by key and as whole lines, since
 * both ways must give the same result. Further tests cover the end of the input, the yes/no
 * question built on the editor, and the key help, which is compared with a stored capture. The
 * at_prompt flag matters throughout, because it decides whether function keys act as commands.
 */
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/cp437.h"

namespace talvo::testing {
namespace {

using LineEditorTest = ConsoleTest;

// A key script: text, with "\x1b" + scan code for an extended key.
std::string ext(int scan_code) { return std::string{'\x1b', static_cast<char>(scan_code)}; }

// One key script with its expected outcome. An echo of nullopt means the screen text is not
// compared, as for the cases that bring up the help screen.
struct EditorCase {
    const char* name;
    bool at_prompt;
    bool echo_upper;
    std::string keys;
    std::string line;
    std::optional<std::string> echo;  // screen text, CR removed
};

TEST_F(LineEditorTest, KeySequences) {
    using namespace platform::scan;
    // Five more than the 80 characters a line keeps: all 85 are echoed, but only the first 80 are
    // returned.
    const std::string eighty_five(85, 'a');
    const std::vector<EditorCase> cases = {
        {"typed line", true, true, "get lamp\r", "GET LAMP", "GET LAMP\n"},
        {"key replaces typing", true, true, "get" + ext(F8), "LOOK", "GETLOOK\n"},
        {"verb key stays open", true, true, ext(F1) + "lamp\r", "GET LAMP", "GET LAMP\n"},
        {"every verb key", true, true, ext(F2) + ext(F3) + ext(F4) + ext(F5) + ext(F6) + "x\r", "CLOSE X",
         "DROP EXAMINE READ OPEN CLOSE X\n"},
        {"F7", true, true, ext(F7), "INVENTORY", "INVENTORY\n"},
        {"F9", true, true, ext(F9), "SCORE", "SCORE\n"},
        {"F10", true, true, ext(F10), "HELP", "HELP\n"},
        {"escape then H", true, true, "\x1bH", "NORTH", "NORTH\n"},
        {"cursor keys", true, true, ext(Home), "NORTHWEST", "NORTHWEST\n"},
        {"page up", true, true, ext(PageUp), "NORTHEAST", "NORTHEAST\n"},
        {"left", true, true, ext(Left), "WEST", "WEST\n"},
        {"right", true, true, ext(Right), "EAST", "EAST\n"},
        {"end", true, true, ext(End), "SOUTHWEST", "SOUTHWEST\n"},
        {"down", true, true, ext(Down), "SOUTH", "SOUTH\n"},
        {"page down", true, true, ext(PageDown), "SOUTHEAST", "SOUTHEAST\n"},
        {"ins", true, true, ext(Insert), "ENTER", "ENTER\n"},
        {"del", true, true, ext(Delete), "EXIT", "EXIT\n"},
        {"unknown key clears the line", true, true, "ab" + ext(0x54) + "x\r", "X", "ABX\n"},
        {"keys elsewhere are typed", false, true, ext(F7) + "\r", "\x1b" "A", "\x1b" "A\n"},
        {"minus", false, true, "-", "UP", "UP\n"},
        {"plus mid-word", true, true, "ab+", "DOWN", "ABDOWN\n"},
        {"backspace at the start", true, true, "\bx\r", "X", "X\n"},
        {"backspace erases", true, true, "ab\bc\r", "AC", "AB\b \bC\n"},
        {"lower-case echo", true, false, "get Lamp\r", "GET LAMP", "get Lamp\n"},
        {"80 characters kept", true, true, eighty_five + "\r", std::string(80, 'A'), std::string(85, 'A') + "\n"},
        {"control characters stored", false, true, "\x01z\r", "\x01Z", "\x01Z\n"},
        {"only a to z upper-cased", false, true, "\x82{\r", "\x82{", "\x82{\n"},
        {"question mark", true, true, "ge?\r", "LOOK", std::nullopt},
        {"F5 elsewhere is a question mark", false, true, ext(F5) + "\r", "LOOK", std::nullopt},
    };
    // Keys one by one, and the same keys handed over as a whole line by a
    // line-mode front end: the same line, the same echo.
    for (bool whole_lines : {false, true}) {
        // Each case gets its own terminal, printer and game, so colours, flags or unread keys from
        // one script cannot affect the next.
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + (whole_lines ? " (whole line)" : "");
            platform::TestTerminal t;
            t.line_mode = whole_lines;
            platform::TestPrinter p;
            Game game{t, p};
            game.console.at_prompt = c.at_prompt;
            game.files.echo_upper = c.echo_upper;
            t.type(c.keys);
            EXPECT_EQ(read_command_line(game, platform::InputKind::Command).str(), c.line) << name;
            if (c.echo) {
                EXPECT_EQ(t.take_text(), *c.echo) << name;
            }
            // Shows that the script was used up exactly. "-" finishes the line without Enter,
            // while the Enter after "?" is taken by the pause of the help.
            EXPECT_EQ(t.keys_left(), 0u) << name;
            EXPECT_FALSE(game.console.input_ended) << name;
            EXPECT_EQ(t.cursor_shape, CursorHidden) << name;
        }
    }
}

TEST_F(LineEditorTest, AWholeLineKeepsItsRestForTheKeyHelpOnlyAndDropsItAfterACommandKey) {
    terminal.line_mode = true;
    g.console.at_prompt = true;
    // The rest of the line after "?" answers the help's pause; after "-" it
    // is dropped with the key; after Escape and Enter the line goes on.
    terminal.type("x?y\rlook\r-west\rsouth\r\x1b\rnorth\r");
    // In "x?y", the "?" replaces the typed x with LOOK and the y goes to the pause. The next LOOK
    // is the one typed out in full.
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "LOOK");
    EXPECT_NE(terminal.take_text().find(std::string(PauseText) + "y\n"), std::string::npos);
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "LOOK");
    // "-" alone gives UP. Had "west" been kept, it would have come back here in place of SOUTH.
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "UP");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "SOUTH");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "NORTH");
    EXPECT_EQ(terminal.keys_left(), 0U);
    EXPECT_EQ(terminal.inputs_wanted.size(), 6U);  // five lines and the pause
}

// Typing is drawn in colour 14, and the editor must put the text colour 3 back before it returns,
// or later game text would appear in the input colour.
TEST_F(LineEditorTest, TypingIsInTheInputColoursAndInTheTranscript) {
    g.console.input_color = 14;
    g.console.text_color = 3;
    g.console.scripting = true;
    terminal.type("ab\bc\r");
    read_command_line(g, platform::InputKind::Command);
    EXPECT_EQ(terminal.cell(1, 1).fg, 14);
    EXPECT_EQ(terminal.foreground, 3);
    // The transcript keeps the erasure as sent, backspace, space, backspace, then the Enter, then
    // the space and CR LF of a blank line.
    EXPECT_EQ(printer.printed, "AB\b \bC\r \r\n");
}

// A line cut off by the end of the input is dropped, not returned: "get la" gives an empty line.
// The flag then makes the yes/no question answer '\0'. It is reset by hand for the second half,
// where the input ends right after Escape, while the editor may still expect a scan code.
TEST_F(LineEditorTest, EndOfInputEndsTheLineAndEveryLaterPrompt) {
    terminal.type("get la");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "");
    EXPECT_TRUE(g.console.input_ended);
    EXPECT_EQ(ask_yes_no(g), '\0');
    g.console.at_prompt = true;
    terminal.type("\x1b");
    g.console.input_ended = false;
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "");
    EXPECT_TRUE(g.console.input_ended);
}

// The answer is the first letter of the edited line, upper-cased, and '\0' for an empty line.
// Other words are not refused: "maybe" gives M, and "?" gives L because the editor turns it into
// LOOK.
TEST_F(LineEditorTest, AskYesNo) {
    const std::vector<std::pair<std::string, char>> cases = {
        {"yes\r", 'Y'}, {"no\r", 'N'}, {"\r", '\0'}, {"maybe\r", 'M'}, {"?\r", 'L'}};
    for (const auto& [keys, answer] : cases) {
        terminal.type(keys);
        EXPECT_EQ(ask_yes_no(g), answer) << keys;
    }
    // The prompt is 25 characters and YES is 3, hence 28. The first case ran first, so its text
    // opens the output.
    EXPECT_EQ(terminal.output().substr(0, 28), "Please answer Yes or No: YES");
}

// Turns screen bytes into the encoding of the stored capture. Line feeds are kept as they are so
// that the rows still match.
std::string to_utf8(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\n') {
            text.push_back(c);
        } else {
            // Where char is signed, box-drawing bytes such as 0xDA are negative; the cast restores
            // the value from 0 to 255.
            platform::append_cp437_utf8(text, static_cast<uint8_t>(c));
        }
    }
    return text;
}

// Binary mode keeps line ends untouched. A file that cannot be opened gives an empty string, not
// an error, so the caller has to check for that.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LineEditorTest, KeyExplanationScreenMatchesTheGoldenCapture) {
    g.console.scripting = true;
    g.console.at_prompt = true;
    terminal.type("?\r");
    EXPECT_EQ(read_command_line(g, platform::InputKind::Command), "LOOK");
    std::string golden = read_file(TALVO_SOURCE_DIR "/tests/console/golden/explain_keys.txt");
    // Stops here if the capture could not be read, which is clearer than a mismatch against an
    // empty text.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(to_utf8(terminal.take_text()), golden);
    EXPECT_EQ(g.console.key_help_shown, 1);  // the room display shows the room as newly entered
    // On the screen the boxes are code page 437 cells; the transcript has them too.
    bool box_on_screen = false;
    // Rows count from 1. The six bytes compared are four spaces and the first two of a box's top
    // edge.
    for (int row = 1; row <= platform::ScreenRows; ++row) {
        box_on_screen = box_on_screen || terminal.row_text(row).substr(0, 6) == "    \xDA\xC4";
    }
    EXPECT_TRUE(box_on_screen);
    EXPECT_NE(printer.printed.find("\xC3\xC4\xC4"), std::string::npos);
}

}  // namespace
}  // namespace talvo::testing
