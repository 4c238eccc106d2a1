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

// Tries the commands of one list that fit the three words: the list filed
// under 'list' (a creature, or AnyoneAddressee), or the verb's own for 0.
// The ADDRESSEE_ conditions see 'addressee'. REDIRECT rewrites the words in
// place. False when an action ended the turn (END_TURN, KILL_PLAYER): the
// command goes no further.
bool execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object, int16_t list, int16_t addressee);
// The same for the words as the player spoke them: the list of the one
// addressed (g.parse.addressee), or the verb's when no one was.
bool execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object);

// The number written in a text: the first run of digits (a sign is never
// read); 0 when there is none or when it does not fit in 16 bits.
[[nodiscard]] int16_t number_in_text(std::string_view text);

// The exit index of the way back (N and S, E and W, NE and SW, NW and SE,
// UP and DOWN, ENTER and EXIT).
[[nodiscard]] int opposite_direction(int exit_index);

}  // namespace talvo
