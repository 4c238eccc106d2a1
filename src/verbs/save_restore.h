// SAVE and RESTORE with the disk they use made explicit, so that tests can
// make any step of writing fail. save_game(Game&) in verbs.h uses the
// system's disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/save_files.h"
#include "world/saved_game.h"

namespace talvo {

void save_game(Game& g, const platform::SaveDisk& disk);

// Reads the saved game in the file and, when it is sound and of this game,
// puts the world in its state (restore_count counted); otherwise says why
// and changes nothing. The caller shows the room.
bool restore_file(Game& g, const std::filesystem::path& file);
// The saved game in the text (of the file named file_name) when it is sound
// and of this game; otherwise nothing, with RESTORE's reason (without
// " - can't restore") in `refusal`.
[[nodiscard]] std::optional<SavedGame> check_save(const Game& g, std::string_view text, const std::string& file_name,
                                                  std::string& refusal);
// The same for the saved game in the file.
[[nodiscard]] std::optional<SavedGame> read_save(const Game& g, const std::filesystem::path& file,
                                                 std::string& refusal);
// The same for the saved game of that name (as RESTORE takes it) in the
// folders RESTORE reads: --restore NAME at start-up.
bool restore_named(Game& g, std::string_view name);

// A character that a DOS file name could hold, the "." aside: printable
// ASCII but for blanks and " * + , . / : ; < = > ? [ \ ] |.
[[nodiscard]] bool is_dos_name_char(char c);

// The file name that SAVE makes of the typed answer: the part before the
// first ".", at most 8 characters, and ".$AV". Empty when that part is empty
// or holds a character that a DOS file name never held (control characters,
// blanks, separators, " * + , / : ; < = > ? [ \ ] | and bytes above 126).
[[nodiscard]] std::string save_file_name(std::string_view answer);

// The file name that RESTORE looks for: the answer with ".$AV" appended
// unless it ends so already. Empty for an answer holding a character that
// no DOS file name held; the name is then only looked for among the files of
// the game's directory, so it can never lead out of it.
[[nodiscard]] std::string restore_file_name(std::string_view answer);

}  // namespace talvo
