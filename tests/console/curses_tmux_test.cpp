// The full-screen front end in a real terminal: the console driver, and
// talvo itself on the demo game, run in a detached tmux session of 80x25;
// keys go in with send-keys and the screen comes back with capture-pane.
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

class TmuxSession {
public:
    explicit TmuxSession(const std::string& name) : socket_("talvo-" + name + "-" + std::to_string(getpid())) {
        config_ = std::filesystem::temp_directory_path() / (socket_ + ".conf");
        std::ofstream(config_) << "set -g status off\nset -g remain-on-exit on\nset -g default-terminal screen-256color\n";
    }
    ~TmuxSession() {
        run(tmux() + " kill-server 2>/dev/null");
        std::filesystem::remove(config_);
    }
    [[nodiscard]] std::string tmux() const { return "tmux -u -L " + socket_ + " -f " + config_.string(); }

    void start(const std::string& program, const std::string& environment = "", int columns = 80, int rows = 25) {
        run(tmux() + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
            " -s game 'env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + environment + " " + program + "'");
    }
    void resize(int columns, int rows) {
        run(tmux() + " resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }
    // "1" while the terminal shows its cursor.
    std::string cursor_shown() { return run(tmux() + " display -p -t game '#{cursor_flag}'"); }
    // "1" while the program has the terminal in its full-screen mode.
    std::string alternate_screen() { return run(tmux() + " display -p -t game '#{alternate_on}'"); }
    std::string pane_pid() { return run(tmux() + " display -p -t game '#{pane_pid}'"); }
    // The screen with its colours and attributes as escape sequences.
    std::string screen_with_attributes() { return run(tmux() + " capture-pane -p -e -t game"); }
    void keys(const std::string& keys) { run(tmux() + " send-keys -t game " + keys); }
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        std::string text = run(tmux() + " capture-pane -p -t game");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            rows.push_back(text.substr(start, end - start));
        }
        return rows;
    }
    // Waits (up to ten seconds) until the program in the pane has ended.
    bool wait_for_exit() {
        for (int i = 0; i < 200; ++i) {
            if (run(tmux() + " list-panes -t game -F '#{pane_dead}'") == "1\n") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Waits (up to ten seconds) until the terminal shows its cursor.
    bool wait_for_cursor() {
        for (int i = 0; i < 200; ++i) {
            if (cursor_shown() == "1\n") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string screen_text() {
        std::string all;
        for (const auto& row : screen()) all += row + "\n";
        return all;
    }
    // Waits (up to ten seconds) until the screen shows the text.
    bool wait_for(const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (screen_text().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    std::string socket_;
    std::filesystem::path config_;
};

// The installed demo game, started in the pane on a screen of that size;
// true once its title waits for RETURN.
::testing::AssertionResult start_demo(TmuxSession& tmux, int columns = 80, int rows = 25) {
    const char* bin = std::getenv("TALVO_BIN");
    if (bin == nullptr) return ::testing::AssertionFailure() << "TALVO_BIN is not set";
    tmux.start(std::string(bin) + "/talvo --no-wait --seed 1 " TALVO_BINARY_DIR "/games/demo/DEMO", "", columns, rows);
    if (!tmux.wait_for("-- Hit <RETURN> to continue --")) return ::testing::AssertionFailure() << tmux.screen_text();
    return ::testing::AssertionSuccess();
}

// From the title past the offer of the instructions (declined) to the first
// "What Now?".
::testing::AssertionResult go_to_first_prompt(TmuxSession& tmux) {
    tmux.keys("Enter");
    if (!tmux.wait_for("Would you like to read the instructions ?")) {
        return ::testing::AssertionFailure() << tmux.screen_text();
    }
    tmux.keys("n Enter");
    if (!tmux.wait_for("What Now?")) return ::testing::AssertionFailure() << tmux.screen_text();
    return ::testing::AssertionSuccess();
}

TEST(CursesFrontEnd, StatusLineEditorAndKeyHelpInARealTerminal) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("editor");
    tmux.start(TALVO_CONSOLE_DRIVER);
    ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();

    auto rows = tmux.screen();
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 12), " Driver Hall");
    EXPECT_EQ(rows[0].find("SCORE: 0"), 50u) << rows[0];
    EXPECT_EQ(rows[0].find("MOVE: 0"), 65u) << rows[0];
    EXPECT_EQ(rows[1], "Boxes: \u250C\u2500\u2510 \u2514\u2500\u2518 and a glyph \u2190.");

    tmux.keys("F7");
    ASSERT_TRUE(tmux.wait_for("[INVENTORY]")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("What Now? INVENTORY\n"), std::string::npos);
    ASSERT_TRUE(tmux.wait_for("MOVE: 1"));
    EXPECT_EQ(tmux.screen()[0].find("SCORE: 10"), 50u);

    tmux.keys("Up");
    ASSERT_TRUE(tmux.wait_for("[NORTH]")) << tmux.screen_text();

    tmux.keys("F1 l a m p Enter");
    ASSERT_TRUE(tmux.wait_for("[GET LAMP]")) << tmux.screen_text();

    tmux.keys("'?'");
    ASSERT_TRUE(tmux.wait_for("-- Hit <RETURN> to continue --")) << tmux.screen_text();
    std::string help = tmux.screen_text();
    EXPECT_NE(help.find("        FUNCTION KEYS                        CURSOR KEYS"), std::string::npos) << help;
    EXPECT_NE(help.find("    \u250C\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u252C"), std::string::npos);
    EXPECT_NE(help.find("\u2502INVENTORY\u2502  LOOK   \u2502     \u2502  ENTER  \u2502  EXIT   \u2502"), std::string::npos);
    EXPECT_NE(tmux.screen()[0].find("Driver Hall"), std::string::npos);  // the status line stays
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.wait_for("[LOOK]")) << tmux.screen_text();

    // At the end the terminal is restored and the last screen is left on it.
    tmux.keys("q u i t Enter");
    ASSERT_TRUE(tmux.wait_for_exit()) << tmux.screen_text();
    std::string last = tmux.screen_text();
    EXPECT_NE(last.find("[LOOK]\n\nWhat Now? QUIT\nBye.\n"), std::string::npos) << last;
#endif
}

// True when the text has an SGR sequence that sets a foreground or
// background colour (30-37, 40-47, 90-97, 100-107, 38 and 48).
[[maybe_unused]] bool sets_a_colour(const std::string& text) {
    for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
        std::size_t end = text.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || text[end] != 'm') continue;
        std::string codes = text.substr(at + 2, end - at - 2) + ";";
        for (std::size_t start = 0, semi; (semi = codes.find(';', start)) != std::string::npos; start = semi + 1) {
            if (semi == start) continue;
            int code = std::stoi(codes.substr(start, semi - start));
            if ((code >= 30 && code <= 38) || (code >= 40 && code <= 48) || (code >= 90 && code <= 97) ||
                (code >= 100 && code <= 107)) {
                return true;
            }
        }
    }
    return false;
}

bool have_tmux() { return !run("command -v tmux").empty(); }

TEST(CursesFrontEnd, NoColorGivesTheMonochromeDisplay) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("mono");
    tmux.start(TALVO_CONSOLE_DRIVER, "NO_COLOR=1");
    ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
    std::string screen = tmux.screen_with_attributes();
    std::string status = screen.substr(0, screen.find('\n'));
    // The status line is black on light gray: reverse video, and no colour anywhere.
    EXPECT_NE(status.find("\x1b[7m"), std::string::npos) << status;
    EXPECT_FALSE(sets_a_colour(screen)) << screen;
#endif
}

TEST(CursesFrontEnd, ATooSmallTerminalSaysWhatIsNeededUntilItGrows) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("small");
    tmux.start(TALVO_CONSOLE_DRIVER, "", 70, 20);
    ASSERT_TRUE(tmux.wait_for("needs a terminal of 80 columns and 24 rows")) << tmux.screen_text();
    EXPECT_TRUE(tmux.wait_for("This one has 70 columns and 20 rows")) << tmux.screen_text();
    EXPECT_TRUE(tmux.wait_for("talvo --plain")) << tmux.screen_text();
    tmux.keys("x y Enter");  // not seen, so not taken
    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
    EXPECT_EQ(tmux.screen()[0].find(" Driver Hall"), 0u);
    tmux.keys("F8");
    ASSERT_TRUE(tmux.wait_for("[LOOK]")) << tmux.screen_text();
    EXPECT_EQ(tmux.screen_text().find("[XY]"), std::string::npos);
    tmux.resize(40, 10);
    EXPECT_TRUE(tmux.wait_for("This one has 40 columns and 10 rows")) << tmux.screen_text();
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for("[LOOK]")) << tmux.screen_text();
#endif
}

TEST(CursesFrontEnd, TheTerminalIsRestoredAfterCtrlCAndAfterSigterm) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    {
        // Ctrl-C ends the input: the program ends as after QUIT.
        TmuxSession tmux("ctrl-c");
        tmux.start(TALVO_CONSOLE_DRIVER);
        ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
        EXPECT_EQ(tmux.alternate_screen(), "1\n");
        tmux.keys("g e C-c");
        ASSERT_TRUE(tmux.wait_for_exit()) << tmux.screen_text();
        EXPECT_EQ(tmux.alternate_screen(), "0\n");
        EXPECT_NE(tmux.screen_text().find("What Now? GE\nBye."), std::string::npos) << tmux.screen_text();
    }
    {
        TmuxSession tmux("sigterm");
        tmux.start(TALVO_CONSOLE_DRIVER);
        ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
        std::string pid = tmux.pane_pid();
        ASSERT_FALSE(pid.empty());
        run("kill -TERM " + pid);
        ASSERT_TRUE(tmux.wait_for_exit()) << tmux.screen_text();
        EXPECT_EQ(tmux.alternate_screen(), "0\n");
    }
#endif
}

// One byte that is not UTF-8 (a Latin-1 e acute, an Alt+letter) costs at
// most itself: the keys after it arrive, and Ctrl-C still ends the game.
TEST(CursesFrontEnd, AByteThatIsNotUtf8LosesNoKeysAfterIt) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("latin1");
    tmux.start(TALVO_CONSOLE_DRIVER);
    ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
    tmux.keys("-H e9");
    tmux.keys("n o r t h Enter");
    ASSERT_TRUE(tmux.wait_for("NORTH]")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("[\u0398NORTH]"), std::string::npos) << tmux.screen_text();
    tmux.keys("-H c3");
    tmux.keys("C-c");
    ASSERT_TRUE(tmux.wait_for_exit()) << tmux.screen_text();
#endif
}

// Under tmux's own TERM (and GNU screen's) the very visible cursor shape
// alone does not show a hidden cursor again.
TEST(CursesFrontEnd, TheCursorShowsAtThePromptUnderTmuxsTerm) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"screen-256color", "tmux-256color", "screen"}) {
        TmuxSession tmux(std::string("cursor-") + term);
        tmux.start(TALVO_CONSOLE_DRIVER, std::string("TERM=") + term);
        ASSERT_TRUE(tmux.wait_for("What Now?")) << tmux.screen_text();
        EXPECT_TRUE(tmux.wait_for_cursor()) << term;
        tmux.keys("F8");  // a whole line typed and shown, then the prompt again
        ASSERT_TRUE(tmux.wait_for("[LOOK]\n\nWhat Now?")) << tmux.screen_text();
        EXPECT_TRUE(tmux.wait_for_cursor()) << term;
    }
#endif
}

TEST(CursesFrontEnd, TalvoPlaysTheDemoGameOnTheFullScreen) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "built without curses";
#endif
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("talvo");
    ASSERT_TRUE(start_demo(tmux));
    EXPECT_NE(tmux.screen_text().find("THE GREAT SOUP SPOON OF SNORBURY"), std::string::npos);
    ASSERT_TRUE(go_to_first_prompt(tmux));
    auto rows = tmux.screen();
    EXPECT_EQ(rows[0].find(" Village Green"), 0u) << rows[0];
    EXPECT_EQ(rows[0].find("SCORE:"), 50u) << rows[0];
    EXPECT_EQ(rows[0].find("MOVE: 0"), 65u) << rows[0];

    tmux.keys("F7");
    ASSERT_TRUE(tmux.wait_for("MOVE: 1")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("What Now? INVENTORY\n"), std::string::npos) << tmux.screen_text();

    tmux.keys("'?'");
    ASSERT_TRUE(tmux.wait_for("FUNCTION KEYS")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("\u2502INVENTORY\u2502  LOOK   \u2502"), std::string::npos);
    tmux.keys("Enter");

    tmux.keys("Up");
    ASSERT_TRUE(tmux.wait_for("What Now? NORTH\n")) << tmux.screen_text();

    // QUIT, confirmed: the final report stays on the restored terminal.
    tmux.keys("q Enter");
    ASSERT_TRUE(tmux.wait_for("Are you sure you want to quit now?")) << tmux.screen_text();
    tmux.keys("y Enter");
    ASSERT_TRUE(tmux.wait_for_exit()) << tmux.screen_text();
    EXPECT_EQ(tmux.alternate_screen(), "0\n");
    EXPECT_NE(tmux.screen_text().find("Your score is"), std::string::npos) << tmux.screen_text();
}

// Ctrl-P and Ctrl-N bring commands back at the prompt; \review pages back
// through the text the alternate screen hides, and Esc puts it back.
TEST(CursesFrontEnd, CommandRecallAndReviewOnTheFullScreen) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "built without curses";
#endif
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("recall");
    ASSERT_TRUE(start_demo(tmux));
    ASSERT_TRUE(go_to_first_prompt(tmux));
    tmux.keys("l o o k Enter");
    ASSERT_TRUE(tmux.wait_for("MOVE: 1")) << tmux.screen_text();
    tmux.keys("i Enter");
    ASSERT_TRUE(tmux.wait_for("MOVE: 2")) << tmux.screen_text();
    tmux.keys("C-p");
    ASSERT_TRUE(tmux.wait_for("What Now? I\n")) << tmux.screen_text();
    tmux.keys("C-p");
    ASSERT_TRUE(tmux.wait_for("What Now? LOOK\n")) << tmux.screen_text();
    tmux.keys("C-n C-n");
    ASSERT_TRUE(tmux.wait_for("What Now?\n")) << tmux.screen_text();  // back to the empty line
    tmux.keys("C-p C-p Enter");
    ASSERT_TRUE(tmux.wait_for("MOVE: 3")) << tmux.screen_text();

    tmux.keys("-l '\\review'");
    ASSERT_TRUE(tmux.wait_for("What Now? \\REVIEW\n")) << tmux.screen_text();
    const std::vector<std::string> before = tmux.screen();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.wait_for("-- Review: lines ")) << tmux.screen_text();
    tmux.keys("Home");
    ASSERT_TRUE(tmux.wait_for("-- Review: lines 1-23 of ")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("THE GREAT SOUP SPOON OF SNORBURY"), std::string::npos) << tmux.screen_text();
    tmux.keys("PgDn");
    ASSERT_TRUE(tmux.wait_for("-- Review: lines 24-46 of ")) << tmux.screen_text();
    tmux.keys("Escape");
    ASSERT_TRUE(tmux.wait_for("What Now? \\REVIEW\n\nWhat Now?")) << tmux.screen_text();
    // The window as it was, moved up by the new prompt's two rows; no turn taken.
    const std::vector<std::string> after = tmux.screen();
    ASSERT_GE(before.size(), 25U);
    ASSERT_GE(after.size(), 25U);
    EXPECT_EQ(after[0], before[0]);
    for (std::size_t row = 1; row + 2 < 25; ++row) EXPECT_EQ(after[row], before[row + 2]) << row;
}

// The most common terminal, 80x24: the game plays with a text window one
// row shorter, and Ctrl-Z and Ctrl-Y undo and redo.
TEST(CursesFrontEnd, TalvoPlaysOnAnEightyByTwentyFourTerminal) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "built without curses";
#endif
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux("small-talvo");
    ASSERT_TRUE(start_demo(tmux, 80, 24));
    ASSERT_TRUE(go_to_first_prompt(tmux));
    auto rows = tmux.screen();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0].find(" Village Green"), 0u) << rows[0];
    EXPECT_EQ(rows[0].find("MOVE: 0"), 65u) << rows[0];

    tmux.keys("Up");
    ASSERT_TRUE(tmux.wait_for("MOVE: 1")) << tmux.screen_text();
    tmux.keys("C-z");
    ASSERT_TRUE(tmux.wait_for("Undone: \"NORTH\"")) << tmux.screen_text();
    ASSERT_TRUE(tmux.wait_for("MOVE: 0")) << tmux.screen_text();
    tmux.keys("C-y");
    ASSERT_TRUE(tmux.wait_for("Redone: \"NORTH\"")) << tmux.screen_text();
    ASSERT_TRUE(tmux.wait_for("MOVE: 1")) << tmux.screen_text();
    // The prompt is on the last row, not below the terminal.
    rows = tmux.screen();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[23].rfind("What Now?", 0), 0u) << tmux.screen_text();
}

}  // namespace
