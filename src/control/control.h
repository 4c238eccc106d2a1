// Game control: the command line, start-up, the prompt loop, the title
// screen, the instructions and the order form, and the end of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace talvo {

// Title screen, instructions, order form.
void show_title(Game& g);
void offer_instructions(Game& g);
void print_order_form(Game& g);
void centre_line(Game& g, std::string_view text);

// The end of a life: resurrection (the score and the final report are in
// score/score.h).
void resurrect(Game& g);

// Takes the next command of the typed line: command_text becomes the text
// before the first " AND " or " THEN " (the whole line when it has neither)
// and input_line what follows the separator; more_commands and
// line_was_split say whether the line was cut.
void cut_next_command(ControlState& c);
// The same with the place of the first separator already found (npos for
// none).
void cut_next_command(ControlState& c, std::size_t cut);

// The port's own commands: a typed line that begins with a backslash.
[[nodiscard]] bool is_port_command(std::string_view line);
// \UNDO, \REDO, \HELP (in any case); any other such line gets a notice.
void run_port_command(Game& g, std::string_view line);
// The saved fields before a typed line is played, and after it: when the
// line changed them, \UNDO can take it back (up to UndoDepth lines), and
// what was undone can no longer be redone. The image before a line is the
// one the last line left (ControlState::image_now), taken whole only
// before the first; after a line only the world's own fields and the
// records it reached for writing (World::written) are read again, a line
// that changes nothing keeps nothing, and one that does keeps only the
// words it changed.
void begin_turn(Game& g);
void remember_turn(Game& g, std::string_view command);

// The game as a front end keeps it (Terminal::turn_kept, --resume): the
// saved-game text of the saved fields now, ended by the end-of-file mark,
// so that it reads as NAME.$AV; then, oldest first, the newest undo steps
// that fit in KeptUndoBytes, each an end-of-file mark, the command line and
// the step's differences (world/save_image.h) as hexadecimal "word:bits"
// pairs. 512 KiB keeps all 100 steps of any game but one whose turns each
// change thousands of words, and keeps a turn's write of the state small.
inline constexpr std::size_t KeptUndoBytes = 512 * 1024;
[[nodiscard]] std::string kept_game_text(const Game& g);
// The same text in `text`, in place of what it held (its storage kept).
void kept_game_text(const Game& g, std::string& text);
// Reads such a text back from the file, checked against this game as
// RESTORE checks a save; nothing, with the reason in `refusal`, when its
// saved game cannot be used. Each undo step is checked too, by the saved
// game it leads back to: one that cannot be read back, or leads to a game
// RESTORE would refuse, is left out with every older one.
[[nodiscard]] std::optional<KeptGame> read_kept_game(const Game& g, const std::filesystem::path& file,
                                                     std::string& refusal);

// Plays a loaded game (read_arguments, the verb and token tables and
// load_game done): the rest of start-up from the title on, the prompt loop
// and the end with the final report. Returns the exit status, 0.
int play_game(Game& g);

// play_game in its parts, for tools that drive a game a prompt at a time:
// the start-up up to the first prompt; whether the game is over (QUIT, a
// death without resurrection, a win, an end, the end of the input); one
// prompt with the line it reads and all that line does; the final report
// and the end.
void start_game(Game& g);
[[nodiscard]] bool game_is_over(const Game& g);
void play_prompt(Game& g);
void finish_game(Game& g);

}  // namespace talvo
