// The creatures' turn: the author's turn counters advance, hostile creatures
// in the player's lit room lose patience, warn and attack.
#include <algorithm>
#include <string>

#include "parser/parser.h"
#include "rooms/rooms.h"
#include "world/int16.h"

namespace talvo {
namespace {

// Only prints: the caller resets the creature's counter and sets player_dead. Gender 0 gets the
// teeth, every other value the hands at the throat.
void print_attack(Game& g, const Creature& c) {
    std::string name = ascii::lower_case(c.name.view());
    g.out.blank_line();
    g.out.write_line("The " + name + " seems to calm down for a moment,");
    g.out.write_line("but suddenly attacks.");
    if (c.gender == 0) {
        g.out.write_line("Its mouth opens to reveal");
        g.out.write_line("teeth grotesquely out of proportion to the rest");
        g.out.write_line("of its body, a fact you notice as those same");
        g.out.write_line("teeth tear your flesh into tiny pieces.");
    } else {
        g.out.write_line("Hands suddenly grasp our throat and begin to");
        g.out.write_line("squeeze and squeeze and squeeze!!");
        g.out.write_line("You fight for breath, but the struggle is in vain.");
    }
}

}  // namespace

void creature_reactions(Game& g) {
    World& w = g.world;
    // A counter at zero or below stands still, one above zero gains one each call. This comes
    // before the early return, so the counters advance in a game without creatures too. 32767
    // wraps to -32768 and from then on stands still.
    for (int16_t& counter : w.counters) {
        if (counter > 0) counter = wrap16(counter + 1);
    }
    if (w.max_creature < FirstCreature) return;
    const int last = std::min<int>(w.max_creature, LastCreatureSlot);
    for (int n = FirstCreature; n <= last; ++n) {
        // Read in place; taken for writing (World::creature) only when it changes.
        const Creature& seen = w.creatures[static_cast<std::size_t>(n - FirstCreature)];
        if (seen.location != w.current_room || !seen.hostile) {
            // Most creatures, every turn: calm, and most are already.
            if (seen.anger != 0) w.creature(n).anger = 0;
            continue;
        }
        Creature& c = w.creature(n);
        // An attack_limit of 0 is met by a count of 0, so such a creature attacks at once in a lit
        // room. In the dark this test and the next both fail, and the anger goes back to zero.
        if (c.attack_count >= c.attack_limit && is_lit(g)) {
            print_attack(g, c);
            c.attack_count = 0;
            w.player_dead = true;
        } else if (c.patience > 0 && is_lit(g)) {
            c.anger = wrap16(c.anger + 1);
            // With patience 5, anger 1 and 2 pass in silence, 3 and 4 print the warning and 5
            // attacks; with patience 1 the first turn attacks unwarned.
            if (c.anger == c.patience) {
                print_attack(g, c);
                c.anger = 0;
                w.player_dead = true;
            } else if (c.anger > c.patience - 3) {
                g.out.write_line("  The " + ascii::lower_case(c.name.view()) + " seems to be getting angrier!");
            }
        } else {
            c.anger = 0;
        }
    }
}

}  // namespace talvo
