// The listings of the author's things: the nouns at a place with the
// contents of the open containers, the creatures in a room, the inventory.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "texts/texts.h"
#include "world/tables.h"

namespace talvo {
namespace {

void list_nouns_at(Game& g, int location, int level, int depth) {
    const World& w = g.world;
    if (w.count_at(location) < 1 || w.max_noun < FirstNoun) return;
    std::string indent(static_cast<std::size_t>(std::min(2 * level, 22)), ' ');
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        const Noun& noun = w.noun(n);
        if (noun.location != location) continue;
        page_break(g);
        std::string line = indent + noun.short_descr.str();
        if (level == 1) {
            if (noun.position != "none") line += " (" + noun.position.str() + ")";
        } else {
            line += " (in the " + object_name(g, location).str() + ")";
        }
        line += ' ';
        g.out.write_line(line);
        count_lines(g);
        // A container that holds itself, directly or through others, would
        // list for ever: the depth is bounded like every containment climb.
        if (noun.is_open && depth < MaxContainmentDepth) list_nouns_at(g, n, level + 1, depth + 1);
    }
}

// One line of the inventory: two spaces, the adjective unless it is NO_ADJ,
// the name; cut to 22 characters and lower-cased.
void inventory_line(Game& g, int n) {
    const Noun& noun = g.world.noun(n);
    std::string text = "  ";
    if (noun.adjective != "NO_ADJ") text += noun.adjective.str() + " ";
    text += noun.name.str();
    WordStr cut = text;
    g.out.write_line(ascii::lower_case(cut));
    if (noun.is_open) list_nouns(g, n, 2);
}

void list_at(Game& g, int16_t location) {
    for (int n = FirstNoun; n <= g.world.max_noun && n <= LastNounSlot; ++n) {
        if (g.world.noun(n).location == location) inventory_line(g, n);
    }
}

}  // namespace

void list_nouns(Game& g, int location, int level) { list_nouns_at(g, location, level, 0); }

void list_creatures(Game& g, int room) {
    const World& w = g.world;
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) {
        const Creature& creature = w.creature(n);
        if (creature.location != room) continue;
        page_break(g);
        g.out.write_line("  " + creature.short_descr.str());
        count_lines(g);
    }
}

void show_inventory(Game& g) {
    if (g.world.count_at(Carried) > 0) {
        g.out.write_line("You are carrying the following:");
        list_at(g, Carried);
    } else {
        g.out.write_line("You aren't carrying anything.");
    }
    if (g.world.count_at(Worn) > 0) {
        g.out.write_line("You are wearing the following:");
        list_at(g, Worn);
    }
}

WordStr object_name(const Game& g, int number) {
    const World& w = g.world;
    if (number < FirstNoun) {
        if (number < 0 || number > LastRoomSlot) return WordStr();
        return WordStr(ascii::lower_case(w.room(number).name.view().substr(0, WordStr::max_size)));
    }
    if (number <= LastNounSlot) return WordStr(ascii::lower_case(w.noun(number).name.view()));
    if (number <= LastCreatureSlot) return WordStr(ascii::lower_case(w.creature(number).name.view()));
    return WordStr();
}

}  // namespace talvo
