// Saved games: the text file NAME.$AV that keeps the changeable part of the
// world, one value per line with DOS line ends.
//
// Writing takes the saved fields of a World into a SavedGame and formats it.
// Reading parses a whole text into a complete SavedGame and checks every
// line against the world it is meant for; only a text that passed every
// check is applied, so a damaged file never changes the world.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/bounded_string.h"
#include "world/records.h"
#include "world/world.h"

namespace talvo {

inline constexpr std::string_view SaveExtension = ".$AV";

struct SavedRoom {
    bool seen_flag = false;
    int16_t item_count = 0;
    std::array<int16_t, ExitCount> exits{};
    bool operator==(const SavedRoom&) const = default;
};

struct SavedNoun {
    bool is_open = false;
    bool is_on = false;
    bool is_locked = false;
    bool can_shoot = false;
    int16_t shots = 0;
    int16_t location = 0;
    int16_t item_count = 0;
    WordStr position;
    bool operator==(const SavedNoun&) const = default;
};

struct SavedCreature {
    int16_t location = 0;
    int16_t item_count = 0;
    int16_t attack_count = 0;
    int16_t anger = 0;
    bool follows_player = false;
    bool operator==(const SavedCreature&) const = default;
};

// The saved fields in the order of the file.
struct SavedGame {
    WordStr game;              // the game's NAME.DAT
    int32_t fingerprint = 0;   // records in the description file
    int16_t turn_count = 0;
    int16_t save_count = 0;
    int16_t restore_count = 0;
    int16_t bonus_points = 0;
    int16_t treasure_room = 0;
    int16_t max_score = 0;
    int16_t life_number = 0;
    int16_t carried_count = 0;
    int16_t worn_count = 0;
    bool verbose_mode = true;
    int16_t current_room = 0;
    std::array<bool, FlagCount> flags{};
    std::array<int16_t, CounterCount> counters{};
    std::array<int16_t, VariableCount> variables{};
    std::vector<SavedRoom> rooms;          // rooms 2..max_room
    std::vector<SavedNoun> nouns;          // nouns 200..max_noun
    std::vector<SavedCreature> creatures;  // creatures 300..max_creature
    bool operator==(const SavedGame&) const = default;
};

// Object numbers that have records in this world, for every loop over them.
[[nodiscard]] int last_room(const World& world);      // below FirstRoom: no rooms
[[nodiscard]] int last_noun(const World& world);      // below FirstNoun: no nouns
[[nodiscard]] int last_creature(const World& world);  // below FirstCreature: no creatures

// The saved fields of the world as they are now.
[[nodiscard]] SavedGame capture_saved_game(const World& world, const WordStr& dat_file_name);

// Sets exactly the saved fields of the world. The saved game must have been
// taken from, or checked against, this world (one entry per record).
void apply_saved_game(const SavedGame& saved, World& world);

// The file's text: every value on its own line, each line ended by CR LF.
[[nodiscard]] std::string format_saved_game(const SavedGame& saved);
// The same text appended to `text`.
void append_saved_game(const SavedGame& saved, std::string& text);

enum class SaveFault {
    None,
    OtherGame,            // line 1 names another game
    ChangedDescriptions,  // line 2 differs from the description file's record count
    Damaged,              // any other fault: see line and reason
};

struct SaveCheck {
    SaveFault fault = SaveFault::None;
    int line = 0;         // line of a Damaged fault, counted from 1
    std::string reason;   // what is wrong with that line
    WordStr saved_game;   // line 1 as read, for the OtherGame message
    SavedGame saved;      // complete only when fault is None
};

// Parses and checks a whole saved-game text for the world (its maxima and
// description file) and the game named dat_file_name. Lines may end in
// CR LF or LF; the last line must be ended too, and nothing but an end-of-
// file mark (Ctrl-Z) may follow it. The game and the description file are
// checked first; then every line must be present, every number a decimal in
// the 16-bit range, every word one of its pair, the current room a room of
// this game and each item count within its number of nouns and creatures.
[[nodiscard]] SaveCheck parse_saved_game(std::string_view text, const World& world, const WordStr& dat_file_name);

}  // namespace talvo
