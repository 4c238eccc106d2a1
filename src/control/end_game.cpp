// The end of a life: resurrection, or the end of the game.
#include "console/console.h"
#include "control/control.h"
#include "texts/texts.h"
#include "world/int16.h"

namespace talvo {

// Settles a death that play_commands finds after a piece of the line, when the game has not ended
// and max_lives is above 0. The answer goes back through player_dead: left false, play goes on in
// the resurrection room; set again, over() ends the prompt loop.
void resurrect(Game& g) {
    World& w = g.world;
    TurnState& t = g.turn;
    t.new_life = false;
    g.out.blank_line();
    w.player_dead = false;
    // The rest of the typed line is dropped, so "JUMP AND LOOK" does not play LOOK after a fatal
    // JUMP.
    g.control.more_commands = false;
    // With max_lives 2, deaths at life_number 1 and 2 get the offer; at 3 the game ends unasked.
    if (w.life_number > w.max_lives) {
        w.player_dead = true;
        g.out.write_line("I'm all out of orange smoke, and you've used all of");
        g.out.write_line("your available lives. Better luck next time!");
        return;
    }
    if (w.life_number == 1) {
        g.out.write_line("Oh dear, you seem to have gotten yourself killed.");
        g.out.blank_line();
        g.out.write("Would you like me to try to get you resurrected?.... ");
    } else {
        g.out.write_line("Oh you clumsy oaf, you've gone and done it again!");
        g.out.write_line("I don't know how long I can keep patching you up....");
        g.out.write("Would you like me to try to get you resurrected again?.... ");
    }
    const char answer = read_yes_no(g);
    g.out.blank_line();
    if (answer != 'Y') {
        w.player_dead = true;
        g.out.write_line("OKay. If you're so smart, do it yourself! I'm leaving!");
        return;
    }
    // The next play_turn moves this into first_turn and clears it.
    t.new_life = true;
    w.life_number = wrap16(w.life_number + 1);
    // Leaving the old room matters: a death_room would kill the player again at the end of the
    // next turn.
    w.current_room = w.resurrection_room;
    g.out.write_line("I'll try...but don't blame me if something goes wr@#%&&");
    g.out.blank_line();
    g.out.write_line("                 ---- POOF----");
    g.out.blank_line();
    g.out.write_line("You are engulfed in a cloud of thick orange smoke, and");
    g.out.write_line("you emerge coughing and gasping, and find that");
    g.out.write_line("you must start all over ...");
    g.out.blank_line();
    set_line_count(g, 9);
    print_description(g, DescrKind::RoomDescr, w.current_room);
}

}  // namespace talvo
