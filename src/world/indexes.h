// Indexes of a loaded world, built once after loading so that a turn needs
// no scan with string compares:
//
// - the game's words: every verb-table word, every word of a verb's synonym
//   line, every noun and creature name or synonym, every word of the
//   meta-commands, in one sorted table. A word's number is its place
//   in the table. For each word: the first verb-table entry it is, the
//   last verb whose synonym line holds it, and the nouns and creatures it
//   names, in lookup order (nouns, then creatures).
// - the meta-commands decoded: the three words as word numbers (or
//   "any"), whether the record is a REDIRECT target, and the token slots as
//   a list of steps (token, NOT, operands, what follows) with the walk over
//   the 30 slots done once (the AT_ROOM tests of the empty slots after the
//   last token, which can change nothing, left out); and those steps
//   compiled into one program (world/command_program.h).
// - the rooms, nouns and creatures worth points, for the score.
//
// The records stay as they were loaded: saved games, the dumper and the
// interpreter's trace read them. Words, names, synonym lines, token
// operand counts, commands and points do not change during play (a restore changes
// none of them); code that changes them by hand (tests, fuzz targets) calls
// build_indexes again. A world without indexes (never built) is still
// played correctly, through the records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/command_program.h"

namespace talvo {

struct World;

// Word numbers: a place in the word table, or one of these.
inline constexpr int NoWord = -1;   // a word the game does not know
inline constexpr int AnyWord = -2;  // a command's field "ANY": fits every word

class WordIndex {
public:
    // The number of a word; NoWord when the game does not know it.
    [[nodiscard]] int find(std::string_view word) const;
    [[nodiscard]] std::string_view word(int number) const;
    [[nodiscard]] bool empty() const { return words_.empty(); }
    [[nodiscard]] int size() const { return static_cast<int>(words_.size()); }

    // The first verb-table entry equal to the word, -1 for none.
    [[nodiscard]] int verb(int number) const;
    // The last verb (1..105) whose synonym line holds the word, 0 for none.
    [[nodiscard]] int synonym_of(int number) const;
    // The nouns and creatures the word names, in lookup order.
    [[nodiscard]] std::span<const int16_t> things(int number) const;

    // Whether lookups by this index answer for the word as the scans of the
    // records would: the index is built and the word holds no blank (a
    // word with blanks could span several words of a synonym line).
    [[nodiscard]] bool answers_for(std::string_view word) const {
        if (words_.empty()) return false;
        for (char c : word) {
            if (c == ' ') return false;
        }
        return true;
    }

    // Indexes the words of the world's records (build_indexes calls it).
    void build(const World& world);

private:
    struct Entry {
        int16_t verb = -1;
        int16_t synonym_of = 0;
        uint32_t things_begin = 0;
        uint32_t things_count = 0;
    };
    std::vector<std::string> words_;  // sorted, unique
    std::vector<Entry> entries_;      // one per word
    std::vector<int16_t> things_;
    // An open-addressed hash table of the word numbers (-1 for a free
    // slot), a power of two at least twice the words: find hashes the word
    // once and compares it with about one word of the table.
    std::vector<int32_t> slots_;
};

// One step of a decoded command: what the interpreter does at one token.
// The commonest cheap tokens get an op of their own, given at load only
// where the operands are in range, so that the interpreter does them with
// no further check; every other step has op General.
enum class StepOp : uint8_t {
    General,
    RoomEq, RoomGt, RoomLt,     // AT_ROOM, AT_ROOM_GT, AT_ROOM_LT
    TurnsEq, TurnsGt, TurnsLt,  // TURNS_EQ, TURNS_GT, TURNS_LT
    VarEq, VarGt, VarLt,        // VAR_EQ, VAR_GT, VAR_LT of a variable that exists
    FlagOn, FlagOff,            // of a flag that exists
    NounCarried,                // IS_CARRIED of a noun
    Chance,                     // CHANCE
    VarSet, VarAdd, VarSub,     // of a variable that exists
    FlagSet, FlagClear,         // of a flag that exists
    Done,
};

struct CommandStep {
    int16_t p1 = 0;
    int16_t p2 = 0;
    int16_t slot = 0;     // the token's slot as stored (for the message of an illegal token)
    uint8_t token = 0;    // slot & 0xFF
    uint8_t flags = 0;
    StepOp op = StepOp::General;
    static constexpr uint8_t Negated = 1;    // NOT before the token
    static constexpr uint8_t OrFollows = 2;  // OR after the token's operands
    static constexpr uint8_t EndsOr = 4;     // a token above OR follows: it closes an OR chain
};

struct DecodedCommand {
    int verb = AnyWord;  // word numbers, or AnyWord
    int noun = AnyWord;
    int object = AnyWord;
    bool redirect_target = false;  // verb code 2000 and above: never run itself
    bool any_words = false;        // ANY ANY ANY and no REDIRECT target: fits every call
    uint16_t first_step = 0;
    uint16_t step_count = 0;  // the last step ends the command
};

struct CommandCode {
    std::vector<DecodedCommand> commands;  // 0..command_count, as the records
    std::vector<CommandStep> steps;
    CommandProgram program;  // the same commands as one program (world/command_program.h)
    [[nodiscard]] std::span<const CommandStep> steps_of(const DecodedCommand& command) const {
        return std::span<const CommandStep>(steps).subspan(command.first_step, command.step_count);
    }
};

// The rooms, nouns and creatures (within the loaded maxima) whose points
// are not 0, in rising numbers: the only ones that can add to the score.
struct PointsIndex {
    bool built = false;
    std::vector<int16_t> rooms;
    std::vector<int16_t> nouns;
    std::vector<int16_t> creatures;

    void build(const World& world);
};

// Builds the word index, the decoded commands and the points index of the
// world from its records, verb table and token operand counts.
void build_indexes(World& world);

}  // namespace talvo
