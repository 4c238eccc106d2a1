// Game sources for the benchmarks, generated in code so that every case
// plays a world of known size:
//
// - full_game_source(): a game at the limits of the format: rooms 2..199 on
//   a grid of 11 x 18 with texts, 100 nouns (namesakes with adjectives,
//   synonyms, containers), 100 creatures, 250 messages and 400 meta-command
//   records, 150 of them every-turn commands filed under ANY.
// - max_game_source(longest): the same rooms, nouns, creatures and
//   messages, and 400 every-turn commands under ANY whose three conditions
//   hold and whose action is a VAR_ADD (40 of them roll CHANCE 5 first);
//   with `longest`, each of the 400 fills all 30 token slots with
//   conditions that hold.
// - container_chain_source(depth): the same rooms, and `depth` open boxes
//   each inside the one before, the first in the start room.
// - walk_lines(): 100 commands from the start room of the full game, one
//   turn each: walking the grid, looking, taking, dropping, putting,
//   examining, talking to a creature.
// - long_walk_lines(count): `count` commands: the short walk's first eight,
//   then the grid walked row by row, north again after the last row, with
//   the same examining and greeting, the score and the inventory now and
//   then.
// - failing_walk_lines(count): `count` commands on the max game: the grid
//   walked as above, and in each room GET, DROP and EXAMINE of things that
//   are mostly not there, the inventory now and then.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvo::bench {

// Rooms of the generated games: 2..199.
inline constexpr int GridWidth = 11;
inline constexpr int GridRows = 18;
inline constexpr int BenchRooms = GridWidth * GridRows;  // 198: rooms 2..199

[[nodiscard]] const std::string& full_game_source();
[[nodiscard]] std::string max_game_source(bool longest);
[[nodiscard]] std::string container_chain_source(int depth);
[[nodiscard]] const std::vector<std::string>& walk_lines();
[[nodiscard]] std::vector<std::string> long_walk_lines(std::size_t count);
[[nodiscard]] std::vector<std::string> failing_walk_lines(std::size_t count);

}  // namespace talvo::bench
