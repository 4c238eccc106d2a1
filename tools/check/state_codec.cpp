/*
 * Packs an explorer state into a compact string and unpacks it again. A state is flattened into
 * one row of 16-bit cells in a fixed order, and only the cells that differ from the start state's
 * row are written out. The constructor prepares that start row and a mask of cells that cannot
 * affect the game's conditions; encoding uses the full row, while the key blanks the masked cells
 * first. Decoding patches a copy of the start row and reads it back in the flattening order. The
 * table of position words grows as states are flattened, so a string must be decoded by the codec
 * that encoded it.
 */
#include "state_codec.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "command_words.h"
#include "world/tables.h"

namespace talvo::check {
namespace {

// The tokens of every command, as (token, first operand).
std::vector<std::pair<int, int>> tokens_of(const World& w) {
    std::vector<std::pair<int, int>> found;
    // Commands are numbered from 1, so entry 0 is passed over; the second bound keeps the index
    // inside the vector if the count is larger than it.
    for (int n = 1; n <= w.command_count && n < static_cast<int>(w.commands.size()); ++n) {
        const MetaCommand& command = w.commands[static_cast<std::size_t>(n)];
        if (command.verb_code >= 2000) continue;
        for (const TokenStep& step : token_steps(command.tokens)) found.emplace_back(step.token, step.p1);
    }
    return found;
}

// Where the fields lie in the row.
enum : std::size_t {
    // These offsets must follow the order in which flatten pushes and decode reads. The fifteen
    // single cells take 0 to 14, so Flags begins at 15 and the arrays follow one after the other.
    TurnCount,
    SaveCount,
    RestoreCount,
    BonusPoints,
    TreasureRoom,
    MaxScore,
    LifeNumber,
    CarriedCount,
    WornCount,
    VerboseMode,
    CurrentRoom,
    NewLife,
    FirstVisit,
    NumberEntered,
    AnswerCorrect,
    Flags,
    Counters = Flags + FlagCount,
    Variables = Counters + CounterCount,
    Rooms = Variables + VariableCount,
};
// Cells per room: the seen flag, the item count, then the exits.
constexpr std::size_t RoomFields = 2 + ExitCount;

}  // namespace

StateCodec::StateCodec(const ExploredState& start, const World& world) : shape_(start) {
    std::set<int> read_counters;
    for (auto [token, operand] : tokens_of(world)) {
        // The first operand of a counter test is the number of the counter it reads.
        if (token == token_number("COUNTER_EQ") || token == token_number("COUNTER_GT") ||
            token == token_number("COUNTER_LT")) {
            read_counters.insert(operand);
        }
        if (token == token_number("FIRST_VISIT") || token == token_number("SCORE_EQ") ||
            token == token_number("SCORE_GT") || token == token_number("SCORE_LT")) {
            seen_read_ = true;
        }
    }
    // A word shared by several nouns is stored again, but flatten takes its first place: words A,
    // A, B give the numbers 0, 0, 2.
    for (const SavedNoun& noun : start.saved.nouns) positions_.push_back(noun.position);
    flatten(start, start_row_);
    masked_.assign(start_row_.size(), false);
    masked_[TurnCount] = true;
    masked_[VerboseMode] = true;
    for (int c = 0; c < CounterCount; ++c) {
        if (read_counters.count(c) == 0) {
            masked_[Counters + static_cast<std::size_t>(c)] = true;
            unread_counters_.push_back(c);
        }
    }
    if (!seen_read_) {
        // The seen flag is the first cell of its room, so the room at index 2 has it at Rooms + 2
        // * RoomFields.
        for (std::size_t r = 0; r < start.saved.rooms.size(); ++r) masked_[Rooms + r * RoomFields] = true;
    }
    // Masked cells are zero here and zeroed again in key, so they compare equal and add nothing to
    // a key.
    start_key_row_ = start_row_;
    for (std::size_t i = 0; i < masked_.size(); ++i) {
        if (masked_[i]) start_key_row_[i] = 0;
    }
}

void StateCodec::flatten(const ExploredState& state, std::vector<int16_t>& row) {
    const SavedGame& s = state.saved;
    row.clear();
    for (int16_t v : {s.turn_count, s.save_count, s.restore_count, s.bonus_points, s.treasure_room, s.max_score,
                      s.life_number, s.carried_count, s.worn_count, static_cast<int16_t>(s.verbose_mode),
                      s.current_room, static_cast<int16_t>(state.new_life), static_cast<int16_t>(state.first_visit),
                      state.number_entered, static_cast<int16_t>(state.answer_correct)}) {
        row.push_back(v);
    }
    for (bool f : s.flags) row.push_back(f);
    for (int16_t c : s.counters) row.push_back(c);
    for (int16_t v : s.variables) row.push_back(v);
    for (const SavedRoom& r : s.rooms) {
        row.push_back(r.seen_flag);
        row.push_back(r.item_count);
        for (int16_t e : r.exits) row.push_back(e);
    }
    for (const SavedNoun& n : s.nouns) {
        // A position word is stored as its number in positions_. A new word goes at the end, which
        // leaves the numbers in strings already encoded valid.
        auto at = std::find(positions_.begin(), positions_.end(), n.position);
        if (at == positions_.end()) at = positions_.insert(positions_.end(), n.position);
        for (int16_t v : {static_cast<int16_t>(n.is_open), static_cast<int16_t>(n.is_on),
                          static_cast<int16_t>(n.is_locked), static_cast<int16_t>(n.can_shoot), n.shots, n.location,
                          n.item_count, static_cast<int16_t>(at - positions_.begin())}) {
            row.push_back(v);
        }
    }
    for (const SavedCreature& c : s.creatures) {
        for (int16_t v : {c.location, c.item_count, c.attack_count, c.anger, static_cast<int16_t>(c.follows_player)}) {
            row.push_back(v);
        }
    }
}

// Each differing cell gives four bytes, its index and then its new value, not the change: cell 10
// going from 3 to 7 gives 10 and 7. Cells go in rising order, so equal rows give equal strings,
// and a row equal to `from` gives an empty one. `from` must be at least as long as `row`.
std::string StateCodec::difference(const std::vector<int16_t>& row, const std::vector<int16_t>& from) const {
    std::string out;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == from[i]) continue;
        const auto index = static_cast<uint16_t>(i);
        const int16_t value = row[i];
        char bytes[4];
        std::memcpy(bytes, &index, 2);
        std::memcpy(bytes + 2, &value, 2);
        out.append(bytes, 4);
    }
    return out;
}

std::string StateCodec::encode(const ExploredState& state) {
    flatten(state, row_);
    return difference(row_, start_row_);
}

// Works on the shared scratch row, as encode does, so neither can be const. Decoding a key would
// give the masked cells their start values, not the state's own.
std::string StateCodec::key(const ExploredState& state) {
    flatten(state, row_);
    for (std::size_t i = 0; i < masked_.size(); ++i) {
        if (masked_[i]) row_[i] = 0;
    }
    return difference(row_, start_key_row_);
}

ExploredState StateCodec::decode(const std::string& encoded) const {
    // Cells missing from the string are those equal to the start, so the start row supplies them.
    std::vector<int16_t> row = start_row_;
    for (std::size_t k = 0; k + 4 <= encoded.size(); k += 4) {
        uint16_t index;
        int16_t value;
        std::memcpy(&index, encoded.data() + k, 2);
        std::memcpy(&value, encoded.data() + k + 2, 2);
        row[index] = value;
    }
    ExploredState state = shape_;
    SavedGame& s = state.saved;
    std::size_t i = 0;
    // Hands out the cells strictly in sequence. Each read below must match a push in flatten; one
    // added, dropped or moved on one side only would shift everything after it.
    auto next = [&]() { return row[i++]; };
    s.turn_count = next();
    s.save_count = next();
    s.restore_count = next();
    s.bonus_points = next();
    s.treasure_room = next();
    s.max_score = next();
    s.life_number = next();
    s.carried_count = next();
    s.worn_count = next();
    s.verbose_mode = next() != 0;
    s.current_room = next();
    state.new_life = next() != 0;
    state.first_visit = next() != 0;
    state.number_entered = next();
    state.answer_correct = next() != 0;
    for (bool& f : s.flags) f = next() != 0;
    for (int16_t& c : s.counters) c = next();
    for (int16_t& v : s.variables) v = next();
    for (SavedRoom& r : s.rooms) {
        r.seen_flag = next() != 0;
        r.item_count = next();
        for (int16_t& e : r.exits) e = next();
    }
    for (SavedNoun& n : s.nouns) {
        n.is_open = next() != 0;
        n.is_on = next() != 0;
        n.is_locked = next() != 0;
        n.can_shoot = next() != 0;
        n.shots = next();
        n.location = next();
        n.item_count = next();
        // Turns the number back into its word, which relies on positions_ never being reordered or
        // shortened.
        n.position = positions_[static_cast<std::size_t>(next())];
    }
    for (SavedCreature& c : s.creatures) {
        c.location = next();
        c.item_count = next();
        c.attack_count = next();
        c.anger = next();
        c.follows_player = next() != 0;
    }
    return state;
}

}  // namespace talvo::check
