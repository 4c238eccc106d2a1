// The author's texts and the places of things: the descriptions and messages
// with their placeholders and paging, the listings of nouns and creatures
// (the room's contents, a container's, the inventory), and the locations of
// nouns and creatures. Rooms, verbs and the meta-commands all call down into
// it; it calls only the parser, the console and below.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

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

// Replaces, in this order, "#VARd#" by variables[d], "#CTRd#" by
// counters[d] (d one digit; characters between the marker and the digit are
// dropped), and, when the line holds a "$", $ADJECTIVE$, $PREPOSITION$,
// $NOUN$, $VERB$, $OBJECT$ and $NAME$ by the words of the current command.
// The line never grows past 80 characters.
[[nodiscard]] LineStr substitute_line(Game& g, LineStr line);
// The same in place: the line keeps its storage.
void substitute_in_place(Game& g, LineStr& line);

// The listings: the nouns at a place (level 1 for a room or the hands, 2 and
// deeper for the contents of an open container), the creatures in a room,
// and the player's inventory (INVENTORY and SHOW_INVENTORY).
void list_nouns(Game& g, int location, int level);
void list_creatures(Game& g, int room);
void show_inventory(Game& g);
// The name of a room, noun or creature in lower case; empty for any other
// number.
[[nodiscard]] WordStr object_name(const Game& g, int number);

// The location of a noun or creature; 0 for any other number.
[[nodiscard]] int16_t location_of(const Game& g, int object);
// Moves a noun or creature, keeping the item counts of both places; any
// other number is left alone.
void set_location(Game& g, int object, int location);

}  // namespace talvo
