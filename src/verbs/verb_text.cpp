/*
 * Builds the handlers' message lines and answers small questions about creatures, rooms and
 * containment, reading the world without changing it.
 */
#include "verbs/verb_text.h"

#include "parser/parser.h"

namespace talvo::verbs {

void say(Game& g, std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    g.out.write_line(text);
}

std::string adj_word(Game& g, int thing, std::string_view word) {
    return adjective_of(g, thing).str() + " " + std::string(word);
}

int gender_index(const Creature& c) { return c.gender <= 2 ? c.gender : 0; }

bool is_all(std::string_view word) { return word == "ALL"; }

bool room_door_locked(const World& w) {
    return w.is_room(w.current_room) && w.room(w.current_room).locked_door;
}

bool is_within(const World& w, int inner, int outer) {
    int at = inner;
    // A chain longer than the number of noun slots can only be a loop.
    for (int step = 0; step <= LastNounSlot - FirstNoun + 1 && w.is_noun(at); ++step) {
        // Compared before climbing, so a noun counts as within itself. The climb ends with false
        // at the first location that is not a noun, such as a room.
        if (at == outer) return true;
        at = w.noun(at).location;
    }
    return false;
}

}  // namespace talvo::verbs
