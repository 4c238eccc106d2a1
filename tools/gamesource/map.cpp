// The game's map as DOT (dumper.h).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "command_words.h"
#include "dumper.h"
#include "exit_keys.h"
#include "platform/cp437.h"
#include "world/tables.h"

namespace talvo {
namespace {

// Rejects a blank name and the exact lower-case word none, so an unused creature slot adds no line
// to a room's label.
bool is_real(std::string_view name) { return !name.empty() && name != "none"; }

// A DOT string of game text: UTF-8, quotes and backslashes escaped.
std::string dot_string(std::string_view text) {
    // Bytes are handled one at a time, which works because game text holds one byte for each
    // character. The opening quote goes in here and the closing one on return.
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\') {
            // Without the backslash a quote in a room name would end the DOT string early, and a
            // backslash would merge with the character after it.
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A newline is written as the two characters \n, which Graphviz draws as a line break;
            // rooms() stacks the lines of its labels this way.
            out += "\\n";
        } else if (byte >= 32 && byte < 127) {
            out += c;
        } else {
            // Control characters, byte 127 and the upper half become the UTF-8 of their code page
            // 437 characters.
            platform::append_cp437_utf8(out, byte);
        }
    }
    return out + "\"";
}

// Relies on the exits standing in opposite pairs, even index first: 0 north gives 1 south, 11 exit
// gives 10 enter. Reordering ExitKeys or Room::exits would break the pairing in exits().
int opposite(int exit) { return exit % 2 == 0 ? exit + 1 : exit - 1; }  // 0-based: N S, E W, ...

// The word the player types for a verb, or the verb itself.
std::string verb_word(const World& w, int verb) {
    // The number must be a valid index of the world's verbs, since the fallback uses it directly.
    const std::string typed = typed_verb(w, verb);
    return typed.empty() ? std::string(w.verbs[static_cast<std::size_t>(verb)].view()) : typed;
}

// Builds the DOT text for one game. It borrows the image's world, so the image must outlive it,
// and works out the ids once. The three steps append to out_ and share guarded_, which moves()
// fills and exits() reads, so run() has to call moves() first.
class MapWriter {
public:
    explicit MapWriter(const GameImage& image) : w_(image.world), ids_(object_ids(image)) {}
    std::string run();

private:
    // Room 7 becomes r7, which cannot clash with the extra nodes start and anywhere.
    [[nodiscard]] std::string node(int room) const { return "r" + std::to_string(room); }
    // Both tests are needed: the ids also cover nouns and creatures, and rooms() looks up the id
    // with at(), which throws for a number that has none.
    [[nodiscard]] bool is_room(int room) const { return w_.is_room(room) && ids_.count(room) != 0; }
    [[nodiscard]] std::string words_of(int index, const MetaCommand& command) const;
    void rooms();
    void exits();
    void moves();

    const World& w_;
    std::map<int, std::string> ids_;
    // The exit is the 0-based index into Room::exits, not the 1-based number of the direction's
    // list.
    std::set<std::pair<int, int>> guarded_;  // (room, exit) that a command stops
    bool anywhere_ = false;                  // the node of moves from any room is drawn
    // Edges of the author's commands, held back so that the anywhere node is declared in out_
    // before them.
    std::string moves_;
    std::string out_;
};

// The words that make a command fire: its verb (or its list's), noun and
// object; for a command under a creature, the creature's name first.
std::string MapWriter::words_of(int index, const MetaCommand& c) const {
    std::string verb;
    if (c.verb != "ANY") {
        // A verb the world does not number is shown as the command spells it.
        const int number = verb_number(w_, c.verb.view());
        verb = number > 0 ? verb_word(w_, number) : c.verb.str();
    } else if (index >= 1 && index <= LastVerb) {
        verb = verb_word(w_, index);
    } else if (index == 0) {
        // A command in list 0 with the verb ANY is labelled by this alone; its noun and object are
        // left out.
        return "every turn";
    }
    std::string words = verb;
    if (c.noun != "ANY") words += " " + c.noun.str();
    if (c.object != "ANY") words += " ... " + c.object.str();
    // The two special lists are tested before the creature lookup. A command GET, LAMP, ANY under
    // the creature BOB reads "BOB, GET LAMP" when GET is the typed word.
    if (index == IndexAnyone) return "ANYONE, " + words;
    if (index == IndexEveryone) return "EVERYONE, " + words;
    if (index > LastVerb && w_.is_creature(index)) return w_.creature(index).name.str() + ", " + words;
    return words;
}

void MapWriter::rooms() {
    // The start room goes first and is skipped in the loop, so it is declared once; the others
    // follow by rising number, the order of the map.
    std::vector<int> order;
    if (is_room(w_.start_room)) order.push_back(w_.start_room);
    for (const auto& [number, id] : ids_) {
        if (number != w_.start_room && is_room(number)) order.push_back(number);
    }
    for (int r : order) {
        const Room& room = w_.room(r);
        std::string label = std::string(room.name.view()) + "\n(" + std::to_string(r) + ", " + ids_.at(r) + ")";
        std::string attributes;
        // The first mark that fits wins: a death room that also ends the game is drawn as a death
        // room.
        if (room.death_room) {
            label += "\ndeath";
            attributes = ", shape=octagon, color=red, fontcolor=red";
        } else if (room.wins_game) {
            label += "\nwins the game";
            attributes = ", peripheries=2, color=darkgreen, fontcolor=darkgreen";
        } else if (room.ends_game) {
            label += "\nends the game";
            attributes = ", peripheries=2, color=blue, fontcolor=blue";
        }
        if (room.locked_door) label += "\na locked door";
        // Bounded by the world's creature count and by the last slot, so the loop stays within
        // both.
        for (int c = FirstCreature; c <= w_.max_creature && c <= LastCreatureSlot; ++c) {
            const Creature& creature = w_.creature(c);
            if (creature.location == r && creature.hostile && is_real(creature.name.view())) {
                label += "\nbarred by the " + creature.name.str();
            }
        }
        if (r == w_.start_room) {
            out_ += "  start [shape=point, width=0.15];\n";
            // A node's own style replaces the default set in run(), so rounded has to be repeated
            // beside bold.
            attributes += ", style=\"rounded,bold\"";
        }
        out_ += "  " + node(r) + " [label=" + dot_string(label) + attributes + "];\n";
        if (r == w_.start_room) out_ += "  start -> " + node(r) + ";\n";
    }
}

void MapWriter::exits() {
    for (const auto& [r, id] : ids_) {
        if (!is_room(r)) continue;
        const Room& room = w_.room(r);
        for (int e = 0; e < ExitCount; ++e) {
            const int to = room.exits[static_cast<std::size_t>(e)];
            if (!is_room(to)) continue;
            const int back = opposite(e);
            // Two exits form a pair when the opposite exit of the target leads back. An exit
            // leading to its own room is not paired and is drawn as a single arrow.
            const bool pair = w_.room(to).exits[static_cast<std::size_t>(back)] == r && to != r;
            // The pair test gives the same answer from both ends, so the lower-numbered room draws
            // the edge. If 3 north leads to 8 and 8 south to 3, room 3 writes "north / south" and
            // room 8 skips it.
            if (pair && to < r) continue;  // drawn from the other end
            // An exit that a command under its direction ends the turn for, in
            // the room, may be stopped (the marsh without boots).
            auto key = [&](int room, int exit) {
                return std::string(ExitKeys[static_cast<std::size_t>(exit)]) +
                       (guarded_.count({room, exit}) != 0 ? " (a command may stop it)" : "");
            };
            std::string label = key(r, e);
            if (pair) label += " / " + key(to, back);
            std::string attributes = pair ? ", dir=both" : "";
            // One guarded end colours the whole edge; the label tells which direction a command
            // may stop.
            if (guarded_.count({r, e}) != 0 || (pair && guarded_.count({to, back}) != 0)) {
                attributes += ", color=red, fontcolor=red, style=bold";
            }
            out_ += "  " + node(r) + " -> " + node(to) + " [label=" + dot_string(label) + attributes + "];\n";
        }
    }
}

void MapWriter::moves() {
    // The special moves of the rooms.
    for (const auto& [r, id] : ids_) {
        // The special move is drawn when both its ends are rooms with ids.
        if (!is_room(r) || !is_room(w_.room(r).special_room)) continue;
        const Room& room = w_.room(r);
        std::string words;
        if (w_.is_noun(room.key_noun)) {
            const Noun& key = w_.noun(room.key_noun);
            std::vector<std::string> verbs;
            if (key.turnable) verbs.push_back("TURN");
            if (key.pushable) verbs.push_back(verb_word(w_, verb_number(w_, "PUSH")));
            if (key.pullable) verbs.push_back(verb_word(w_, verb_number(w_, "PULL")));
            if (key.playable) verbs.push_back("PLAY");
            const std::string move = typed_verb(w_, verb_number(w_, "CHANGE_LOCATIONS"));
            if (!move.empty()) verbs.push_back(move);
            // Joins the verbs with commas and a last "or": TURN, PUSH and PULL on LEVER give
            // "TURN, PUSH or PULL LEVER".
            for (std::size_t k = 0; k < verbs.size(); ++k) {
                words += (k == 0 ? "" : k + 1 == verbs.size() ? " or " : ", ") + verbs[k];
            }
            words += " " + key.name.str();
        } else {
            words = verb_word(w_, verb_number(w_, "MAGIC_WORD"));
        }
        out_ += "  " + node(r) + " -> " + node(room.special_room) + " [label=" + dot_string("special: " + words) +
                ", style=dotted];\n";
    }
    // The author's commands that move the player or open a way.
    for (int index = 0; index < IndexCount; ++index) {
        // Command numbers begin at 1, so a list starting at 0 is read from 1; a list whose end
        // lies below its start runs no loop.
        const int start = std::max<int>(w_.command_start[static_cast<std::size_t>(index)], 1);
        const int end = w_.command_end[static_cast<std::size_t>(index)];
        for (int n = start; n <= end && n <= w_.command_count; ++n) {
            const MetaCommand& c = w_.commands[static_cast<std::size_t>(n)];
            if (c.verb_code >= 2000) continue;
            // Zero means no room is known yet. The first token that settles a room wins, because
            // the later ones test for zero.
            int from = 0;
            std::vector<std::pair<int, std::string>> targets;
            const std::vector<TokenStep> steps = token_steps(c.tokens);
            for (const TokenStep& step : steps) {
                if (step.token == token_number("AT_ROOM") && from == 0) from = step.p1;
                // A thing that must be here, and starts in a room, puts the command there.
                if ((step.token == token_number("IS_PRESENT") || step.token == token_number("IS_IN_ROOM")) &&
                    from == 0) {
                    // Takes the location held in the loaded image. A thing inside a container or
                    // with a creature gives no room, and the search goes on with the next token.
                    const int at = w_.is_noun(step.p1)       ? w_.noun(step.p1).location
                                   : w_.is_creature(step.p1) ? w_.creature(step.p1).location
                                                             : 0;
                    if (is_room(at)) from = at;
                }
                if (step.token == token_number("GO_TO_ROOM")) targets.push_back({step.p1, ""});
                if (step.token == token_number("GO_TO_RANDOM_ROOM")) {
                    // The cap at the last room slot keeps a wide range from running on; numbers in
                    // it that are no rooms are dropped when the edges are written.
                    for (int r = step.p1; r <= step.p2 && r <= LastRoomSlot; ++r)
                        targets.push_back({r, " (at random)"});
                }
                // Directions count from 1 here, so 1 opens ExitKeys[0], north. The range check
                // protects that index.
                if (step.token == token_number("SET_PASSAGE") && step.p1 >= 1 && step.p1 <= ExitCount) {
                    targets.push_back(
                        {step.p2, std::string(": opens ") + ExitKeys[static_cast<std::size_t>(step.p1 - 1)]});
                }
            }
            const bool ends_turn = std::any_of(steps.begin(), steps.end(),
                                               [](const TokenStep& s) { return s.token == token_number("END_TURN"); });
            // Lists 1 to ExitCount belong to the directions, so list 1 guards exit 0. A command
            // with targets of its own gets move edges instead, and one without a known room guards
            // nothing.
            if (targets.empty() && ends_turn && index >= 1 && index <= ExitCount && is_room(from)) {
                guarded_.insert({from, index - 1});
            }
            for (const auto& [to, how] : targets) {
                if (!is_room(to)) continue;
                const std::string label = words_of(index, c) + how;
                const std::string tail = is_room(from) ? node(from) : "anywhere";
                // The anywhere node is declared once, and only when some move needs it.
                if (!is_room(from) && !anywhere_) {
                    out_ += "  anywhere [label=\"anywhere\", shape=plaintext];\n";
                    anywhere_ = true;
                }
                moves_ += "  " + tail + " -> " + node(to) + " [label=" + dot_string(label) + ", style=dashed];\n";
            }
        }
    }
    out_ += moves_;
}

// The steps run as rooms, moves, exits but are printed as rooms, exits, moves. Exits must be
// worked out after moves() has filled guarded_, so each part is taken out of out_ and the buffer
// cleared before the next.
std::string MapWriter::run() {
    out_ = "// The map of the game: rooms, exits and the moves of the author's commands.\n";
    out_ += "// Draw it with Graphviz: dot -Tsvg map.dot -o map.svg\n";
    out_ += "digraph map {\n";
    out_ += "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=11];\n";
    out_ += "  edge [fontname=\"Helvetica\", fontsize=9];\n";
    rooms();
    const std::string nodes = out_;
    out_.clear();
    moves();
    const std::string moves = out_;
    out_.clear();
    exits();
    return nodes + out_ + moves + "}\n";
}

}  // namespace

std::string map_dot(const GameImage& image) { return MapWriter(image).run(); }

}  // namespace talvo
