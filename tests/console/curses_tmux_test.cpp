// The full-screen front end in a real terminal: the console driver runs in
// a detached tmux session of 80x25; keys go in with send-keys and the screen
// comes back with capture-pane.
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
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
    TmuxSession() : socket_("talvo-test-" + std::to_string(getpid())) {
        config_ = std::filesystem::temp_directory_path() / (socket_ + ".conf");
        std::ofstream(config_) << "set -g status off\nset -g remain-on-exit on\nset -g default-terminal screen-256color\n";
    }
    ~TmuxSession() {
        run(tmux() + " kill-server 2>/dev/null");
        std::filesystem::remove(config_);
    }
    [[nodiscard]] std::string tmux() const { return "tmux -u -L " + socket_ + " -f " + config_.string(); }

    void start(const std::string& program) {
        run(tmux() + " new-session -d -x 80 -y 25 -s game 'env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + program + "'");
    }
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

TEST(CursesFrontEnd, StatusLineEditorAndKeyHelpInARealTerminal) {
#ifndef TALVO_CONSOLE_DRIVER
    GTEST_SKIP() << "the console driver was not built";
#else
    if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux;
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
    EXPECT_TRUE(tmux.wait_for("Bye.")) << tmux.screen_text();
    EXPECT_TRUE(tmux.wait_for("Pane is dead")) << tmux.screen_text();
    EXPECT_NE(tmux.screen_text().find("[LOOK]"), std::string::npos);
#endif
}

}  // namespace
