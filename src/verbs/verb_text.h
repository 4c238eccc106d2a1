// Small helpers shared by the standard verb handlers: message lines made of
// pieces, the "adjective word" phrase, the gender words of a creature and
// containment and the ALL forms' naming of one noun.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/ascii.h"  // messages show the player's words in ascii::lower_case
#include "world/bounded_string.h"

namespace talvo::verbs {

// Writes the pieces one after the other and ends the line.
void say(Game& g, std::initializer_list<std::string_view> pieces);

// The thing's adjective in lower case, one space and the word: the phrase
// that names a noun in the carrying and door messages. An adjective of a
// single space (or none) leaves the two spaces as the data gives them.
[[nodiscard]] std::string adj_word(Game& g, int thing, std::string_view word);

// The creature's gender as an index into the pronoun tables; a gender byte
// outside 0..2 in the data counts as 0 ("it").
[[nodiscard]] int gender_index(const Creature& c);

// True when the word is ALL (the words reach the handlers in upper case).
[[nodiscard]] bool is_all(std::string_view word);

// The current room's locked_door (false if the current room is no room).
[[nodiscard]] bool room_door_locked(const World& w);

// True when the noun 'inner' is the noun 'outer' itself or lies in it,
// directly or through other nouns (open or closed). The climb is bounded,
// so a containment loop in the data cannot hang it.
[[nodiscard]] bool is_within(const World& w, int inner, int outer);

}  // namespace talvo::verbs
