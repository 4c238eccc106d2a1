// The author's meta-commands: the interpreter of the lists filed under
// verbs, ANYONE, EVERYONE and creatures; and the author's texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "world/bounded_string.h"
#include "world/game.h"

namespace talvo {

// Tries the commands filed for the verb (or the addressee) that fit the three
// words; REDIRECT rewrites the words in place.
void execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object);
[[nodiscard]] int16_t number_in_text(std::string_view text);

// Prints the author's text of a kind ("ROOM_DESCR", "HELP", "SPECIAL",
// "NOUN_DESCR", "PUSH_DESCR", "PULL_DESCR", "TEXT", "TURN_DESCR",
// "PLAY_DESCR", "CREATURE_DESCR", "MESSAGE", "INTRO") for an object or
// message number, with its substitutions and paging.
void print_description(Game& g, std::string_view kind, int number);
// The special move into a room.
void go_special(Game& g, int room);

}  // namespace talvo
