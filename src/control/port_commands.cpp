// The port's own commands at the prompt: lines that begin with a backslash,
// which no game word can be. They never take a turn. \UNDO and \REDO go
// back and forth over the changes of the saved fields, one for each typed
// line that changed the game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "control/control.h"
#include "parser/parser.h"
#include "rooms/rooms.h"
#include "world/save_image.h"

namespace talvo {

namespace {

// Moves one step from `from` to `to`: the step's differences turn the image
// of the game now into the one on its other side, the game takes that, and
// the step (its differences go both ways) goes onto the other list.
void take_step(Game& g, UndoSteps& from, UndoSteps& to, std::string_view done, std::string_view nothing) {
    if (from.empty()) {
        g.out.write_line(nothing);
        return;
    }
    ControlState& c = g.control;
    UndoStep& step = to.push_back_place();
    std::swap(step, from.back());  // the place left behind keeps its storage
    from.pop_back();
    apply_difference(step.changes, c.image_now);
    apply_image(c.image_now, g.world);
    g.out.write_line(std::string(done) + "\"" + step.command + "\"");
    // The room is shown as newly entered, as after RESTORE.
    show_room_as_entered(g);
    g.out.blank_line();
    describe_room(g);
}

void port_help(Game& g) {
    g.out.write_line("Talvo's own commands, which take no turn:");
    g.out.write_line("  \\undo   take back the last command that changed the game (Ctrl-Z)");
    g.out.write_line("  \\redo   take the undo back (Ctrl-Y)");
    g.out.write_line("  \\review the earlier text, a page at a time (PgUp, PgDn, Home, End, Esc)");
    g.out.write_line("  \\help   this list");
    g.out.write_line("At the prompt Ctrl-P and Ctrl-N bring back the earlier and later commands.");
    g.out.write_line("The keys, for a keyboard or a screen reader without them:");
    for (const std::string& line : key_escape_help()) g.out.write_line("  " + line);
    g.out.write_line("The options of the program: talvo --help.");
}

}  // namespace

bool is_port_command(std::string_view line) { return !line.empty() && line[0] == '\\'; }

void run_port_command(Game& g, std::string_view line) {
    ControlState& c = g.control;
    const std::string word = ascii::trim_upcase(line);
    if (word == "\\UNDO") {
        take_step(g, c.undo, c.redo, "Undone: ", "There is nothing to undo.");
    } else if (word == "\\REDO") {
        take_step(g, c.redo, c.undo, "Redone: ", "There is nothing to redo.");
    } else if (word == "\\HELP") {
        port_help(g);
    } else if (word == "\\REVIEW") {
        review_text(g);
    } else {
        g.out.write_line("Talvo has no command " + word + "; \\help lists its commands.");
    }
}

void begin_turn(Game& g) {
    ControlState& c = g.control;
    if (c.image_now.empty()) {
        capture_image(g.world, c.image_now);
        g.world.written.clear();
    }
}

void remember_turn(Game& g, std::string_view command) {
    ControlState& c = g.control;
    // Only the records the line reached for writing are read again.
    update_image(g.world, c.image_now, c.image_work, c.changes);
#ifdef TALVO_CHECK_UNDO
    // Checked builds (the sanitizers', the fuzzers'): a write that left its
    // record unmarked would be lost to undo.
    if (!image_is_current(g.world, c.image_now)) {
        std::fputs("talvo: a write to the world escaped the undo marks\n", stderr);
        std::abort();
    }
#endif
    if (c.changes.empty()) return;  // nothing changed: nothing to undo
    // The new step takes the storage of the one its place held before,
    // room for a turn's usual few changes at the least, so that once the
    // places are filled a line seldom needs more.
    constexpr std::size_t UsualChanges = 16;
    UndoStep& step = c.undo.push_back_place();
    if (step.changes.capacity() < c.changes.size()) step.changes.reserve(std::max(c.changes.size(), UsualChanges));
    step.changes.assign(c.changes.begin(), c.changes.end());
    step.command.assign(command);
    c.redo.clear();
}

}  // namespace talvo
