// The one world a game plays: records, description index, parameters, the
// player's progress and the author's flags, counters and variables.
#pragma once

#include <array>
#include <vector>
#include <cstdint>
#include <filesystem>
#include <string>

#include "world/bounded_string.h"
#include "world/descr_file.h"
#include "world/indexes.h"
#include "world/records.h"

namespace talvo {

inline constexpr int VerbCount = 106;      // verb numbers 0..105
inline constexpr int TokenCount = 256;     // token numbers 0..255 (0..170 defined)
inline constexpr int QuestionCount = 25;   // questions 1..25
inline constexpr int MessageCount = 250;   // messages 1..250
inline constexpr int FlagCount = 256;
inline constexpr int CounterCount = 26;
inline constexpr int VariableCount = 26;
inline constexpr int IndexCount = 400;     // command_start / command_end 0..399

// Where the game's files are and what they are called.
struct GameFiles {
    std::filesystem::path directory;  // the game's directory ("" = current)
    // Where saved games are written, and RESTORE looks first, when it is not
    // the game's directory (a folder of the player's own): see save_folder.
    std::filesystem::path save_directory;
    WordStr game_name;                // bare name, upper case
    WordStr dat_file_name;            // NAME.DAT, the identity in saved games
    WordStr ttl_file_name;
    WordStr descr_file_name;
    WordStr ins_file_name;
    bool final_version = false;
    bool echo_upper = true;
    bool bios_output = false;  // the /B switch; no effect on this console
};

// The records, by object number (rooms 0..199, nouns 200..299, creatures
// 300..399), that were reached for writing since the undo image last read
// them: every non-const room(), noun() and creature() marks its record, so
// that the image reads again only those (world/save_image.h). The record
// arrays are written through those three alone.
struct RecordMarks {
    std::array<uint64_t, (LastCreatureSlot + 64) / 64> bits{};
    void mark(int n) { bits[static_cast<std::size_t>(n) >> 6] |= uint64_t{1} << (n & 63); }
    void clear() { bits = {}; }
};

struct World {
    // Records. Rooms are indexed by room number (slots 0 and 1 unused);
    // nouns and creatures by object number less 200 and 300.
    std::array<Room, LastRoomSlot + 1> rooms{};
    std::array<Noun, 100> nouns{};
    std::array<Creature, 100> creatures{};
    std::array<MetaCommand, MaxCommands + 1> commands{};  // 1..command_count

    // Description index, each table indexed by object or message number.
    std::array<DescrRange, 200> room_descr{};
    std::array<DescrRange, 200> special_descr{};
    std::array<DescrRange, 300> help_and_noun_descr{};  // rooms 2..199 HELP, nouns 200..299 NOUN_DESCR
    std::array<DescrRange, 300> push_descr{};
    std::array<DescrRange, 300> pull_descr{};
    std::array<DescrRange, 300> text_descr{};
    std::array<DescrRange, 300> turn_descr{};
    std::array<DescrRange, 300> play_descr{};
    std::array<DescrRange, 400> creature_descr{};
    std::array<DescrRange, MessageCount + 1> message_descr{};
    DescrRange intro_descr{};

    // Game parameters.
    int16_t start_room = 0;
    int16_t treasure_room = 0;
    int16_t resurrection_room = 0;
    int16_t max_lives = 0;
    int16_t max_score = 0;
    int16_t max_room = 0;
    int16_t max_noun = 199;
    int16_t max_creature = 0;
    int16_t command_count = 0;
    bool has_meta_commands = false;
    std::array<LineStr, QuestionCount + 1> questions{};  // 1..25
    std::array<LineStr, QuestionCount + 1> answers{};
    std::array<int16_t, IndexCount> command_start{};
    std::array<int16_t, IndexCount> command_end{};

    // Verb table and token parameter counts.
    std::array<WordStr, VerbCount> verbs{};
    std::array<LineStr, VerbCount> verb_synonyms{};
    int16_t last_verb = 105;
    std::array<int16_t, TokenCount> token_params{};

    // Player progress.
    int16_t current_room = 0;
    int16_t turn_count = 0;
    int16_t life_number = 1;
    int16_t bonus_points = 0;
    int16_t save_count = 0;
    int16_t restore_count = 0;
    int16_t carried_count = 0;
    int16_t worn_count = 0;
    bool verbose_mode = true;
    bool player_dead = false;
    bool game_won = false;
    bool game_ended = false;
    int16_t score = 0;

    // Author state.
    std::array<bool, FlagCount> flags{};
    std::array<int16_t, CounterCount> counters{};
    std::array<int16_t, VariableCount> variables{};
    // The last answers to the author's number and question actions (not saved).
    int16_t number_entered = 0;
    bool answer_correct = false;

    // Number of 81-byte records in the description file: the game's
    // fingerprint in saved games.
    int32_t descr_record_count = 0;
    // NAME.D$$, open from the end of loading to the end of the game.
    DescrFile descr_file;

    // Built from the records after loading (world/indexes.h).
    WordIndex words;
    CommandCode code;
    PointsIndex scoring;
    // Empty unless a tool that watches the game (talvo-check --explore)
    // sizes it to the commands (1..command_count): the interpreter marks
    // each command whose actions run.
    std::vector<bool> fired_commands;
    // The records written since undo last read them.
    RecordMarks written;

    // Object-number tests against the loaded maxima.
    [[nodiscard]] bool is_room(int n) const { return n >= FirstRoom && n <= max_room && n <= LastRoomSlot; }
    [[nodiscard]] bool is_noun(int n) const { return n >= FirstNoun && n <= max_noun && n <= LastNounSlot; }
    [[nodiscard]] bool is_creature(int n) const {
        return n >= FirstCreature && n <= max_creature && n <= LastCreatureSlot;
    }
    [[nodiscard]] bool is_thing(int n) const { return is_noun(n) || is_creature(n); }

    // Record access. Callers check the number first; a number outside the
    // tables is a programming error and throws std::out_of_range. The
    // non-const forms mark the record written: code that only reads takes
    // the const ones (std::as_const), so that undo need not look again.
    Room& room(int n) {
        Room& r = rooms.at(static_cast<std::size_t>(n));
        written.mark(n);
        return r;
    }
    const Room& room(int n) const { return rooms.at(static_cast<std::size_t>(n)); }
    Noun& noun(int n) {
        Noun& r = nouns.at(static_cast<std::size_t>(n - FirstNoun));
        written.mark(n);
        return r;
    }
    const Noun& noun(int n) const { return nouns.at(static_cast<std::size_t>(n - FirstNoun)); }
    Creature& creature(int n) {
        Creature& r = creatures.at(static_cast<std::size_t>(n - FirstCreature));
        written.mark(n);
        return r;
    }
    const Creature& creature(int n) const { return creatures.at(static_cast<std::size_t>(n - FirstCreature)); }

    // Fields that nouns and creatures share; n must be a noun or creature.
    [[nodiscard]] const WordStr& thing_name(int n) const { return n >= FirstCreature ? creature(n).name : noun(n).name; }
    [[nodiscard]] const LineStr& thing_short_descr(int n) const {
        return n >= FirstCreature ? creature(n).short_descr : noun(n).short_descr;
    }
    [[nodiscard]] const WordStr& thing_adjective(int n) const {
        return n >= FirstCreature ? creature(n).adjective : noun(n).adjective;
    }

    // Item counts: every change of a location is paired with adjust_count
    // of the old location by -1 and of the new one by +1.
    void adjust_count(int location, int delta);
    [[nodiscard]] int16_t count_at(int location) const;
};

// Fixed word tables indexed by creature gender or noun plural.
inline constexpr std::array<const char*, 3> pronoun_subject_cap{"It", "She", "He"};
inline constexpr std::array<const char*, 3> pronoun_subject{"it", "she", "he"};
inline constexpr std::array<const char*, 3> pronoun_object{"it", "her", "him"};
inline constexpr std::array<const char*, 3> snarl_word{"snarls", "scowls", "scowls"};
inline constexpr std::array<const char*, 3> scream_word{"screeches", "screams", "screams"};
inline constexpr std::array<const char*, 2> is_are{"is", "are"};
inline constexpr std::array<const char*, 2> it_them{"it", "them"};

// "are" for a plural noun, "is" for anything else; "them" / "it" likewise.
[[nodiscard]] const char* is_word(const World& world, int object);
[[nodiscard]] const char* it_word(const World& world, int object);

}  // namespace talvo
