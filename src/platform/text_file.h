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

}  // namespace talvo::platform
