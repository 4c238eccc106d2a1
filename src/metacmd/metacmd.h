// The author's meta-commands: the interpreter of the lists filed under
// verbs, ANYONE, EVERYONE and creatures; and the author's texts.
//
// The calls up into the layers above, which the game needs and which are
// the only ones: the SHOW_INVENTORY action calls the verbs' show_inventory;
// the CAN_SEE condition calls is_lit, the LIST_CONTENTS action and the
// description of an open container call list_nouns, and the actions that
// move the player and go_special call move_followers (rooms/rooms.h).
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

// The location of a noun or creature; 0 for any other number.
[[nodiscard]] int16_t location_of(const Game& g, int object);
// Moves a noun or creature, keeping the item counts of both places; any
// other number is left alone.
void set_location(Game& g, int object, int location);
// The exit index of the way back (N and S, E and W, NE and SW, NW and SE,
// UP and DOWN, ENTER and EXIT).
[[nodiscard]] int opposite_direction(int exit_index);

// The kinds of the author's texts, by the table each is kept in: ROOM_DESCR,
// HELP, SPECIAL, NOUN_DESCR, PUSH_DESCR, PULL_DESCR, TEXT, TURN_DESCR,
// PLAY_DESCR, CREATURE_DESCR, MESSAGE, INTRO. None has no text at all.
enum class DescrKind {
    None,
    RoomDescr,
    Help,
    Special,
    NounDescr,
    PushDescr,
    PullDescr,
    Text,
    TurnDescr,
    PlayDescr,
    CreatureDescr,
    Message,
    Intro,
};

// Prints the author's text of a kind for an object or message number, with
// its substitutions and paging; a thing without that text gets its short
// description, anything else "Sorry, I can't describe that.".
void print_description(Game& g, DescrKind kind, int number);
// The special move into a room.
void go_special(Game& g, int room);

}  // namespace talvo
