// Writes a world as game files: NAME.DA1 (DOS text) and the record files
// NAME.DA2 .. NAME.DA5 and NAME.D$$, exactly as the loader reads them.
// The compiler writes games with it; tests build damaged files from it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace talvo {

// The bytes of every file of one game.
struct GameFileSet {
    std::string da1, da2, da3, da4, da5, descr;
    std::optional<std::string> ttl, ins;  // written only when present
};

// NAME.DA1 with DOS line ends: parameters, questions, the meta-command index
// (only when has_meta_commands), synonyms and the description index for
// rooms 2..max_room, nouns 200..max_noun, creatures 300..max_creature.
[[nodiscard]] std::string encode_da1(const World& world);
[[nodiscard]] GameFileSet encode_game(const World& world, const std::vector<LineStr>& descr_lines);
// Lines as a DOS text file: each line followed by CR LF.
[[nodiscard]] std::string dos_text(const std::vector<std::string>& lines);

// Writes NAME.DA1 .. NAME.DA5, NAME.D$$ and, when present, NAME.TTL and
// NAME.INS into the directory. An error message when a file cannot be written.
[[nodiscard]] std::optional<std::string> write_game_files(const std::filesystem::path& directory,
                                                          std::string_view name, const GameFileSet& files);

}  // namespace talvo
