// The game compiler: a game source in TOML (docs/game-source.md) becomes the
// world it describes, the lines of its description file and its title and
// instructions texts, ready to be written as game files. Every fault that
// can be found in one run is reported (up to a limit), each with its line;
// warnings name what compiles but is likely a mistake. Nothing is printed:
// the faults are returned.
#pragma once

#include <cstddef>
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

// An error or a warning and where it is.
struct CompileError {
    std::string file;
    int line = 0;  // 0 when the fault has no line
    std::string message;
    bool warning = false;
    // "castle.toml:12: noun "lamp": location: no room or noun or creature has the id "hal"";
    // a warning: "castle.toml:30: warning: room "attic": no exit or command leads here".
    [[nodiscard]] std::string text() const;
};

struct CompileOptions {
    std::size_t error_limit = 20;  // the run stops at this many errors
    bool warnings_are_errors = false;
};

struct CompileReport {
    std::optional<CompiledGame> game;  // when there are no errors
    std::vector<CompileError> errors;  // by line; the last one says so when the limit stopped the run
    std::vector<CompileError> warnings;  // by line
    [[nodiscard]] bool ok() const { return errors.empty() && game.has_value(); }
};

// Compiles a source text; `file_name` is the name the faults give. With
// warnings_are_errors, warnings count as errors and no game is made.
[[nodiscard]] CompileReport compile_game(std::string_view source, std::string_view file_name,
                                         const CompileOptions& options = {});

// The compiled game, or the first error.
[[nodiscard]] std::variant<CompiledGame, CompileError> compile_source(std::string_view source,
                                                                      std::string_view file_name);

// The bytes of every game file of a compiled game.
[[nodiscard]] GameFileSet game_files(const CompiledGame& game);

// The longest game name whose files the player can open: it keeps the
// game's name in 22 characters.
inline constexpr std::size_t MaxGameNameLength = 22;

// Compiles a source text and writes NAME.DA1 .. NAME.D$$ (and NAME.TTL,
// NAME.INS) into `directory` when it has no errors. A fault in writing is
// one more error (without a line).
[[nodiscard]] CompileReport compile_to_directory(std::string_view source, std::string_view file_name,
                                                 const std::string& directory, const std::string& game_name,
                                                 const CompileOptions& options = {});

// The same for the source file at `source_path`.
[[nodiscard]] CompileReport compile_file(const std::string& source_path, const std::string& directory,
                                         const std::string& game_name, const CompileOptions& options = {});

}  // namespace talvo
