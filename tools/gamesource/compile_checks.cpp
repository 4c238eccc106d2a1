// The warnings: what compiles but is likely a mistake. Operands that name
// no message, question, room or thing of the game; rooms that nothing leads
// to; things that are nowhere (or inside a container that is nowhere) and
// that no command brings into play; commands that can never match the
// player's words, among them a noun or object word that no thing has; and
// commands under a creature that never check where the creature is.
//
// The warnings are given in a run with errors too, each check only when the
// parts of the game it reads compiled without an error (a part that failed
// would give false warnings).
#include <algorithm>
#include <set>
#include <utility>

#include "suggest.h"

#include "command_words.h"
#include "compiler_impl.h"
#include "token_reference.h"
#include "world/tables.h"

namespace talvo::source {

namespace {

// The spaces keep LAN from matching in " LANTERN ". A word at either end of the line is found only
// if the line itself begins and ends with a space.
bool has_word(std::string_view line, std::string_view word) {
    return line.find(" " + std::string(word) + " ") != std::string_view::npos;
}

}  // namespace

// The kinds are bits, so KindNoun | KindCreature asks for either. Rooms, nouns and creatures share
// one range of numbers, each number standing for one object.
bool Compiler::defined(int number, unsigned kinds) const {
    auto it = by_number_.find(number);
    return it != by_number_.end() && (it->second.kind & kinds) != 0;
}

void Compiler::check_warnings(const CompiledGame& out) {
    const bool things = clean(Part::Objects);
    const bool commands = clean(Part::Commands);
    for (const Record& record : records_) {
        // A record with a code from 2000 up holds the words a REDIRECT goes on with. It is no
        // command of its own, so only its words are checked.
        if (record.command.verb_code < 2000) {
            // If the objects failed to compile, by_number_ may lack some of them, and sound
            // operands would be reported.
            if (things) check_operands(out, record);
            // This needs no such condition: a creature missing from the table only means that no
            // warning is given.
            check_creature_presence(record);
        }
        if (things) check_command_words(out.world, record);
    }
    // Reachability draws on exits and commands together, so a failure in either could make a room
    // look cut off.
    if (things && commands && clean(Part::Exits)) check_reachable_rooms(out.world);
    if (things && commands && clean(Part::Places)) check_things_in_play(out.world);
    if (commands) check_matching();
}

// The words the parser takes as a noun or an object: a whole number, the
// name or a synonym of a noun or creature, or one of its own words.
bool Compiler::is_thing_word(const World& w, std::string_view word) const {
    // ANY has to be among these, since it stands for a noun or object that the command leaves
    // open.
    static constexpr std::array<std::string_view, 14> special{
        "ALL", "EXITS", "DOORS", "GAME", "IT", "THEM", "HIM", "HER", "VERB", "NAME", "NOUN", "OBJECT", "ANY", "DOOR"};
    if (std::find(special.begin(), special.end(), word) != special.end()) return true;
    // all_of is true for an empty word, so emptiness is tested first.
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
    }
    // Only names and synonyms count here; an adjective is not accepted as a thing's word.
    for (const auto& [number, object] : by_number_) {
        if (object.kind == KindNoun) {
            const Noun& noun = w.noun(number);
            if (noun.name.view() == word || (noun.has_synonyms && has_word(noun.synonyms.view(), word))) return true;
        } else if (object.kind == KindCreature) {
            const Creature& creature = w.creature(number);
            if (creature.name.view() == word || (creature.has_synonyms && has_word(creature.synonyms.view(), word))) {
                return true;
            }
        }
    }
    return false;
}

// The candidates for did_you_mean: names only, without synonyms.
std::vector<std::string> Compiler::thing_words(const World& w) const {
    std::vector<std::string> words;
    for (const auto& [number, object] : by_number_) {
        if (object.kind == KindNoun) words.push_back(w.noun(number).name.str());
        if (object.kind == KindCreature) words.push_back(w.creature(number).name.str());
    }
    return words;
}

void Compiler::check_command_words(const World& w, const Record& record) {
    const MetaCommand& c = record.command;
    const bool target = c.verb_code >= 2000;
    // Noun and object are checked alike and each can give its own warning; the key says which
    // field of the source is meant.
    for (const auto& [key, word] : {std::pair{"noun", c.noun}, std::pair{"object", c.object}}) {
        if (is_thing_word(w, word.view())) continue;
        std::string what = "command " + std::to_string(record.source_number) + ": " +
                           (target ? "redirect." : "") + key + " " + in_quotes(word.view());
        diagnostics_.warning(record.line, what + ": no noun or creature has this word as its name or synonym, so " +
                                              (target ? "the command it goes on to sees a word the player cannot type"
                                                      : "this command can never match") +
                                              did_you_mean(word.view(), thing_words(w)));
    }
}

// A command under a creature runs when the player speaks to the creature,
// wherever it is: one of these conditions ties it to where the creature is.
void Compiler::check_creature_presence(const Record& record) {
    const int creature = record.index;  // a creature's list is filed under its number
    // Lists of verbs, and those for anyone or everyone, end here, as their numbers belong to no
    // creature.
    if (!defined(creature, KindCreature)) return;
    // One fitting condition anywhere among the tokens is enough; its place and what follows it are
    // not looked at.
    for (const TokenStep& step : token_steps(record.command.tokens)) {
        switch (step.token) {
        case 13: case 18: case 19:  // IS_PRESENT, IS_IN_ROOM, IS_LOCATED_AT
            // The condition must name this very creature; a test for another one does not count.
            if (step.p1 == creature) return;
            break;
        case 20:  // IS_WITH
            if (step.p1 == creature || step.p2 == creature) return;
            break;
        case 78:  // ADDRESSEE_PRESENT
        case 126:  // REDIRECT: the list it goes on to decides
            return;
        default: break;
        }
    }
    // The number was found to be defined above, so at() has an entry to return.
    const std::string id = by_number_.at(creature).id;
    diagnostics_.warning(record.tokens_line, "command " + std::to_string(record.source_number) +
                                                 ": it is filed under the creature " + in_quotes(id) +
                                                 " and runs when the player speaks to it wherever it is; check that "
                                                 "it is here (IS_IN_ROOM " + id + " or ADDRESSEE_PRESENT)");
}

void Compiler::check_operands(const CompiledGame& out, const Record& record) {
    const World& w = out.world;
    std::string where = "command " + std::to_string(record.source_number) + ": ";
    for (const TokenStep& step : token_steps(record.command.tokens)) {
        const TokenReference* entry = token_reference(step.token);
        const TokenInfo* token = token_info(step.token);
        // Without an entry in both tables the meaning of the operands is unknown, so the token is
        // passed over.
        if (entry == nullptr || token == nullptr) continue;
        for (int p = 1; p <= token->operands; ++p) {
            int value = p == 1 ? step.p1 : step.p2;
            // The reference kind says what the number stands for, and so which range or table it
            // is held against.
            ReferenceKind kind = p == 1 ? entry->first : entry->second;
            std::string what = where + std::string(token->name) + " " + std::to_string(value) + ": ";
            auto warn = [&](const std::string& text) { diagnostics_.warning(record.tokens_line, what + text); };
            switch (kind) {
            case ReferenceKind::Room:
                if (!defined(value, KindRoom)) warn("the game has no room " + std::to_string(value));
                break;
            case ReferenceKind::RoomOrNone:
                // Here 0 means no room and is accepted.
                if (value != 0 && !defined(value, KindRoom)) warn("the game has no room " + std::to_string(value));
                break;
            case ReferenceKind::Thing:
                if (!defined(value, KindNoun | KindCreature)) {
                    warn("the game has no noun or creature " + std::to_string(value));
                }
                break;
            case ReferenceKind::Noun:
                if (!defined(value, KindNoun)) warn("the game has no noun " + std::to_string(value));
                break;
            case ReferenceKind::Creature:
                if (!defined(value, KindCreature)) warn("the game has no creature " + std::to_string(value));
                break;
            case ReferenceKind::Addressee:
                // The lists for anyone and everyone are valid addressees though no creature has
                // their number.
                if (value != IndexAnyone && value != IndexEveryone && !defined(value, KindCreature)) {
                    warn("the game has no creature " + std::to_string(value));
                }
                break;
            case ReferenceKind::Location:
                // Nowhere, Carried and Worn are places without an object behind them, so they are
                // let through before the lookup.
                if (value != Nowhere && value != Carried && value != Worn &&
                    !defined(value, KindRoom | KindNoun | KindCreature)) {
                    warn("no room, noun or creature of the game has the number " + std::to_string(value));
                }
                break;
            case ReferenceKind::Describable:
                if (!defined(value, KindRoom | KindNoun | KindCreature)) {
                    warn("no room, noun or creature of the game has the number " + std::to_string(value));
                }
                break;
            case ReferenceKind::Direction:
                if (value < 1 || value > ExitCount) warn("a direction is 1 (north) to 12 (exit)");
                break;
            case ReferenceKind::Flag:
                if (value < 0 || value > 255) warn("the flags are 0 to 255");
                break;
            case ReferenceKind::Counter:
            case ReferenceKind::Variable:
                if (value < 0 || value > 25) {
                    warn(std::string(kind == ReferenceKind::Counter ? "the counters" : "the variables") + " are 0 to 25");
                }
                break;
            case ReferenceKind::Message: {
                // RANDOM_MESSAGE draws from the range of its two operands.
                int last = step.token == 127 && p == 1 ? step.p2 : value;
                // The whole range was handled with the first operand; going on would report the
                // last message twice.
                if (step.token == 127 && p == 2) break;
                // RANDOM_MESSAGE 10 14 looks at 10 to 14, any other token at its one message. The
                // loop ends at the first missing message, so a long gap gives one warning, and the
                // second bound limits the number of passes.
                for (int m = value; m <= last && m <= value + MessageCount; ++m) {
                    // The number is tested before it is used as an index; a message without lines
                    // counts as missing.
                    bool has = m >= 1 && m <= MessageCount &&
                               w.message_descr[static_cast<std::size_t>(m)].lines > 0;
                    if (!has) {
                        warn("the game has no message " + std::to_string(m) + " (the player sees \"Sorry, I can't "
                             "describe that.\")");
                        break;
                    }
                }
                // For operands 14 and 10 the loop above makes no pass, so the reversed range is
                // reported here.
                if (last < value) warn("the range of messages is empty");
                break;
            }
            case ReferenceKind::Question:
                // The range test comes first, as it guards the index into the questions.
                if (value < 1 || value > QuestionCount || w.questions[static_cast<std::size_t>(value)] == "NONE") {
                    warn("the game has no question " + std::to_string(value));
                }
                break;
            default: break;
            }
        }
    }
}

void Compiler::check_reachable_rooms(const World& w) {
    // This is one step, not a walk from the start: a room counts as reached when any room has an
    // exit to it. Two rooms that lead only to each other therefore give no warning.
    std::set<int> reached{w.start_room};
    // The resurrection room can be entered without an exit or command, but only in a game that has
    // lives.
    if (w.max_lives > 0) reached.insert(w.resurrection_room);
    for (const auto& [number, object] : by_number_) {
        if (object.kind != KindRoom) continue;
        const Room& room = w.room(number);
        // Exit values that are no room do no harm in the set, since only defined rooms are looked
        // up in it.
        for (int16_t to : room.exits) reached.insert(to);
        reached.insert(room.special_room);
    }
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000) continue;
        for (const TokenStep& step : token_steps(record.command.tokens)) {
            if (step.token == 92) reached.insert(step.p1);                  // GO_TO_ROOM
            // The destination is the second operand here, not the first.
            if (step.token == 152) reached.insert(step.p2);                 // SET_PASSAGE
            // The room is known only during play, so every room may be reached and the whole check
            // is given up without a warning.
            if (step.token == 97) return;                                   // GO_TO_VAR_ROOM: any room
            if (step.token == 93) {                                         // GO_TO_RANDOM_ROOM
                // The cap at the last room slot keeps a large operand from filling the set with
                // useless numbers.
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

void Compiler::check_things_in_play(const World& w) {
    // Things that some token names by number. Together with noun_words it says what a command may
    // move into play.
    std::set<int> brought;
    std::set<std::string> noun_words;  // the noun words of commands that move the command's noun
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000) continue;
        for (const TokenStep& step : token_steps(record.command.tokens)) {
            switch (step.token) {
            // These tokens name the thing they act on in their first operand.
            case 101: case 102: case 103: case 104: case 112: case 113: case 121: case 98:
                brought.insert(step.p1);
                break;
            case 120:  // SWAP_LOCATIONS
                brought.insert(step.p1);
                brought.insert(step.p2);
                break;
            // Which thing is meant is known only during play, so nothing can be called out of play
            // and the check ends.
            case 99: return;  // GET_VAR_OBJECT: any thing
            case 105: case 106: case 107: case 108: case 114: case 115: case 122:
                // These tokens act on the noun of the command. If that is ANY, the player may name
                // any thing, which ends the check as well.
                if (record.command.noun == "ANY") return;  // any thing the player names
                noun_words.insert(record.command.noun.str());
                break;
            default: break;
            }
        }
    }
    for (const auto& [number, object] : by_number_) {
        // Rooms have no location. What is left below is either a noun or a creature.
        if (object.kind == KindRoom || brought.count(number) != 0) continue;
        bool nowhere = false;
        bool named = false;
        if (object.kind == KindNoun) {
            const Noun& noun = w.noun(number);
            nowhere = noun.location == Nowhere;
            // A command with noun LAMP covers each thing that has LAMP as its name or as a
            // synonym, so one word can clear several things.
            for (const std::string& word : noun_words) {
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
        // A thing is reported only when it starts nowhere and neither its number nor one of its
        // words was found in a command.
        if (nowhere && !named) {
            diagnostics_.warning(object.table, context_of(object) + "it is nowhere, and no command brings it into play");
        }
    }
    // A thing inside a container that is nowhere (or inside one that is)
    // comes into play only with its container.
    for (const auto& [number, object] : by_number_) {
        if (object.kind != KindNoun || brought.count(number) != 0) continue;
        int at = w.noun(number).location;
        // Numbers already visited, so that nouns which contain each other in a circle end the
        // walk.
        std::set<int> seen;
        while (w.is_noun(at) && brought.count(at) == 0 && seen.insert(at).second) at = w.noun(at).location;
        // For a coin in a bag in a box that is nowhere, the walk goes bag, box, Nowhere, and the
        // coin is reported. If a command moves the box by number, the walk stops at the box and
        // the coin is left out. A thing that is itself nowhere belongs to the loop above.
        if (at != Nowhere || w.noun(number).location == Nowhere || brought.count(at) != 0) continue;
        int container = w.noun(number).location;
        // The warning names the direct container, the bag in that example, which must be a defined
        // noun for its id to be read.
        if (!defined(container, KindNoun)) continue;
        diagnostics_.warning(object.table, context_of(object) + "it is inside the noun " +
                                               in_quotes(by_number_.at(container).id) +
                                               ", which is nowhere, and no command brings either into play");
    }
}

void Compiler::check_matching() {
    const World& verbs = *verbs_;
    // The verbs a REDIRECT sends on into each list.
    std::map<int, std::set<std::string>> redirected;
    // This pass must be complete before the next one starts, because a REDIRECT may stand after
    // the command it leads to.
    for (const Record& record : records_) {
        if (record.command.verb_code >= 2000 && record.index >= 0) {
            redirected[record.index].insert(record.command.verb.str());
        }
    }
    for (const Record& record : records_) {
        // A negative index means that the record is in no list, so there is nothing to compare its
        // verb with.
        if (record.command.verb_code >= 2000 || record.index < 0) continue;
        const std::string verb = record.command.verb.str();
        // ANY fits whatever verb comes in.
        if (verb == "ANY") continue;
        const auto& sent = redirected[record.index];
        // A redirect can bring a verb into a list where the player's own words would not. If it
        // sends this verb, or one of the words VERB, NOUN, OBJECT and NAME, the command is taken
        // as one that may match.
        if (sent.count(verb) != 0 || sent.count("VERB") != 0 || sent.count("NOUN") != 0 ||
            sent.count("OBJECT") != 0 || sent.count("NAME") != 0) {
            continue;
        }
        std::string why;
        int index = record.index;
        if (index >= 1 && index <= LastVerb) {
            // With no such redirect, a command with verb DROP in the list of GET is never reached
            // by DROP, as that word has a list of its own.
            if (verb != builtin_verb(index)) {
                why = "it is filed under " + std::string(builtin_verb(index)) + ", whose commands see only the verb " +
                      std::string(builtin_verb(index)) + ", but its verb is " + in_quotes(verb);
            }
        } else if (index == 0) {
            // List 0 is the one for ANY. A verb of the table is looked for in its own list, so
            // here only words outside the table pass without a warning.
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
