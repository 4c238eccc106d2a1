// The parser: the typed line cleaned and split into verb, noun, preposition
// and object; object lookup and scope; the text routines everything uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/bounded_string.h"
#include "world/game.h"

namespace talvo {

// Text routines. Words are compared in upper case; lower_case turns A..Z
// into a..z and leaves every other character alone.
[[nodiscard]] std::string trim_upcase(std::string_view text);
[[nodiscard]] std::string lower_case(std::string_view text);
[[nodiscard]] WordStr first_word(std::string_view text);
[[nodiscard]] LineStr rest_after_first_word(std::string_view text);

// Input normalisation and the addressee at the start of the line.
void normalise_line(Game& g, LineStr& line);
void take_addressee(Game& g, LineStr& line);

// Sentence analysis of one command: sets the parsed-sentence fields of
// g.parse and parse_failed, printing the parser's messages.
void parse_command(Game& g, const LineStr& text);

[[nodiscard]] bool is_noun_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_creature_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_noun_or_creature_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_preposition(std::string_view word);

// Object lookup and scope. Every climb through containers is bounded, so a
// containment loop in the data can never hang the game.
int16_t find_object(Game& g, std::string_view word);
int16_t find_creature(Game& g, std::string_view word);
[[nodiscard]] int16_t effective_location(const Game& g, int thing);
[[nodiscard]] int16_t outer_location(const Game& g, int thing);
[[nodiscard]] bool is_present(const Game& g, int thing);
[[nodiscard]] int carried_weight(const Game& g);
[[nodiscard]] int carried_size(const Game& g);
[[nodiscard]] WordStr adjective_of(const Game& g, int thing);
void check_presence(Game& g, const WordStr& noun, const WordStr& object);

}  // namespace talvo
