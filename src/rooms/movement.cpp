// Movement along the room's exits, guards that bar the way, followers, and
// the special move into a room.
#include <algorithm>
#include <array>
#include <string_view>

#include "parser/parser.h"
#include "rooms/rooms.h"
#include "texts/texts.h"

namespace talvo {
namespace {

struct Direction {
    std::string_view word;
    int slot;
};

// Words match whole and in upper case: an abbreviation such as N finds no entry here and ends as a
// move to 0.
constexpr std::array<Direction, 12> directions{{
    {"NORTH", ExitNorth}, {"SOUTH", ExitSouth}, {"EAST", ExitEast}, {"WEST", ExitWest},
    {"NORTHEAST", ExitNortheast}, {"NORTHWEST", ExitNorthwest}, {"SOUTHEAST", ExitSoutheast},
    {"SOUTHWEST", ExitSouthwest}, {"UP", ExitUp}, {"DOWN", ExitDown}, {"ENTER", ExitEnter},
    {"EXIT", ExitExit},
}};

// The destination of a move, 0 for a word that names no exit slot.
int destination(const World& w, std::string_view word) {
    for (const Direction& d : directions) {
        if (d.word == word) return w.room(w.current_room).exits[static_cast<std::size_t>(d.slot)];
    }
    return 0;
}

}  // namespace

// Changes only where the player and the followers are; describe_room later notices that
// current_room differs from previous_room and shows the new room.
void move_player(Game& g, const WordStr& word) {
    World& w = g.world;
    int to = destination(w, word.view());
    // Tested before the guard, so a way that does not exist gets its own message even when a
    // hostile creature is present.
    if (!w.is_room(to)) {
        if (word == "ENTER") {
            g.out.write_line("There's nothing to enter here!");
        } else if (word == "EXIT") {
            g.out.write_line("Exiting doesn't seem appropriate just now.");
        } else {
            g.out.write("You can't go ");
            g.out.write(ascii::lower_case(word.view()));
            g.out.write_line(" from here!");
        }
        return;
    }
    int guard = 0;
    const int last = std::min<int>(w.max_creature, LastCreatureSlot);
    for (int n = FirstCreature; n <= last; ++n) {
        const Creature& c = w.creatures[static_cast<std::size_t>(n - FirstCreature)];
        // No break: with several hostile creatures here, the one with the highest number is named.
        if (c.location == w.current_room && c.hostile) guard = n;
    }
    // A guard bars the way only in the light; in the dark the player slips past.
    if (guard != 0 && is_lit(g)) {
        g.out.write("The ");
        g.out.write(ascii::lower_case(w.creature(guard).name.view()));
        g.out.write_line(" blocks your way and will not let you leave!");
        return;
    }
    // Must come before current_room changes, since the followers are looked for in the room being
    // left.
    move_followers(g, w.current_room, to);
    w.current_room = static_cast<int16_t>(to);
}

void move_followers(Game& g, int from_room, int to_room) {
    World& w = g.world;
    const int last = std::min<int>(w.max_creature, LastCreatureSlot);
    for (int n = FirstCreature; n <= last; ++n) {
        const Creature& seen = w.creatures[static_cast<std::size_t>(n - FirstCreature)];
        if (seen.location == from_room && seen.follows_player) {
            Creature& c = w.creature(n);  // taken for writing only when it moves
            // The count goes down for the old location and up for the new one, so the location has
            // to change between the two calls.
            w.adjust_count(c.location, -1);
            c.location = static_cast<int16_t>(to_room);
            w.adjust_count(c.location, +1);
        }
    }
}

// Unlike move_player, this asks neither for an exit nor about guards or light.
void go_special(Game& g, int room) {
    World& w = g.world;
    // A special room outside the game's rooms would leave the player nowhere.
    if (!w.is_room(room)) return;
    const DescrRange& text = w.special_descr[static_cast<std::size_t>(room)];
    if (text.first >= 1 && text.lines >= 1) print_description(g, DescrKind::Special, room);
    move_followers(g, w.current_room, room);
    w.current_room = static_cast<int16_t>(room);
    // A cleared flag makes describe_room take the arrival for a first visit and, if the room is
    // lit, print the full description. Until that display sets it again, compute_score leaves the
    // room's points out.
    w.room(room).seen_flag = false;
}

}  // namespace talvo
