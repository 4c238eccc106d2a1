// Text files of the game's directory (title, instructions, order form), read
// as lines with DOS or Unix line ends. Files are found with find_file
// (platform/files.h), whatever the case of their names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace talvo::platform {

// The lines of a text file without their line ends; a Ctrl-Z ends the text,
// as it does in DOS text files. Nothing when the file cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path);

// A text file of a game's folder read within a bound (read_game_file,
// files.h): at most max_lines lines, each cut to max_length characters, and
// no more than max_bytes of the file.
struct TextLimits {
    std::size_t max_lines;
    std::size_t max_length;
    std::size_t max_bytes;
};
struct BoundedText {
    std::vector<std::string> lines;
    bool cut = false;  // the file went on past the bound; what follows is left out
};
// Nothing when the file cannot be read (missing, a link, not a regular file).
[[nodiscard]] std::optional<BoundedText> read_game_text(const std::filesystem::path& path, const TextLimits& limits);

}  // namespace talvo::platform
