// The author's meta-commands: the interpreter of the lists filed under
// verbs, ANYONE, EVERYONE and creatures. It sits above rooms and verbs and
// calls only down: the room display and movement (rooms/rooms.h), the
// author's texts and the places of things (texts/texts.h), the score.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

// Tries the commands filed for the verb (or the addressee) that fit the three
// words; REDIRECT rewrites the words in place.
void execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object);

// The number written in a text: the first run of digits (a sign is never
// read); 0 when there is none or when it does not fit in 16 bits.
[[nodiscard]] int16_t number_in_text(std::string_view text);

// The exit index of the way back (N and S, E and W, NE and SW, NW and SE,
// UP and DOWN, ENTER and EXIT).
[[nodiscard]] int opposite_direction(int exit_index);

}  // namespace talvo
