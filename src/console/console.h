// The console: status line, colour sets, cursor shapes, the pause, the
// transcript switch, the line editor and yes/no questions, COLORS. All game
// text itself goes through g.out (GameOut).
#pragma once

#include <cstdint>
#include <string_view>

#include "world/bounded_string.h"
#include "world/game.h"

namespace talvo {

inline constexpr uint16_t CursorHidden = 0x2000;
inline constexpr uint16_t CursorInput = 0x000D;

void use_text_colors(Game& g);
void use_input_colors(Game& g);
void use_status_colors(Game& g);
void set_cursor_shape(Game& g, uint16_t shape);
void restore_cursor(Game& g);
void clear_screen(Game& g);        // the whole text window below the status line

void draw_status_line(Game& g, int16_t score);
void wait_for_return(Game& g);

// SCRIPT and UNSCRIPT.
void start_transcript(Game& g);
void stop_transcript(Game& g);

// One edited line in upper case. At the end of input it returns an empty
// line and sets g.console.input_ended.
LineStr read_command_line(Game& g);
void explain_keys(Game& g);
char ask_yes_no(Game& g);

// The COLORS command.
void set_colors(Game& g, const LineStr& text);
[[nodiscard]] int color_number(std::string_view word);

}  // namespace talvo
