// The port's own commands at the prompt: lines that begin with a backslash,
// which no game word can be. They never take a turn. \UNDO and \REDO go
// back and forth over snapshots of the saved fields, one for each typed line
// that changed the game.
#include <string>
#include <string_view>

#include "console/console.h"
#include "control/control.h"
#include "parser/parser.h"
#include "rooms/rooms.h"
#include "world/saved_game.h"

namespace talvo {

namespace {

SavedGame snapshot(const Game& g) { return capture_saved_game(g.world, g.files.dat_file_name); }

// Moves one step from `from` to `to`: the game takes the step's snapshot,
// and the step keeps the game as it was, to go back again.
void take_step(Game& g, std::deque<UndoStep>& from, std::deque<UndoStep>& to, std::string_view done,
               std::string_view nothing) {
    if (from.empty()) {
        g.out.write_line(nothing);
        return;
    }
    UndoStep step = std::move(from.back());
    from.pop_back();
    to.push_back({undo_snapshot(g), step.command});
    apply_saved_game(step.snapshot, g.world);
    g.out.write_line(std::string(done) + "\"" + step.command + "\"");
    // Applied, the step's snapshot is exactly the saved fields now.
    g.control.saved_now = std::move(step.snapshot);
    // The room is shown as newly entered, as after RESTORE.
    show_room_as_entered(g);
    g.out.blank_line();
    describe_room(g);
}

void port_help(Game& g) {
    g.out.write_line("Talvo's own commands, which take no turn:");
    g.out.write_line("  \\undo   take back the last command that changed the game (Ctrl-Z)");
    g.out.write_line("  \\redo   take the undo back (Ctrl-Y)");
    g.out.write_line("  \\help   this list");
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
    } else {
        g.out.write_line("Talvo has no command " + word + "; \\help lists its commands.");
    }
}

SavedGame undo_snapshot(Game& g) {
    ControlState& c = g.control;
    if (!c.saved_now) return snapshot(g);
    SavedGame now = std::move(*c.saved_now);
    c.saved_now.reset();
    return now;
}

void remember_turn(Game& g, SavedGame before, std::string_view command) {
    ControlState& c = g.control;
    c.saved_now = snapshot(g);
    if (before == *c.saved_now) return;  // nothing changed: nothing to undo
    c.undo.push_back({std::move(before), std::string(command)});
    if (c.undo.size() > UndoDepth) c.undo.pop_front();
    c.redo.clear();
}

}  // namespace talvo
