// The explorer's states: the saved-game capture (what SAVE and undo keep),
// with what else decides the next turn (a new life's first turn, a room
// entered for the first time, the last answers to the author's number and
// question), laid out as one
// row of numbers, and kept as its difference from the start: a few bytes.
//
// The state's key for telling states apart leaves out what only changes a
// text: the move count; a counter that no condition reads; the rooms' seen
// flags when no condition reads them (FIRST_VISIT, the score tests); and
// BRIEF and VERBOSE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/saved_game.h"

namespace talvo::check {

struct ExploredState {
    SavedGame saved;
    bool new_life = false;
    bool first_visit = false;
    int16_t number_entered = 0;
    bool answer_correct = false;
};

class StateCodec {
public:
    // `start` gives the shape (the numbers of rooms, nouns, creatures);
    // `world` the conditions that decide what the key leaves out.
    StateCodec(const ExploredState& start, const World& world);

    // The whole state, as its difference from the start.
    [[nodiscard]] std::string encode(const ExploredState& state);
    // The key: the difference from the start of what is not left out.
    [[nodiscard]] std::string key(const ExploredState& state);
    [[nodiscard]] ExploredState decode(const std::string& encoded) const;

    // What the key leaves out, for the report.
    [[nodiscard]] const std::vector<int>& unread_counters() const { return unread_counters_; }
    [[nodiscard]] bool seen_flags_left_out() const { return !seen_read_; }

private:
    void flatten(const ExploredState& state, std::vector<int16_t>& row);
    [[nodiscard]] std::string difference(const std::vector<int16_t>& row, const std::vector<int16_t>& from) const;

    ExploredState shape_;
    std::vector<int16_t> start_row_;
    std::vector<int16_t> start_key_row_;
    std::vector<bool> masked_;        // left out of the key
    std::vector<WordStr> positions_;  // the nouns' position words, by number
    std::vector<int> unread_counters_;
    bool seen_read_ = false;
    std::vector<int16_t> row_;  // scratch
};

}  // namespace talvo::check
