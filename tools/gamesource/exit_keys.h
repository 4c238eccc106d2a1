// The keys of a room's exits in a game source (exits = { north = ... }), in
// the order of Room::exits: the compiler reads them and the dumper writes
// them.
#pragma once

#include <array>

#include "world/records.h"

namespace talvo {

inline constexpr std::array<const char*, ExitCount> ExitKeys{
    "north", "south", "east", "west", "northeast", "northwest", "southeast", "southwest",
    "up",    "down",  "enter", "exit"};

}  // namespace talvo
