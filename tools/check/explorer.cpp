/*
 * Searches the states of a game breadth first and reports what was reached: rooms, points, deaths,
 * endings and a win, with the commands that lead there. explore opens a session and calls start,
 * run and report in that order. run takes the nodes in turn; expand restores one and hands
 * commands to try_move, which plays them in the one shared game and appends a node when the result
 * is new. Because that game is used again for each attempt, put_back has to undo what the last one
 * left behind.
 */
#include "explorer.h"

#include <chrono>
#include <map>
#include <set>
#include <unordered_set>

#include "command_words.h"
#include "control/control.h"
#include "dumper.h"
#include "game_session.h"
#include "score/score.h"
#include "state_codec.h"
#include "vocabulary.h"
#include "world/tables.h"

namespace talvo::check {
namespace {

using Clock = std::chrono::steady_clock;

// A state and how it was first reached. Node 0 is the start: its parent is 0 and its move is
// empty. The generator is kept beside the state so that moves made from here draw the same numbers
// as in a replay.
struct Node {
    std::string state;  // StateCodec::encode
    uint32_t parent = 0;
    std::string move;  // its lines, joined by '\n'
    platform::Random random;
    uint32_t depth = 0;
};

bool is_real(std::string_view name) { return name != "none" && !name.empty(); }

// The lines of a move as the report shows them: TURN DIAL [17].
std::string shown(const std::string& move) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    // Runs up to and including the size, so that an empty last line counts: for OPEN and a line
    // end the second round starts at 5, which is the size, and adds [Return].
    while (start <= move.size()) {
        std::size_t end = move.find('\n', start);
        if (end == std::string::npos) end = move.size();
        const std::string line = move.substr(start, end - start);
        out += first ? line : " [" + (line.empty() ? std::string("Return") : line) + "]";
        first = false;
        start = end + 1;
    }
    return out;
}

std::string plural(long n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

class Explorer {
public:
    Explorer(GameSession& session, const ExploreOptions& options)
        : g_(session.game()), t_(session.terminal()), options_(options), vocabulary_(g_.world) {}

    bool start(std::string& error);
    void run();
    ExploreSummary report(std::ostream& out);

private:
    // A move the report mentions. node is the state it was made from, so path_to(node) does not
    // include the move and the report has to add it at the end.
    struct Event {
        uint32_t node;
        std::string move;
        int room;
    };

    void put_back(const ExploredState& state, const platform::Random& random);
    void expand(uint32_t index);
    void try_move(uint32_t index, const ExploredState& state, std::vector<std::string>& lines);
    void note_world();
    [[nodiscard]] std::vector<std::string> path_to(uint32_t node) const;
    [[nodiscard]] std::string path_text(uint32_t node, const std::string& last) const;
    [[nodiscard]] std::string room_name(int room) const;
    [[nodiscard]] bool budget_left() const;

    Game& g_;
    ScriptedTerminal& t_;
    ExploreOptions options_;
    Vocabulary vocabulary_;
    std::unique_ptr<StateCodec> codec_;
    // Serves as the queue and as the tree of parents. Nodes are appended and not removed, so an
    // index stays valid, while a reference into the vector may not survive the next push_back.
    std::vector<Node> nodes_;
    std::unordered_set<std::string> keys_;
    std::size_t next_ = 0;
    long commands_ = 0;
    Clock::time_point began_;
    double seconds_ = 0;
    int start_room_ = 0;
    int highest_score_ = 0;
    std::optional<Event> highest_;  // the first move that reached the highest score
    std::set<int> rooms_reached_;
    std::set<int> things_scored_;
    std::optional<Event> win_;
    std::map<int, Event> deaths_;   // by the room of the move
    std::map<int, Event> endings_;  // by the room it ended in
};

bool Explorer::start(std::string& error) {
    // The start-up's questions get the answers of a plain run: no
    // instructions, Return at each pause.
    t_.keep_text = false;
    g_.options.no_pause = true;
    t_.fallback = [](platform::InputKind kind) { return kind == platform::InputKind::YesNo ? "N" : ""; };
    start_game(g_);
    // From here on a question without a prepared line must leave the terminal dry: that is how
    // try_move learns that a command wants an answer.
    t_.fallback = nullptr;
    if (game_is_over(g_) || t_.dry) {
        error = "the game is over before its first prompt";
        return false;
    }
    World& w = g_.world;
    g_.world.fired_commands.assign(static_cast<std::size_t>(std::max<int>(w.command_count, 0)) + 1, false);
    ExploredState first{capture_saved_game(w, g_.files.dat_file_name), g_.turn.new_life, g_.rooms.first_visit,
                        w.number_entered, w.answer_correct};
    codec_ = std::make_unique<StateCodec>(first, w);
    keys_.insert(codec_->key(first));
    nodes_.push_back({codec_->encode(first), 0, {}, g_.random, 0});
    start_room_ = w.current_room;
    note_world();
    highest_score_ = compute_score(g_);
    return true;
}

// Asked before a node and before a command, but not between the answers to one command, so the
// number of states can end a little above max_states.
bool Explorer::budget_left() const {
    if (static_cast<long>(nodes_.size()) >= options_.max_states) return false;
    // A limit of 0 or less means no time limit.
    if (options_.max_seconds > 0) {
        std::chrono::duration<double> spent = Clock::now() - began_;
        if (spent.count() >= options_.max_seconds) return false;
    }
    return true;
}

void Explorer::run() {
    began_ = Clock::now();
    while (next_ < nodes_.size() && budget_left()) expand(static_cast<uint32_t>(next_++));
    seconds_ = std::chrono::duration<double>(Clock::now() - began_).count();
}

// Turns the shared game back into the given state. What follows apply_saved_game clears the
// leftovers of the previous attempt, such as a death, the end of input or the rest of a split
// line. previous_room comes last because it copies the restored current room.
void Explorer::put_back(const ExploredState& state, const platform::Random& random) {
    World& w = g_.world;
    apply_saved_game(state.saved, w);
    w.player_dead = false;
    w.game_won = false;
    w.game_ended = false;
    w.number_entered = state.number_entered;
    w.answer_correct = state.answer_correct;
    // Without this the draws would depend on how many moves were tried before, and a reported path
    // would not replay.
    g_.random = random;
    g_.console.input_ended = false;
    g_.parse.verb_word.clear();
    ControlState& c = g_.control;
    c.undo.clear();
    c.redo.clear();
    c.image_now.clear();  // the next line takes its image of the state anew
    c.more_commands = false;
    c.line_was_split = false;
    g_.turn.new_life = state.new_life;
    g_.turn.command_pending = false;
    g_.rooms.first_visit = state.first_visit;
    g_.rooms.previous_room = w.current_room;
}

// state is a decoded copy, so it stays good while try_move appends to nodes_. The world is
// restored before the vocabulary is asked, because the commands are made for the world as it
// stands; the finished list then serves for the whole node.
void Explorer::expand(uint32_t index) {
    const ExploredState state = codec_->decode(nodes_[index].state);
    put_back(state, nodes_[index].random);
    const std::vector<std::string> commands = vocabulary_.commands(g_.world);
    for (const std::string& command : commands) {
        if (!budget_left()) return;
        std::vector<std::string> lines{command};
        try_move(index, state, lines);
    }
}

// The rooms the player stands in, the score and the things that count for it.
void Explorer::note_world() {
    const World& w = g_.world;
    rooms_reached_.insert(w.current_room);
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        const Noun& noun = w.noun(n);
        if (noun.points == 0 || things_scored_.count(n) != 0) continue;
        int at = noun.location;
        // Follows a noun that lies in another one outward: a coin in a purse in a carried bag
        // leads from the purse to the bag to Carried. The limit of eight steps also ends a circle
        // of nouns that contain each other.
        for (int depth = 0; depth < 8 && w.is_noun(at); ++depth) at = w.noun(at).location;
        if (at == Carried || at == Worn || at == w.current_room || at == w.treasure_room) things_scored_.insert(n);
    }
}

// Plays one command with the answers given so far, starting from the node's state. If the game
// asks for more, this attempt is dropped and the function calls itself with each possible answer
// added, playing the command anew from the start: DIAL alone runs dry, then DIAL with 1 is tried,
// then DIAL with the next answer.
void Explorer::try_move(uint32_t index, const ExploredState& state, std::vector<std::string>& lines) {
    put_back(state, nodes_[index].random);
    t_.clear_lines();
    t_.dry = false;
    for (const std::string& line : lines) t_.give_line(line);
    play_prompt(g_);
    ++commands_;
    World& w = g_.world;
    if (t_.dry) {
        // The command asked for more: each answer is a move of its own.
        if (lines.size() >= 4) return;
        // A move has at most four lines, a command and three answers; one that asks for still more
        // is given up. The kind is copied because the calls below play again and can change
        // dry_kind.
        const platform::InputKind kind = t_.dry_kind;
        for (const std::string& answer : vocabulary_.answers(kind)) {
            lines.push_back(answer);
            try_move(index, state, lines);
            lines.pop_back();
        }
        return;
    }
    std::string move = lines[0];
    for (std::size_t k = 1; k < lines.size(); ++k) move += "\n" + lines[k];
    // Done before the returns below, so that a winning or fatal move still counts for the rooms
    // and the score.
    note_world();
    const int score = compute_score(g_);
    // A tie keeps the earlier move. Nodes are tried in order of depth, so that is also one with
    // the fewest moves.
    if (score > highest_score_) {
        highest_score_ = score;
        highest_ = Event{index, move, w.current_room};
    }
    // The room before the move. Deaths are filed under it, since the player may stand somewhere
    // else afterwards.
    const int from = state.saved.current_room;
    if (w.game_won) {
        if (!win_) win_ = Event{index, move, w.current_room};
        return;
    }
    if (w.player_dead) {
        // try_emplace keeps an entry that is already there, so a room shows the first death found,
        // at the least depth.
        deaths_.try_emplace(from, Event{index, move, w.current_room});
        return;
    }
    if (w.game_ended) {
        endings_.try_emplace(w.current_room, Event{index, move, w.current_room});
        return;
    }
    // The player died but goes on with another life: the move is listed as a death, and the state
    // is still explored further.
    if (w.life_number != state.saved.life_number) deaths_.try_emplace(from, Event{index, move, w.current_room});
    ExploredState after{capture_saved_game(w, g_.files.dat_file_name), g_.turn.new_life, g_.rooms.first_visit,
                        w.number_entered, w.answer_correct};
    // insert gives false for a known key, and the state is dropped. The generator is not part of
    // the key, so states that differ only in the draws to come count as one, and the first keeps
    // its generator.
    if (!keys_.insert(codec_->key(after)).second) return;
    // move is given away after its last use. The parent's depth is read while the new node is
    // being built, before push_back can relocate the vector.
    nodes_.push_back({codec_->encode(after), index, std::move(move), g_.random, nodes_[index].depth + 1});
}

std::vector<std::string> Explorer::path_to(uint32_t node) const {
    std::vector<std::string> path;
    while (node != 0) {
        path.push_back(nodes_[node].move);
        node = nodes_[node].parent;
    }
    return {path.rbegin(), path.rend()};
}

std::string Explorer::path_text(uint32_t node, const std::string& last) const {
    std::vector<std::string> path = path_to(node);
    if (!last.empty()) path.push_back(last);
    std::string out;
    std::size_t column = 4;
    for (std::size_t k = 0; k < path.size(); ++k) {
        std::string item = shown(path[k]) + (k + 1 < path.size() ? "," : "");
        // An item moves to the next line whole. At column 70, NORTH with its comma and a blank
        // takes 7 and ends at 77, which fits; EXAMINE with both takes 9, reaches 79 and starts a
        // new line.
        if (column + item.size() + 1 > 78) {
            out += "\n   ";
            column = 3;
        }
        out += " " + item;
        column += item.size() + 1;
    }
    return out;
}

std::string Explorer::room_name(int room) const {
    const World& w = g_.world;
    if (!w.is_room(room)) return "room " + std::to_string(room);
    return utf8_of(w.room(room).name.view()) + " (room " + std::to_string(room) + ")";
}

// The list a command is filed under, as its source names it.
std::string list_name(const World& w, int command) {
    for (int index = 0; index < IndexCount; ++index) {
        // The range is inclusive. An empty list has the end -1, so no command number falls into
        // it.
        if (command >= w.command_start[static_cast<std::size_t>(index)] &&
            command <= w.command_end[static_cast<std::size_t>(index)]) {
            if (index == IndexAnyone) return "ANYONE";
            if (index == IndexEveryone) return "EVERYONE";
            if (index > LastVerb) {
                return w.is_creature(index) ? "the creature " + w.creature(index).name.str() : std::to_string(index);
            }
            return std::string(w.verbs[static_cast<std::size_t>(index)].view());
        }
    }
    return "no list";
}

// A command's tokens as the source writes them, with the ids of the rooms
// and things they name.
std::string tokens_text(const MetaCommand& command, const std::map<int, std::string>& ids) {
    std::string out;
    for (const TokenStep& step : token_steps(command.tokens)) {
        const TokenInfo* info = token_info(step.token);
        out += (out.empty() ? "" : " ") + (info != nullptr ? std::string(info->name) : std::to_string(step.token));
        for (int p = 1; info != nullptr && p <= info->operands; ++p) {
            const int value = p == 1 ? step.p1 : step.p2;
            const OperandKind kind = info->kinds[static_cast<std::size_t>(p - 1)];
            // Operands of other kinds stay numbers: in the command IS_PRESENT lamp PRINT_MESSAGE
            // 7, the 200 stored for the lamp is printed as its id, while the message number
            // remains 7.
            const bool names = kind == OperandKind::Room || kind == OperandKind::Object || kind == OperandKind::Thing ||
                               kind == OperandKind::Location;
            if (kind == OperandKind::Location && (value == Nowhere || value == Carried || value == Worn)) {
                out += value == Nowhere ? " nowhere" : value == Carried ? " carried" : " worn";
            } else if (names && ids.count(value) != 0) {
                out += " " + ids.at(value);
            } else {
                out += " " + std::to_string(value);
            }
        }
    }
    return out;
}

ExploreSummary Explorer::report(std::ostream& out) {
    const World& w = g_.world;
    GameImage image;
    image.world = w;
    const std::map<int, std::string> ids = object_ids(image);
    ExploreSummary summary;
    summary.states = static_cast<long>(nodes_.size());
    summary.commands = commands_;
    summary.seconds = seconds_;
    summary.complete = next_ >= nodes_.size();
    out << "Explored " << g_.files.game_name.str()
        << " breadth first from its start: " << plural(summary.states, "state", "states") << ", "
        << plural(summary.commands, "command", "commands") << " tried, in " << std::fixed;
    out.precision(1);
    out << seconds_ << " s.\n";
    if (summary.complete) {
        out << "Every state found was tried: the search is complete.\n";
    } else {
        out << "The budget stopped the search (" << options_.max_states << " states"
            << (options_.max_seconds > 0 ? " or " + std::to_string(static_cast<long>(options_.max_seconds)) + " s"
                                         : std::string())
            << ") after " << next_ << " states were tried, down to " << nodes_[next_ > 0 ? next_ - 1 : 0].depth + 1
            << " commands from the start: what follows holds for that much of the game.\n";
    }
    out << "Random tokens ran on the seeded generator (seed " << options_.seed
        << "): each command list below replays with talvo --seed " << options_.seed
        << "; other draws of chance were not tried.\n";
    out << "Left out of the states, as they change only texts: the move count";
    if (!codec_->unread_counters().empty()) out << ", the counters no condition reads";
    if (codec_->seen_flags_left_out()) out << ", the rooms seen";
    out << ", BRIEF and VERBOSE.\n\n";

    // Rooms.
    std::vector<int> unreached;
    int rooms = 0;
    for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) {
        if (!is_real(w.room(r).name.view())) continue;
        ++rooms;
        if (rooms_reached_.count(r) == 0) unreached.push_back(r);
    }
    summary.rooms_unreached = static_cast<int>(unreached.size());
    out << "Rooms never reached: " << unreached.size() << " of " << rooms << "\n";
    for (int r : unreached) out << "  " << room_name(r) << "\n";

    // Score.
    summary.highest_score = highest_score_;
    summary.possible_score = end_report(g_, 0).possible_score;
    out << "\nHighest score reached: " << highest_score_ << " of a possible " << summary.possible_score << "\n";
    if (highest_) out << "  by:" << path_text(highest_->node, highest_->move) << "\n";
    std::vector<std::string> never;
    for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) {
        if (is_real(w.room(r).name.view()) && w.room(r).points != 0 && rooms_reached_.count(r) == 0) {
            never.push_back(room_name(r) + ": " + std::to_string(w.room(r).points) + " points, never reached");
        }
    }
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        if (is_real(w.noun(n).name.view()) && w.noun(n).points != 0 && things_scored_.count(n) == 0) {
            never.push_back("the noun " + w.noun(n).name.str() + ": " + std::to_string(w.noun(n).points) +
                            " points, never carried or in the treasure room");
        }
    }
    const auto& fired = g_.world.fired_commands;
    for (int n = 1; n <= w.command_count; ++n) {
        const MetaCommand& c = w.commands[static_cast<std::size_t>(n)];
        if (c.verb_code >= 2000 || fired[static_cast<std::size_t>(n)]) continue;
        const std::string tokens = tokens_text(c, ids);
        const std::size_t at = tokens.find("ADD_POINTS ");
        if (at != std::string::npos) {
            // ADD_POINTS and its blank are 11 characters, so the search for the next blank starts
            // at the number: ADD_POINTS 5 DONE gives ADD_POINTS 5. With no blank after the number,
            // the length runs past the end and substr takes the rest.
            never.push_back("command " + std::to_string(n) + " (under " + list_name(w, n) +
                            "): " + tokens.substr(at, tokens.find(' ', at + 11) - at) + ", never fired");
        }
    }
    out << "Points never awarded: " << (never.empty() ? "none" : std::to_string(never.size())) << "\n";
    for (const std::string& line : never) out << "  " << line << "\n";

    // Deaths and endings.
    summary.deaths = static_cast<int>(deaths_.size());
    out << "\nDeaths: " << deaths_.size() << (deaths_.empty() ? "" : " (by the room of the fatal move)") << "\n";
    for (const auto& [room, event] : deaths_) {
        // One more than the path, because the fatal move is not part of it.
        out << "  in " << room_name(room) << ", after "
            << plural(static_cast<long>(path_to(event.node).size() + 1), "command", "commands") << ":\n   "
            << path_text(event.node, event.move) << "\n";
    }
    out << "Endings other than a win: " << endings_.size() << "\n";
    for (const auto& [room, event] : endings_) {
        out << "  in " << room_name(room) << ", after "
            << plural(static_cast<long>(path_to(event.node).size() + 1), "command", "commands") << ":\n   "
            << path_text(event.node, event.move) << "\n";
    }

    // Commands.
    std::vector<int> unfired;
    for (int n = 1; n <= w.command_count; ++n) {
        if (w.commands[static_cast<std::size_t>(n)].verb_code < 2000 && !fired[static_cast<std::size_t>(n)]) {
            unfired.push_back(n);
        }
    }
    summary.commands_never_fired = static_cast<int>(unfired.size());
    out << "\nThe author's commands that never fired: " << unfired.size() << "\n";
    for (int n : unfired) {
        const MetaCommand& c = w.commands[static_cast<std::size_t>(n)];
        out << "  command " << n << " under " << list_name(w, n) << ": " << c.verb.str() << " " << c.noun.str() << " "
            << c.object.str() << ": " << tokens_text(c, ids) << "\n";
    }

    // The win.
    summary.won = win_.has_value();
    if (win_) {
        out << "\nA win, after " << plural(static_cast<long>(path_to(win_->node).size() + 1), "command", "commands")
            << ":\n   " << path_text(win_->node, win_->move) << "\n";
    } else {
        out << "\nNo win was found" << (summary.complete ? ": the game cannot be won" : " within the budget") << ".\n";
    }
    return summary;
}

}  // namespace

ExploreSummary explore(const std::string& game, const ExploreOptions& options, std::ostream& out, std::string& error) {
    // Declared before explorer and so destroyed after it, which matters because Explorer holds
    // references to the session's game and terminal.
    std::unique_ptr<GameSession> session = GameSession::open(game, options.seed, error);
    if (!session) return {};
    Explorer explorer(*session, options);
    if (!explorer.start(error)) return {};
    explorer.run();
    return explorer.report(out);
}

}  // namespace talvo::check
