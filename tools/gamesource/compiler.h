// The game compiler: a game source in TOML (docs/game-source.md) becomes the
// world it describes, the lines of its description file and its title and
// instructions texts, ready to be written as game files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "world/game_writer.h"
#include "world/world.h"

namespace talvo {

struct CompiledGame {
    World world;                     // records, parameters, index, synonyms, description ranges
    std::vector<LineStr> descr_lines;  // NAME.D$$, record 0 first
    std::optional<std::vector<std::string>> title;         // NAME.TTL lines
    std::optional<std::vector<std::string>> instructions;  // NAME.INS lines
};

struct CompileError {
    std::string file;
    int line = 0;  // 0 when the fault has no line
    std::string message;
    // "castle.toml:12: noun "lamp": location: no room or noun or creature has the id "hal"".
    [[nodiscard]] std::string text() const;
};

// Compiles a source text; `file_name` is the name errors give.
[[nodiscard]] std::variant<CompiledGame, CompileError> compile_source(std::string_view source,
                                                                      std::string_view file_name);

// The bytes of every game file of a compiled game.
[[nodiscard]] GameFileSet game_files(const CompiledGame& game);

// The longest game name whose files the player can open: it keeps the
// game's name in 22 characters.
inline constexpr std::size_t MaxGameNameLength = 22;

// Compiles the file at `source_path` and writes NAME.DA1 .. NAME.D$$ (and
// NAME.TTL, NAME.INS) into `directory`. The error text, or nullopt.
[[nodiscard]] std::optional<std::string> compile_file(const std::string& source_path, const std::string& directory,
                                                      const std::string& game_name);

}  // namespace talvo
