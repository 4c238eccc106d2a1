// The explorer: plays a game breadth first from its start, trying in each
// state every command the vocabulary makes there (vocabulary.h), and keeps
// each new state (state_codec.h) up to a budget of states or seconds. Each
// command runs in memory: the state is put back into the world as undo
// does, one prompt is played, and the state it leaves is taken.
//
// The report: the rooms never reached; the points never awarded and the
// highest score reached against the possible score; each death (by the
// room of the move that led to it) and each ending with the shortest
// command list that reaches it; the author's commands that never fired;
// and a winning command list when one was found. The generator of random
// tokens is the seeded one of `talvo --seed N`; each state keeps it as the
// first command list that reached it left it, so every list of the report
// replays so.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace talvo::check {

struct ExploreOptions {
    long max_states = 100000;
    double max_seconds = 0;  // 0: no limit of time
    uint64_t seed = 1;
};

struct ExploreSummary {
    long states = 0;
    long commands = 0;
    double seconds = 0;
    bool complete = false;  // every state found was tried: the budget never stopped the search
    int rooms_unreached = 0;
    int highest_score = 0;
    int possible_score = 0;
    int deaths = 0;
    bool won = false;
    int commands_never_fired = 0;
};

// Explores the game and writes the report to `out`; an empty `error` unless
// the game could not be loaded.
[[nodiscard]] ExploreSummary explore(const std::string& game, const ExploreOptions& options, std::ostream& out,
                                     std::string& error);

}  // namespace talvo::check
