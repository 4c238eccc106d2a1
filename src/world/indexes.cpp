/*
 * Turns the records of a loaded world into tables that lookups can use directly. build_indexes
 * runs three passes: it gathers the words of verbs, nouns, creatures and meta-commands into a
 * sorted table with a hash table over it, decodes the meta-commands into steps and compiles them,
 * then lists what carries points. Decoded commands hold word numbers, so the word pass must come
 * first, and a rebuilt word table calls for decoding them again. The results live in the world
 * itself, in words, code and scoring.
 */
#include "world/indexes.h"

#include <algorithm>
#include <map>

#include "world/tables.h"
#include "world/tokens.h"
#include "world/world.h"

namespace talvo {

namespace {

// The words a blank-separated list holds as the scans find them: a word W
// is held when " W " occurs in the list.
template <typename F>
void for_each_listed_word(std::string_view list, F&& visit) {
    // The blank that closes one word also opens the next, so i moves to end, not past it. " LAMP
    // LANTERN " yields both words; "LAMP LANTERN" yields none, as neither has a blank on both
    // sides.
    for (std::size_t i = list.find(' '); i != std::string_view::npos;) {
        const std::size_t end = list.find(' ', i + 1);
        if (end == std::string_view::npos) return;
        if (end > i + 1) visit(list.substr(i + 1, end - i - 1));
        i = end;
    }
}

// FNV-1a: a few instructions a byte, and words of a game spread well.
uint32_t word_hash(std::string_view word) {
    uint32_t h = 2166136261u;
    for (char c : word) {
        // The cast keeps a character above 127 from being sign-extended into the upper bits of h.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

struct Building {
    int16_t verb = -1;
    int16_t synonym_of = 0;
    std::vector<int16_t> things;
};

}  // namespace

// Gathers into an ordered map first, since a word's number is its rank and is settled only once
// all words are in; then flattens the map into the member arrays.
void WordIndex::build(const World& w) {
    std::map<std::string, Building, std::less<>> words;
    const int last_verb = std::min<int>(w.last_verb, VerbCount - 1);
    for (int v = 0; v <= last_verb; ++v) {
        Building& b = words[w.verbs[static_cast<std::size_t>(v)].str()];
        // The first entry wins: if entries 3 and 17 are spelled alike, the word keeps 3.
        if (b.verb < 0) b.verb = static_cast<int16_t>(v);
    }
    for (int v = 1; v < VerbCount; ++v) {
        for_each_listed_word(w.verb_synonyms[static_cast<std::size_t>(v)].view(), [&](std::string_view word) {
            // Here the last verb wins, by overwriting: a word listed under verbs 4 and 9 ends with
            // 9. The loop starts at 1, which leaves 0 free to mean none.
            words[std::string(word)].synonym_of = static_cast<int16_t>(v);
        });
    }
    auto add_thing = [&](int t, bool has_synonyms, const WordStr& name, const LineStr& synonyms) {
        auto add = [&](std::string_view word) {
            std::vector<int16_t>& list = words[std::string(word)].things;
            // All words of one thing are added before the next thing's, so a repeat of t can only
            // be at the back of the list.
            if (list.empty() || list.back() != t) list.push_back(static_cast<int16_t>(t));
        };
        // With synonyms, the name itself is not indexed; it counts only if the synonym line holds
        // it too.
        if (has_synonyms) {
            for_each_listed_word(synonyms.view(), add);
        } else {
            add(name.view());
        }
    };
    for (int t = FirstNoun; t <= w.max_noun && t <= LastNounSlot; ++t) {
        const Noun& n = w.noun(t);
        add_thing(t, n.has_synonyms, n.name, n.synonyms);
    }
    for (int t = FirstCreature; t <= w.max_creature && t <= LastCreatureSlot; ++t) {
        const Creature& c = w.creature(t);
        add_thing(t, c.has_synonyms, c.name, c.synonyms);
    }
    const int commands = std::clamp<int>(w.command_count, 0, MaxCommands);
    for (int c = 1; c <= commands; ++c) {
        const MetaCommand& m = w.commands[static_cast<std::size_t>(c)];
        // try_emplace leaves a known word's data alone. A word found only in commands gets an
        // entry with verb -1 and no things, so that decode_commands can still give it a number.
        for (const WordStr* field : {&m.verb, &m.noun, &m.object}) words.try_emplace(field->str());
    }

    words_.clear();
    entries_.clear();
    things_.clear();
    words_.reserve(words.size());
    entries_.reserve(words.size());
    for (auto& [word, b] : words) {
        words_.push_back(word);
        Entry e;
        e.verb = b.verb;
        e.synonym_of = b.synonym_of;
        // Taken before the insert, so it is where this word's stretch starts: words with 2, 0 and
        // 1 things begin at 0, 2 and 2.
        e.things_begin = static_cast<uint32_t>(things_.size());
        e.things_count = static_cast<uint32_t>(b.things.size());
        things_.insert(things_.end(), b.things.begin(), b.things.end());
        entries_.push_back(e);
    }
    // Doubling from 16 keeps the size a power of two and the table at most half full: 100 words
    // get 256 slots. The free slots are what ends the probing in find.
    std::size_t size = 16;
    while (size < 2 * words_.size()) size *= 2;
    slots_.assign(size, -1);
    for (std::size_t n = 0; n < words_.size(); ++n) {
        // The mask stands for a modulo. A taken slot sends the word to the next one, wrapping at
        // the end; find must probe in the same way.
        std::size_t at = word_hash(words_[n]) & (size - 1);
        while (slots_[at] >= 0) at = (at + 1) & (size - 1);
        slots_[at] = static_cast<int32_t>(n);
    }
}

namespace {

// Names the token numbers for the case labels of step_op; the other macro arguments are dropped.
enum TokenNumber : int {
#define TALVO_STEP_TOKEN(name, number, group, first, second) name = number,
    TALVO_TOKENS(TALVO_STEP_TOKEN)
#undef TALVO_STEP_TOKEN
};

// The op of a step (StepOp): General unless the operands the op reads
// without a check are in range.
StepOp step_op(const World& w, const CommandStep& step) {
    auto within = [](int index, int count) { return index >= 0 && index < count; };
    const bool variable = within(step.p1, VariableCount);
    const bool flag = within(step.p1, FlagCount);
    switch (step.token) {
        case AT_ROOM: return StepOp::RoomEq;
        case AT_ROOM_GT: return StepOp::RoomGt;
        case AT_ROOM_LT: return StepOp::RoomLt;
        case TURNS_EQ: return StepOp::TurnsEq;
        case TURNS_GT: return StepOp::TurnsGt;
        case TURNS_LT: return StepOp::TurnsLt;
        case VAR_EQ: return variable ? StepOp::VarEq : StepOp::General;
        case VAR_GT: return variable ? StepOp::VarGt : StepOp::General;
        case VAR_LT: return variable ? StepOp::VarLt : StepOp::General;
        case FLAG_ON: return flag ? StepOp::FlagOn : StepOp::General;
        case FLAG_OFF: return flag ? StepOp::FlagOff : StepOp::General;
        case IS_CARRIED: return w.is_noun(step.p1) ? StepOp::NounCarried : StepOp::General;
        case CHANCE: return StepOp::Chance;
        case VAR_SET: return variable ? StepOp::VarSet : StepOp::General;
        case VAR_ADD: return variable ? StepOp::VarAdd : StepOp::General;
        case VAR_SUB: return variable ? StepOp::VarSub : StepOp::General;
        case FLAG_SET: return flag ? StepOp::FlagSet : StepOp::General;
        case FLAG_CLEAR: return flag ? StepOp::FlagClear : StepOp::General;
        case DONE: return StepOp::Done;
        default: return StepOp::General;
    }
}

// The walk over the 30 slots of a record, as the interpreter makes it: NOT
// before a token, the token's operands, OR after them. The walk ends at
// the end of the slots, or where a token's operands would lie beyond it.
void decode_steps(const World& w, const MetaCommand& m, std::vector<CommandStep>& steps) {
    auto slot = [&m](int k) { return m.tokens[static_cast<std::size_t>(k - 1)]; };
    // The low byte alone selects the token: a slot of 300 reads as token 44.
    auto token_at = [&slot](int k) { return slot(k) & 0xFF; };
    constexpr int Not = 90, Or = 91;
    int k = 1;
    while (k <= TokenSlots) {
        int t = token_at(k);
        CommandStep step;
        if (t == Not) {
            // NOT becomes a flag on the step of the token after it. A NOT in the last slot has
            // nothing to negate and gives no step.
            step.flags |= CommandStep::Negated;
            if (++k > TokenSlots) return;
            t = token_at(k);
        }
        const int n = std::clamp<int>(w.token_params[static_cast<std::size_t>(t)], 0, 2);
        // A token in slot 29 with two operands would need slot 31, so the walk ends without a step
        // for it.
        if (k + n > TokenSlots) return;
        step.token = static_cast<uint8_t>(t);
        step.slot = slot(k);
        step.p1 = n > 0 ? slot(k + 1) : int16_t{0};
        step.p2 = n > 1 ? slot(k + 2) : int16_t{0};
        // Must follow token and p1, which step_op reads.
        step.op = step_op(w, step);
        k += n + 1;
        if (k <= TokenSlots) {
            const int next = token_at(k);
            if (next > Or) step.flags |= CommandStep::EndsOr;
            if (next == Or) {
                // The OR is consumed here, so it gets no step of its own.
                step.flags |= CommandStep::OrFollows;
                ++k;
            }
        }
        steps.push_back(step);
    }
}

// The zero slots after a record's last token read as AT_ROOM 0 steps. No
// action follows them and AT_ROOM changes nothing, so they are dropped:
// the command does the same without them.
void drop_trailing_room_tests(std::vector<CommandStep>& steps, std::size_t first) {
    while (steps.size() > first && steps.back().token == 0) steps.pop_back();
}

void decode_commands(World& w) {
    CommandCode& code = w.code;
    code.commands.clear();
    code.steps.clear();
    const int commands = std::clamp<int>(w.command_count, 0, MaxCommands);
    // Element 0 stays at its defaults, so that a command has the same number here as in the
    // records.
    code.commands.resize(static_cast<std::size_t>(commands) + 1);
    auto word = [&w](const WordStr& field) { return field == "ANY" ? AnyWord : w.words.find(field.view()); };
    for (int c = 1; c <= commands; ++c) {
        const MetaCommand& m = w.commands[static_cast<std::size_t>(c)];
        DecodedCommand& d = code.commands[static_cast<std::size_t>(c)];
        d.verb = word(m.verb);
        d.noun = word(m.noun);
        d.object = word(m.object);
        d.redirect_target = m.verb_code >= 2000;
        d.any_words = !d.redirect_target && d.verb == AnyWord && d.noun == AnyWord && d.object == AnyWord;
        // A command gives at most 30 steps, so the 400 commands a game may hold need 12,000 at
        // most, which fits 16 bits.
        d.first_step = static_cast<uint16_t>(code.steps.size());
        decode_steps(w, m, code.steps);
        // Before step_count is taken, and bounded by first_step so that an all-zero record cannot
        // eat into the previous command's steps.
        drop_trailing_room_tests(code.steps, d.first_step);
        d.step_count = static_cast<uint16_t>(code.steps.size() - d.first_step);
    }
    compile_program(w, code);
}

}  // namespace

int WordIndex::find(std::string_view word) const {
    // Before the first build there are no slots, and size() - 1 would wrap to a huge mask.
    if (slots_.empty()) return NoWord;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = word_hash(word) & mask;; at = (at + 1) & mask) {
        const int32_t n = slots_[at];
        if (n < 0) return NoWord;
        if (words_[static_cast<std::size_t>(n)] == word) return n;
    }
}

// NoWord and AnyWord are negative and give an empty view. The view points into words_ and does not
// outlive the next build.
std::string_view WordIndex::word(int number) const {
    return number >= 0 && static_cast<std::size_t>(number) < words_.size()
               ? std::string_view(words_[static_cast<std::size_t>(number)])
               : std::string_view();
}

int WordIndex::verb(int number) const {
    return number >= 0 && static_cast<std::size_t>(number) < entries_.size()
               ? entries_[static_cast<std::size_t>(number)].verb
               : -1;
}

int WordIndex::synonym_of(int number) const {
    return number >= 0 && static_cast<std::size_t>(number) < entries_.size()
               ? entries_[static_cast<std::size_t>(number)].synonym_of
               : 0;
}

// The span points into things_, so a rebuild invalidates it.
std::span<const int16_t> WordIndex::things(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= entries_.size()) return {};
    const Entry& e = entries_[static_cast<std::size_t>(number)];
    return std::span<const int16_t>(things_).subspan(e.things_begin, e.things_count);
}

void PointsIndex::build(const World& w) {
    rooms.clear();
    nouns.clear();
    creatures.clear();
    for (int n = FirstRoom; n <= w.max_room && n <= LastRoomSlot; ++n) {
        // Compares with 0, so negative points are listed too.
        if (w.room(n).points != 0) rooms.push_back(static_cast<int16_t>(n));
    }
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        if (w.noun(n).points != 0) nouns.push_back(static_cast<int16_t>(n));
    }
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) {
        if (w.creature(n).points != 0) creatures.push_back(static_cast<int16_t>(n));
    }
    // Tells a world where nothing carries points from one whose index was not built, as the lists
    // are empty in both.
    built = true;
}

void build_indexes(World& world) {
    world.words.build(world);
    decode_commands(world);
    world.scoring.build(world);
}

}  // namespace talvo
