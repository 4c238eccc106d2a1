// The room display: the light rule, the full and name forms of a room, the
// exits list.
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "rooms/rooms.h"
#include "texts/texts.h"
#include "world/tables.h"

namespace talvo {
namespace {

bool lights_room(const Game& g, int thing) {
    int16_t where = effective_location(g, thing);
    return where == Carried || where == g.world.current_room;
}

}  // namespace

// The room's light value picks the rule: zero or less is lit without a lamp, 1 needs some light
// source that is switched on, and a higher number names the one thing that must be carried or in
// the room. That thing's is_on is not looked at.
bool is_lit(const Game& g) {
    const World& w = g.world;
    int16_t light = w.room(w.current_room).light;
    if (light <= 0) return true;
    if (light == 1) {
        for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
            const Noun& noun = w.noun(n);
            if (noun.is_on && noun.light_source && lights_room(g, n)) return true;
        }
        return false;
    }
    // A light value that names no noun or creature lights nothing.
    return w.is_thing(light) && lights_room(g, light);
}

void describe_room(Game& g) {
    World& w = g.world;
    RoomsState& c = g.rooms;
    Room& room = w.room(w.current_room);
    const WordStr& verb = g.parse.verb_word;
    // Compared before previous_room and key_help_seen are brought up to date; setting either first
    // would hide the change.
    bool entered = w.current_room != c.previous_room || c.key_help_seen != g.console.key_help_shown;
    c.key_help_seen = g.console.key_help_shown;
    // Taken from seen_flag before the end of this function sets it, and left alone while the
    // player stays. A direction word that leads nowhere on a first visit therefore prints the full
    // description again.
    if (entered) c.first_visit = !room.seen_flag;

    // The dark message does not depend on entered or the verb, so each call in an unlit room
    // prints it.
    if (!is_lit(g)) {
        g.out.write_line(room.light == 1 ? "It is pitch black. You can see nothing, not even your hands."
                                         : "For some reason, you can't see anything here.");
    } else {
        bool look = verb == "LOOK" || verb == "L";
        if (look || entered || is_direction_word(w, verb.view())) {
            if (look || c.first_visit || (w.verbose_mode && entered)) {
                print_description(g, DescrKind::RoomDescr, w.current_room);
                list_nouns(g, w.current_room, 1);
                list_creatures(g, w.current_room);
            } else if (!w.verbose_mode && (entered || room.seen_flag)) {
                g.out.write_line("<< " + room.name.str() + " >>");
                count_lines(g, 2);
                list_nouns(g, w.current_room, 1);
                list_creatures(g, w.current_room);
            }
        }
    }
    c.previous_room = w.current_room;
    // Set in the dark as well, so the room counts as seen, and its points in the score, even when
    // only the dark message was shown.
    w.room(w.current_room).seen_flag = true;
}

// 0 is no room, so the next display finds the room changed and works out first_visit anew; a room
// already seen then gets its name only, unless LOOK or verbose mode asks for more.
void show_room_as_entered(Game& g) { g.rooms.previous_room = 0; }

void start_room_display(Game& g) { g.rooms.previous_room = 1000; }

bool first_visit(const Game& g) { return g.rooms.first_visit; }

// The light tested is the current room's, while the exits come from the room passed in.
void list_exits(Game& g, int room) {
    const World& w = g.world;
    if (!is_lit(g)) {
        g.out.write_line("It is too dark to see any exits!");
    } else {
        struct Shown {
            int slot;
            const char* word;
        };
        // The order printed: counterclockwise from north, then the exits off the compass. Each
        // word brings its own trailing space, so they are joined as they stand.
        static constexpr Shown order[] = {
            {ExitNorth, "north "}, {ExitNorthwest, "northwest "}, {ExitWest, "west "},
            {ExitSouthwest, "southwest "}, {ExitSouth, "south "}, {ExitSoutheast, "southeast "},
            {ExitEast, "east "}, {ExitNortheast, "northeast "}, {ExitUp, "up "},
            {ExitDown, "down "}, {ExitEnter, "enter "}, {ExitExit, "exit "},
        };
        const Room& r = w.room(room);
        std::string words;
        for (const Shown& s : order) {
            if (w.is_room(r.exits[static_cast<std::size_t>(s.slot)])) words += s.word;
        }
        g.out.write("Obvious directions: ");
        if (words.empty()) {
            g.out.write_line("NONE");
            g.out.blank_line();
        } else {
            g.out.write(words);
            g.out.write_line(" ");
        }
    }
    count_lines(g);
}

}  // namespace talvo
