// Loading a compiled game: NAME.DA1 (parameters, questions, meta-command
// index, verb synonyms, description index), the records of NAME.DA2 ..
// NAME.DA5, and NAME.D$$ kept open as the world's description file.
//
// Every file is checked as it is read. A damaged game (a missing file, a
// file shorter than NAME.DA1 announces, an unreadable number, a maximum
// beyond the tables, more than 400 meta-commands, a text past the end of
// NAME.D$$) gives a LoadError naming the file and the fault; nothing is read
// past a record or a table. Loading prints nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "world/game_files.h"
#include "world/world.h"

namespace talvo {

struct LoadError {
    std::string file;   // the file as it was looked for or found: "CASTLE.DA3"
    std::string fault;  // what is wrong with it, one sentence without a full stop
    // "CASTLE.DA3: ...": the one line to show.
    [[nodiscard]] std::string message() const { return file + ": " + fault; }
};

// Loads the game named by files (directory and game name) into world.
// Needs the verb table and the token parameters set up first (their
// synonym lines are replaced by the game's). On an error the world is
// partly loaded and must not be played.
[[nodiscard]] std::optional<LoadError> load_game(World& world, const GameFiles& files);

// The game's files as the loader sees them; the fuzz target and tests give
// them from memory.
struct GameFileSource {
    // The content of a file by its name (NAME.DA1 ...); nullopt when missing.
    std::function<std::optional<std::string>(const std::string& name)> read;
    // The size in bytes of a file by name; nullopt when missing.
    std::function<std::optional<uint64_t>(const std::string& name)> size;
};

// The files of the game's directory, found whatever the case of their names.
[[nodiscard]] GameFileSource directory_source(const GameFiles& files);

// Reads the files into the world: every step of load_game except opening
// the description file, whose size is checked against the texts. The
// world's indexes (world/indexes.h) are built at the end.
[[nodiscard]] std::optional<LoadError> decode_game(World& world, std::string_view game_name,
                                                   const GameFileSource& source);

// The fixed values loading starts from: progress, flags, counters, variables.
void reset_progress(World& world);

}  // namespace talvo
