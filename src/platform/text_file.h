// Files of the game's directory found whatever the case of their names
// (castle.da1, CASTLE.DA1), and text files (title, instructions, order
// form) read as lines with DOS or Unix line ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::platform {

// The file called `name` in `directory` ("" is the current directory),
// matched exactly first and then ignoring the case of the letters A-Z; of
// several spellings the first in byte order.
[[nodiscard]] std::optional<std::filesystem::path> find_file(const std::filesystem::path& directory,
                                                             std::string_view name);

// The lines of a text file without their line ends; a Ctrl-Z ends the text,
// as it does in DOS text files. Nothing when the file cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path);

}  // namespace talvo::platform
