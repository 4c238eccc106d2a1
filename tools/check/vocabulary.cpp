/*
 * Builds the command lines worth trying in a given world, and the lines to answer its questions
 * with. The constructor reads the verb table, the author's commands, the questions and the
 * adjectives once and keeps the words. commands() then joins those words with whatever is in reach
 * in the world passed to it, so one object can serve many states of one game. answers() hands out
 * lists that stay as the constructor filled them. Both worlds must be of the same game, as
 * creature numbers are kept from the first.
 */
#include "vocabulary.h"

#include <algorithm>
#include <map>
#include <set>

#include "command_words.h"
#include "world/tables.h"

namespace talvo::check {
namespace {

// Verbs the explorer never types: they end the game, touch files or the
// printer, or change only how texts are shown.
bool left_out(std::string_view verb) {
    for (std::string_view v : {"QUIT", "SAVE", "RESTORE", "SCRIPT", "UNSCRIPT", "BRIEF", "VERBOSE"}) {
        if (verb == v) return true;
    }
    return false;
}

// The preposition a verb of two things takes.
std::vector<std::string> prepositions_of(std::string_view verb) {
    if (verb == "PUT") return {"IN", "ON"};
    if (verb == "THROW" || verb == "FIRE") return {"AT"};
    if (verb == "LOCK" || verb == "UNLOCK") return {"WITH"};
    if (verb == "ASK" || verb == "TELL") return {"ABOUT"};
    if (verb == "SHOW") return {"TO"};
    return {"WITH"};
}

bool is_real(std::string_view name) { return name != "none" && !name.empty(); }

// True when the thing is in the player's room, carried or worn, or inside a
// noun that is.
bool in_reach(const World& w, int thing) {
    // Numbers from FirstCreature up are creatures, lower ones nouns. A location is a number too: a
    // room, a noun that holds the thing, or a special place.
    int at = thing >= FirstCreature ? w.creature(thing).location : w.noun(thing).location;
    // A coin in a bag in a box in the room is found on the third pass: bag, box, room. The bound
    // of 8 ends the walk when nouns contain each other in a circle.
    for (int depth = 0; depth < 8; ++depth) {
        if (at == w.current_room || at == Carried || at == Worn) return true;
        if (!w.is_noun(at)) return false;
        at = w.noun(at).location;
    }
    return false;
}

}  // namespace

Vocabulary::Vocabulary(const World& w) {
    for (int v = 1; v <= 12; ++v) directions_.push_back(std::string(w.verbs[static_cast<std::size_t>(v)].view()));
    for (int v = 13; v <= LastVerb; ++v) {
        const std::string word = typed_verb(w, v);
        // The table's own verb is tested here, since the typed word may be a synonym of it.
        if (word.empty() || left_out(w.verbs[static_cast<std::size_t>(v)].view())) continue;
        alone_.push_back(word);
        // Verb 13 is tried only without a thing.
        if (v != 13) with_thing_.push_back(word);
    }
    // The author's commands, by the list each is filed under.
    std::set<std::string> seen;
    // Pairs of list number and words, so the same words under two creatures are both kept.
    std::set<std::pair<int, std::string>> spoken;
    for (int index = 0; index < IndexCount; ++index) {
        const int start = w.command_start[static_cast<std::size_t>(index)];
        const int end = w.command_end[static_cast<std::size_t>(index)];
        // Commands count from 1, so a list with start and end 0 gives no pass.
        for (int n = std::max(start, 1); n <= end && n <= w.command_count; ++n) {
            const MetaCommand& c = w.commands[static_cast<std::size_t>(n)];
            // Codes from 2000 up mark the words a REDIRECT goes on with, which the player does not
            // type.
            if (c.verb_code >= 2000) continue;
            std::string verb;
            if (c.verb != "ANY") {
                // A verb of the table becomes the word a player types for it; a word the table
                // lacks stays as the author wrote it.
                const int number = verb_number(w, c.verb.view());
                verb = number > 0 ? typed_verb(w, number) : std::string(c.verb.view());
            } else if (index >= 1 && index <= LastVerb) {
                verb = typed_verb(w, index);
            } else if (index > LastVerb) {
                // Under a creature ANY matches whatever verb is used, so one plain verb is enough
                // to reach the command.
                verb = "WAIT";
            }
            // This drops ANY commands of list 0, which have no verb to try, and verbs without a
            // typed word.
            if (verb.empty()) continue;
            std::string words = verb;
            if (c.noun != "ANY") words += " " + c.noun.str();
            if (c.object != "ANY") {
                if (c.noun == "ANY") continue;
                // PUT with noun KEY and object BOX gives PUT KEY IN BOX and PUT KEY ON BOX.
                for (const std::string& prep : prepositions_of(verb)) {
                    std::string phrase = words + " " + prep + " " + c.object.str();
                    if (index > LastVerb) {
                        spoken.insert({index, phrase});
                    } else if (seen.insert(phrase).second) {
                        authors_.push_back(phrase);
                    }
                }
                continue;
            }
            if (index > LastVerb) {
                spoken.insert({index, words});
            } else if (seen.insert(words).second) {
                authors_.push_back(words);
            }
        }
    }
    for (const auto& [index, words] : spoken) {
        // Lists for anyone and everyone become creature 0, which commands() pairs with each
        // creature in reach.
        spoken_.push_back({index == IndexAnyone || index == IndexEveryone ? 0 : index, words});
    }
    // The answers: yes and no; the numbers the commands compare with (and
    // their neighbours) and the bounds they ask within; the questions'
    // answers, a wrong one and the adjectives that tell things apart.
    yes_no_ = {"Y", "N"};
    std::set<int> numbers;
    std::set<std::string> lines;
    for (int n = 1; n <= w.command_count && n < static_cast<int>(w.commands.size()); ++n) {
        for (const TokenStep& step : token_steps(w.commands[static_cast<std::size_t>(n)].tokens)) {
            if (step.token == token_number("NUMBER_EQ") || step.token == token_number("NUMBER_GT") ||
                step.token == token_number("NUMBER_LT")) {
                // A comparison with 5 gives 4, 5 and 6, so that less, equal and greater are each
                // tried.
                numbers.insert({step.p1 - 1, step.p1, step.p1 + 1});
            }
            if (step.token == token_number("ASK_NUMBER")) numbers.insert({step.p1, step.p2});
        }
    }
    for (int n : numbers) numbers_.push_back(std::to_string(n));
    if (numbers_.empty()) numbers_.push_back("1");
    for (int q = 1; q <= QuestionCount; ++q) {
        const std::string answer(w.answers[static_cast<std::size_t>(q)].view());
        // An answer counts only when its question exists as well.
        if (answer != "NONE" && w.questions[static_cast<std::size_t>(q)] != "NONE") lines.insert(answer);
    }
    lines.insert("NO");
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        if (is_real(w.noun(n).adjective.view())) lines.insert(w.noun(n).adjective.str());
    }
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) {
        if (is_real(w.creature(n).adjective.view())) lines.insert(w.creature(n).adjective.str());
    }
    lines_.assign(lines.begin(), lines.end());
    // One empty line, so that other kinds of input still get something to try.
    none_ = {""};
}

std::vector<std::string> Vocabulary::commands(const World& w) const {
    std::vector<std::string> out = directions_;
    out.insert(out.end(), alone_.begin(), alone_.end());
    // The things in reach, by the words that name each one alone.
    std::vector<std::pair<int, std::string>> things;
    std::vector<std::string> carried;
    std::map<std::string, int> names;
    // Names must be counted over all things before the first is added, because the choice of words
    // below depends on the total.
    auto consider = [&](int t, const WordStr& name) {
        if (is_real(name.view()) && in_reach(w, t)) ++names[name.str()];
    };
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) consider(n, w.noun(n).name);
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) consider(n, w.creature(n).name);
    auto add = [&](int t, const WordStr& name, const WordStr& adjective, bool is_carried) {
        if (!is_real(name.view()) || !in_reach(w, t)) return;
        std::string words = name.str();
        // With a brass and an iron KEY in reach they become BRASS KEY and IRON KEY; a single one
        // stays KEY.
        if (names[words] > 1 && is_real(adjective.view())) words = adjective.str() + " " + words;
        things.push_back({t, words});
        if (is_carried) carried.push_back(words);
    };
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        const Noun& noun = w.noun(n);
        add(n, noun.name, noun.adjective, noun.location == Carried || noun.location == Worn);
    }
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) {
        add(n, w.creature(n).name, w.creature(n).adjective, false);
    }
    for (const std::string& verb : with_thing_) {
        for (const auto& [t, words] : things) out.push_back(verb + " " + words);
    }
    for (std::string_view verb : {"PUT", "THROW", "FIRE", "UNLOCK", "LOCK"}) {
        for (const std::string& held : carried) {
            for (const auto& [t, words] : things) {
                // A thing is not used on itself, nor on another that goes by the same words.
                if (words == held) continue;
                for (const std::string& prep : prepositions_of(verb)) {
                    out.push_back(std::string(verb) + " " + held + " " + prep + " " + words);
                }
            }
        }
    }
    out.insert(out.end(), authors_.begin(), authors_.end());
    for (const Spoken& s : spoken_) {
        for (const auto& [t, words] : things) {
            if (t < FirstCreature || (s.creature != 0 && s.creature != t)) continue;
            out.push_back(words + ", " + s.words);
        }
        // A creature's commands run wherever it is, so one out of reach is spoken to as well, by
        // its plain name.
        if (s.creature != 0 && !in_reach(w, s.creature)) {
            out.push_back(w.creature(s.creature).name.str() + ", " + s.words);
        }
    }
    std::set<std::string> once;
    std::vector<std::string> unique;
    for (std::string& c : out) {
        // The set takes a copy before the string is moved out, and the first of equal commands
        // keeps its place in the order.
        if (once.insert(c).second) unique.push_back(std::move(c));
    }
    return unique;
}

const std::vector<std::string>& Vocabulary::answers(platform::InputKind kind) const {
    switch (kind) {
        case platform::InputKind::YesNo: return yes_no_;
        case platform::InputKind::Number: return numbers_;
        case platform::InputKind::Line: return lines_;
        default: return none_;
    }
}

}  // namespace talvo::check
