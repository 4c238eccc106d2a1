// The warnings: what compiles but is likely a mistake. Operands that name
// no message, question, room or thing of the game; rooms that nothing leads
// to; things that are nowhere and that no command brings into play; and
// commands that can never match the player's words.
#include <set>

#include "compiler_impl.h"
#include "token_reference.h"
#include "world/tables.h"

namespace talvo::source {

namespace {

// The tokens of a command with their operands, as the game reads them.
struct Step {
    int token;
    // Stay 0 where the token takes fewer operands.
    int16_t p1, p2;
};

// Splits the flat slots into steps, using each token's operand count to find where the next token
// starts. Trailing zeros are dropped first, so unused slots do not become steps of token 0; a zero
// between other values is kept.
std::vector<Step> steps_of(const std::array<int16_t, TokenSlots>& slots) {
    std::size_t used = slots.size();
    while (used > 0 && slots[used - 1] == 0) --used;
    std::vector<Step> steps;
    for (std::size_t k = 0; k < used;) {
        // Only the low byte selects the token. A number without a token entry counts as having no
        // operands, so the walk goes on with the very next slot.
        const TokenInfo* token = token_info(slots[k] & 0xFF);
        int n = token != nullptr ? token->operands : 0;
        Step step{slots[k] & 0xFF, 0, 0};
        // Bounded by the whole array and not by the used part, because a last operand of 0 is
        // trimmed with the trailing zeros. The slots 92, 0 leave one used slot, yet the step still
        // gets its operand 0.
        if (n >= 1 && k + 1 < slots.size()) step.p1 = slots[k + 1];
        if (n >= 2 && k + 2 < slots.size()) step.p2 = slots[k + 2];
        steps.push_back(step);
        k += 1 + static_cast<std::size_t>(n);
    }
    return steps;
}

// Needs a space on both sides of the word, so LAMP is not found inside LAMPSHADE. The line must
// therefore have spaces around its first and last words as well.
bool has_word(std::string_view line, std::string_view word) {
    return line.find(" " + std::string(word) + " ") != std::string_view::npos;
}

}  // namespace

// The kinds are bits and may be combined: KindNoun | KindCreature accepts either. A number that
// the source gives to no object is not defined, whatever kinds are asked for.
bool Compiler::defined(int number, unsigned kinds) const {
    auto it = by_number_.find(number);
    return it != by_number_.end() && (it->second.kind & kinds) != 0;
}

// Works from records_, which read_commands fills, and from the finished world, so both must be
// complete before this runs.
void Compiler::check_warnings(const CompiledGame& out) {
    for (const Record& record : records_) {
        // A verb code of 2000 or more marks a REDIRECT target, whose verb code names the list to
        // go on with; its slots are not checked as tokens.
        if (record.command.verb_code < 2000) check_operands(out, record);
    }
    check_reachable_rooms(out.world);
    check_things_in_play(out.world);
    check_matching();
}

// Checks each operand by the kind the token reference gives it. Operands were already turned into
// numbers, so this finds numbers that fit a slot but name nothing in the game. Each finding is a
// warning at the line of the command's tokens.
void Compiler::check_operands(const CompiledGame& out, const Record& record) {
    const World& w = out.world;
    std::string where = "command " + std::to_string(record.source_number) + ": ";
    for (const Step& step : steps_of(record.command.tokens)) {
        const TokenReference* entry = token_reference(step.token);
        const TokenInfo* token = token_info(step.token);
        // A number that is no known token has no operand kinds to check against.
        if (entry == nullptr || token == nullptr) continue;
        for (int p = 1; p <= token->operands; ++p) {
            int value = p == 1 ? step.p1 : step.p2;
            OperandKind kind = p == 1 ? entry->first : entry->second;
            std::string what = where + std::string(token->name) + " " + std::to_string(value) + ": ";
            auto warn = [&](const std::string& text) { diagnostics_.warning(record.tokens_line, what + text); };
            switch (kind) {
            case OperandKind::Room:
                if (!defined(value, KindRoom)) warn("the game has no room " + std::to_string(value));
                break;
            case OperandKind::RoomOrNone:
                // Here 0 means no room and is accepted; the plain Room kind above would warn about
                // it.
                if (value != 0 && !defined(value, KindRoom)) warn("the game has no room " + std::to_string(value));
                break;
            case OperandKind::Thing:
                if (!defined(value, KindNoun | KindCreature)) {
                    warn("the game has no noun or creature " + std::to_string(value));
                }
                break;
            case OperandKind::Noun:
                if (!defined(value, KindNoun)) warn("the game has no noun " + std::to_string(value));
                break;
            case OperandKind::Creature:
                if (!defined(value, KindCreature)) warn("the game has no creature " + std::to_string(value));
                break;
            case OperandKind::Addressee:
                // A command may also address anyone or everyone, and those two numbers belong to
                // no creature.
                if (value != IndexAnyone && value != IndexEveryone && !defined(value, KindCreature)) {
                    warn("the game has no creature " + std::to_string(value));
                }
                break;
            case OperandKind::Location:
                // Nowhere, Carried and Worn are places without an object of their own, so they are
                // accepted before the lookup.
                if (value != Nowhere && value != Carried && value != Worn &&
                    !defined(value, KindRoom | KindNoun | KindCreature)) {
                    warn("no room, noun or creature of the game has the number " + std::to_string(value));
                }
                break;
            case OperandKind::Describable:
                if (!defined(value, KindRoom | KindNoun | KindCreature)) {
                    warn("no room, noun or creature of the game has the number " + std::to_string(value));
                }
                break;
            case OperandKind::Direction:
                if (value < 1 || value > ExitCount) warn("a direction is 1 (north) to 12 (exit)");
                break;
            case OperandKind::Flag:
                if (value < 0 || value > 255) warn("the flags are 0 to 255");
                break;
            case OperandKind::Counter:
            case OperandKind::Variable:
                if (value < 0 || value > 25) {
                    warn(std::string(kind == OperandKind::Counter ? "the counters" : "the variables") + " are 0 to 25");
                }
                break;
            case OperandKind::Message: {
                // RANDOM_MESSAGE draws from the range of its two operands.
                int last = step.token == 127 && p == 1 ? step.p2 : value;
                // The second operand was already covered as the end of the range when the first
                // was checked.
                if (step.token == 127 && p == 2) break;
                for (int m = value; m <= last && m <= value + MessageCount; ++m) {
                    // The bounds are tested before the array is read, since an operand may be any
                    // 16-bit number. A message without lines counts as missing.
                    bool has = m >= 1 && m <= MessageCount &&
                               w.message_descr[static_cast<std::size_t>(m)].lines > 0;
                    if (!has) {
                        warn("the game has no message " + std::to_string(m) + " (the player sees \"Sorry, I can't "
                             "describe that.\")");
                        break;
                    }
                }
                // Happens only with a reversed range such as 5 to 3, where the loop above does not
                // run at all.
                if (last < value) warn("the range of messages is empty");
                break;
            }
            case OperandKind::Question:
                // A question slot that holds NONE has no question in it. The range test comes
                // first to keep the index inside the array.
                if (value < 1 || value > QuestionCount || w.questions[static_cast<std::size_t>(value)] == "NONE") {
                    warn("the game has no question " + std::to_string(value));
                }
                break;
            default: break;
            }
        }
    }
}

// Collects every number that some exit, special room or command leads to, then warns about the
// defined rooms that are not among them. This is no walk from the start room: the exits of a room
// count even if nothing leads to that room itself.
void Compiler::check_reachable_rooms(const World& w) {
    std::set<int> reached{w.start_room};
    // The resurrection room is entered without an exit or command, but only in a game that gives
    // lives.
    if (w.max_lives > 0) reached.insert(w.resurrection_room);
    for (const auto& [number, object] : by_number_) {
        if (object.kind != KindRoom) continue;
        const Room& room = w.room(number);
        // Exits that lead nowhere put their values in the set too; this does no harm, as only the
        // numbers of defined rooms are looked up later.
        for (int16_t to : room.exits) reached.insert(to);
        reached.insert(room.special_room);
    }
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000) continue;
        for (const Step& step : steps_of(record.command.tokens)) {
            if (step.token == 92) reached.insert(step.p1);                  // GO_TO_ROOM
            if (step.token == 152) reached.insert(step.p2);                 // SET_PASSAGE
            // The destination is known only during play, so no room can be called unreachable and
            // the whole check ends without a warning.
            if (step.token == 97) return;                                   // GO_TO_VAR_ROOM: any room
            if (step.token == 93) {                                         // GO_TO_RANDOM_ROOM
                // The range is cut at LastRoomSlot, since higher numbers are no rooms.
                for (int r = step.p1; r <= step.p2 && r <= LastRoomSlot; ++r) reached.insert(r);
            }
        }
    }
    for (const auto& [number, object] : by_number_) {
        if (object.kind == KindRoom && reached.count(number) == 0) {
            diagnostics_.warning(object.table, context_of(object) + "no exit or command leads to this room");
        }
    }
}

// Finds things that start nowhere and stay there. A thing counts as brought into play when a
// command names its number, or when a command that acts on its own noun has a noun word that fits
// the thing. Warnings are held back wherever the thing moved cannot be known.
void Compiler::check_things_in_play(const World& w) {
    std::set<int> brought;
    std::set<std::string> noun_words;  // the noun words of commands that move the command's noun
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000) continue;
        for (const Step& step : steps_of(record.command.tokens)) {
            switch (step.token) {
            // These name the thing in their first operand.
            case 101: case 102: case 103: case 104: case 112: case 113: case 121: case 98:
                brought.insert(step.p1);
                break;
            case 120:  // SWAP_LOCATIONS
                brought.insert(step.p1);
                brought.insert(step.p2);
                break;
            // The thing is picked during play, so the check ends here without warning about any.
            case 99: return;  // GET_VAR_OBJECT: any thing
            // These act on the thing the player named, so there is no number to collect. The
            // command's noun word is kept instead and compared with names and synonyms below.
            case 105: case 106: case 107: case 108: case 114: case 115: case 122:
                if (record.command.noun == "ANY") return;  // any thing the player names
                noun_words.insert(record.command.noun.str());
                break;
            default: break;
            }
        }
    }
    for (const auto& [number, object] : by_number_) {
        if (object.kind == KindRoom || brought.count(number) != 0) continue;
        bool nowhere = false;
        bool named = false;
        if (object.kind == KindNoun) {
            const Noun& noun = w.noun(number);
            nowhere = noun.location == Nowhere;
            for (const std::string& word : noun_words) {
                // A synonym is enough: a command with the noun LANTERN brings in a lamp that lists
                // LANTERN among its synonyms.
                named = named || noun.name.view() == word || (noun.has_synonyms && has_word(noun.synonyms.view(), word));
            }
        } else {
            const Creature& creature = w.creature(number);
            nowhere = creature.location == Nowhere;
            for (const std::string& word : noun_words) {
                named = named || creature.name.view() == word ||
                        (creature.has_synonyms && has_word(creature.synonyms.view(), word));
            }
        }
        // Both must hold: a thing that starts in a room, or that is carried or worn, needs no
        // command to bring it in.
        if (nowhere && !named) {
            diagnostics_.warning(object.table, context_of(object) + "it is nowhere, and no command brings it into play");
        }
    }
}

// Compares each command's verb with the verbs that can arrive in its list. They come from the
// player's words or from a REDIRECT elsewhere, so the targets are gathered first, over all
// records, before any command is judged.
void Compiler::check_matching() {
    const World& verbs = *verbs_;
    // The verbs a REDIRECT sends on into each list.
    std::map<int, std::set<std::string>> redirected;
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000 && record.index >= 0) {
            // For a target, index is the list it sends on to and not the list it is stored in.
            redirected[record.index].insert(record.command.verb.str());
        }
    }
    for (const Record& record : records_) {
        // Under an explicit command index the records carry the list number -1, so their lists are
        // unknown and they are passed over.
        if (record.command.verb_code >= 2000 || record.index < 0) continue;
        const std::string verb = record.command.verb.str();
        if (verb == "ANY") continue;
        const auto& sent = redirected[record.index];
        // A REDIRECT that sends this very verb lets the command match. A target whose verb is
        // VERB, NOUN, OBJECT or NAME does not fix which verb arrives, so its list gets no
        // warnings.
        if (sent.count(verb) != 0 || sent.count("VERB") != 0 || sent.count("NOUN") != 0 ||
            sent.count("OBJECT") != 0 || sent.count("NAME") != 0) {
            continue;
        }
        std::string why;
        int index = record.index;
        // A verb's own list: a command filed under GET with the verb TAKE is warned about, unless
        // some REDIRECT sends TAKE there.
        if (index >= 1 && index <= LastVerb) {
            if (verb != builtin_verb(index)) {
                why = "it is filed under " + std::string(builtin_verb(index)) + ", whose commands see only the verb " +
                      std::string(builtin_verb(index)) + ", but its verb is " + in_quotes(verb);
            }
        } else if (index == 0) {
            // In the list of ANY, a verb of the table is out of place because it has its own list,
            // while a word outside the table passes.
            if (verb != "VERB" && is_verb_word(verbs, verb)) {
                why = "it is filed under ANY, but its verb " + in_quotes(verb) + " has a list of its own (under = " +
                      in_quotes(verb) + ")";
            }
        } else if (!is_verb_word(verbs, verb)) {
            why = "its verb " + in_quotes(verb) + " is no verb of the verb table (the player's words become those)";
        }
        if (!why.empty()) {
            diagnostics_.warning(record.line, "command " + std::to_string(record.source_number) +
                                                  ": this command can never match: " + why);
        }
    }
}

}  // namespace talvo::source
