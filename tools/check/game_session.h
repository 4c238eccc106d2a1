// A game loaded in memory and played on a scripted line-mode terminal, as
// the plain front end plays it (`talvo --plain --no-wait --seed N`): the
// walkthrough tests and the explorer both drive one.
//
// The game is a compiled game (its path without extension, as for talvo) or
// a source NAME.toml, compiled first into a scratch folder. Saves and the
// printer's file go to that scratch folder too, never beside the game.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/printer.h"
#include "platform/terminal.h"

namespace talvo::check {

// One request for input: where the text stood when the game asked, what it
// asked for, and the status line then (room, score and moves).
struct InputRequest {
    std::size_t at = 0;
    platform::InputKind kind = platform::InputKind::Command;
    std::string status;
};

// Keys come from queued lines; what is written is kept (or dropped, for the
// explorer); each request for input is recorded. When a request finds no
// line queued the input is over: `dry` says so, and the game ends as at the
// end of a plain run's input.
class ScriptedTerminal final : public platform::Terminal {
public:
    void give_line(std::string_view line);
    void clear_lines() { keys_.clear(); }
    [[nodiscard]] bool has_lines() const { return !keys_.empty(); }

    bool keep_text = true;
    std::string text;  // code page 437; CR and bells removed, backspaces applied
    std::vector<InputRequest> requests;
    bool dry = false;  // a request found no line queued
    platform::InputKind dry_kind = platform::InputKind::Command;
    // Set by the session: the game whose status line the requests record.
    const Game* game = nullptr;
    // When set, a request that finds no line queued gets this line instead.
    std::function<std::string(platform::InputKind)> fallback;

    void set_window(int, int, int, int) override {}
    void goto_xy(int, int) override {}
    [[nodiscard]] int where_x() const override { return 1; }
    [[nodiscard]] int where_y() const override { return 1; }
    void clear_window() override {}
    void clear_to_end_of_line() override {}
    void set_colors(int, int) override {}
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return !keys_.empty(); }
    int read_key() override;
    void delay_ms(int) override {}
    void tone(int) override {}
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return platform::MonochromeMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }
    void input_wanted(platform::InputKind kind) override;

private:
    std::deque<int> keys_;
};

class NullPrinter final : public platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return platform::PrinterReady; }
};

class GameSession {
public:
    // Loads the game; nullptr with the fault in `error` when it cannot.
    [[nodiscard]] static std::unique_ptr<GameSession> open(const std::string& path, uint64_t seed, std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] Game& game() { return *game_; }
    [[nodiscard]] ScriptedTerminal& terminal() { return terminal_; }

private:
    GameSession() = default;
    std::filesystem::path scratch_;
    ScriptedTerminal terminal_;
    NullPrinter printer_;
    std::unique_ptr<Game> game_;
};

// Game text (code page 437) as UTF-8.
[[nodiscard]] std::string utf8_of(std::string_view text);

}  // namespace talvo::check
