// The dumper: a compiled game printed as game source (docs/game-source.md).
// Compiling the dump gives the same game files in every defined byte. The
// readable forms (texts as strings, commands filed under their lists, word
// lists, ids) are used wherever they reproduce the files; where a game was
// laid out otherwise, the explicit forms take their place.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace talvo {

// A loaded game with everything its files hold.
struct GameImage {
    World world;
    std::vector<LineStr> descr_lines;
    std::optional<std::vector<std::string>> title, instructions;
};

// Reads the game NAME in the directory; the error text, or nullopt.
[[nodiscard]] std::optional<std::string> read_game_image(const std::filesystem::path& directory,
                                                         std::string_view name, GameImage& image);

// The source of a game; an error text (in `error`) when no source form
// reproduces it, which would be a fault of this program.
[[nodiscard]] std::string dump_source(const GameImage& image, std::string& error);

// The ids dump_source gives the rooms, nouns and creatures, by number.
[[nodiscard]] std::map<int, std::string> object_ids(const GameImage& image);

// The game's map in Graphviz's DOT language: every room a node with its
// name and id, the start room first, death and ending rooms marked; every
// exit an edge labelled with its direction (one edge both ways for a pair),
// an exit that an author's command guards in red; the moves the author's
// commands make (GO_TO_ROOM, GO_TO_RANDOM_ROOM, SET_PASSAGE) and the rooms'
// special moves dashed, labelled with the words that make them.
[[nodiscard]] std::string map_dot(const GameImage& image);

}  // namespace talvo
