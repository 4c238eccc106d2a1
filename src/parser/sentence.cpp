// Sentence analysis: one command read as verb, noun, preposition and
// object, with adjectives, pronouns, continuations ("GET LAMP AND BOOK")
// and the objects looked up.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "world/tables.h"

namespace talvo {

namespace {

// An optional sign and then digits up to the end: "12" and "-5" pass, while an empty word, a sign
// alone and "3RD" do not.
bool is_whole_number(std::string_view w) {
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.remove_prefix(1);
    if (w.empty()) return false;
    for (char c : w) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool names_some_thing(const Game& g, std::string_view w, int first, int last) {
    // The things come in rising numbers: the first one from `first` on decides.
    bool found = false;
    // Returning false stops the walk at its first match. The walk goes on from nouns to creatures,
    // so the check against `last` is what keeps a creature from counting when only nouns are asked
    // for.
    for_each_thing_named(g, w, first, [&](int t) {
        found = t <= last;
        return false;
    });
    return found;
}

// Prints the refusal as one line and marks the command failed.
void refuse(Game& g, const std::string& message) {
    g.out.write_line(message);
    g.parse.parse_failed = true;
}

std::string need_prep_message(std::string_view verb, std::string_view noun) {
    return "You need a preposition and object whenever you try to \"" + std::string(verb) + " " +
           std::string(noun) + "\"!";
}

}  // namespace

bool is_noun_word(const Game& g, std::string_view word) {
    const std::string w = ascii::trim_upcase(word);
    if (w.empty()) return false;
    // A number passes as a noun although no thing need bear it as a name.
    if (is_whole_number(w)) return true;
    if (names_some_thing(g, w, FirstNoun, std::min<int>(g.world.max_noun, LastNounSlot))) return true;
    // These words pass without a thing of that name. The pronouns have to be here because the
    // sentence is checked before look_up_things puts the remembered noun in their place.
    static constexpr std::array<std::string_view, 14> special{
        "ALL", "EXITS", "DOORS", "GAME", "IT", "THEM", "HIM", "HER", "VERB", "NAME", "NOUN", "OBJECT", "ANY", "DOOR"};
    for (std::string_view s : special) {
        if (w == s) return true;
    }
    return false;
}

bool is_creature_word(const Game& g, std::string_view word) {
    const std::string w = ascii::trim_upcase(word);
    if (w.empty()) return false;
    return names_some_thing(g, w, FirstCreature, std::min<int>(g.world.max_creature, LastCreatureSlot));
}

bool is_noun_or_creature_word(const Game& g, std::string_view word) {
    return is_noun_word(g, word) || is_creature_word(g, word);
}

bool is_preposition(std::string_view word) {
    // The comparison is exact, so the word must already be in capitals and trimmed. ANY is also
    // among the special nouns; read_noun_and_object tries the noun first, so ANY is a noun as word
    // 2 but a preposition as word 3.
    static constexpr std::array<std::string_view, 23> prepositions{
        "IN",   "ON",   "OFF",    "UP",   "DOWN",  "THRU", "THROUGH", "INSIDE", "NEAR", "BESIDE", "BY", "UNDER",
        "OVER", "ACROSS", "BEHIND", "ANY", "ABOUT", "AT",   "FROM",    "FOR",    "WITH", "INTO",   "TO"};
    for (std::string_view p : prepositions) {
        if (word == p) return true;
    }
    return false;
}

bool needs_prep_and_object(std::string_view verb) {
    for (std::string_view v : {"FIRE", "PUT", "TELL", "ASK", "LOCK", "UNLOCK"}) {
        if (verb == v) return true;
    }
    return false;
}

bool is_pronoun(std::string_view word) {
    return word == "IT" || word == "THEM" || word == "HIM" || word == "HER";
}

WordStr take_adjective(const Game& g, WordList& words, int k) {
    // Both words are copied because remove_word shifts the slots. With GET RED BALL and k = 2, RED
    // is returned and BALL moves from slot 3 to slot 2, where the caller then looks for the noun.
    const WordStr adjective = words[k];
    const WordStr noun = words[k + 1];
    if (noun.empty()) return WordStr();
    const World& w = g.world;
    bool found = false;
    // Several things may share the name, so the walk goes on until one has this adjective. Whether
    // that thing is in reach plays no part here.
    for_each_thing_named(g, noun.view(), FirstNoun, [&](int t) {
        found = w.thing_adjective(t) == adjective;
        return !found;
    });
    if (!found) return WordStr();
    remove_word(words, k);
    return adjective;
}

void prep_and_object_from(Game& g, std::string_view text, WordStr& prep, WordStr& object) {
    WordList list;
    split_words(g, text, list);
    prep.clear();
    object.clear();
    // Without a preposition `at` stays on the last word, so the slot after it is empty, no object
    // is found and the command fails.
    int at = list.count();
    for (int k = 1; k <= list.count(); ++k) {
        if (is_preposition(list[k].view())) {
            at = k;
            prep = list[k];
            break;
        }
    }
    // Taking the adjective out moves the object's name into slot at + 1, which the next line
    // reads: IN RED BOX becomes IN BOX.
    take_adjective(g, list, at + 1);
    if (is_noun_or_creature_word(g, list[at + 1].view())) object = list[at + 1];
    if (prep.empty() || object.empty()) g.parse.parse_failed = true;
}

void ask_which_one(Game& g, Which which) {
    ParseState& p = g.parse;
    // Cleared first, because look_up_things tests the flag again after the object's lookup; left
    // set by the noun, it would ask a second question about the wrong word.
    p.ambiguous = false;
    const WordStr word = which == Which::Noun ? p.noun_word : p.object_word;
    int16_t& number = which == Which::Noun ? p.noun_number : p.object_number;
    int16_t chosen = 0;
    // The count can be higher than the number of candidates stored, so this test also keeps the
    // loops inside the array. With too many, `chosen` stays 0 and the player is told to repeat the
    // command.
    if (p.candidate_count <= MaxCandidates) {
        std::string question = "Which \"" + word.str() + "\"";
        for (int i = 0; i < p.candidate_count; ++i) {
            const Candidate& c = p.candidates[static_cast<std::size_t>(i)];
            question += (i == 0 ? ", the " : " or the ") + c.adjective.str() + " " + c.name.str();
        }
        g.out.write_line(question + "?");
        LineStr answer = read_command_line(g, platform::InputKind::Line);
        g.out.blank_line();
        // The last candidate whose adjective the answer holds. A candidate
        // without an adjective fits any answer, but only when the answer
        // names none of the others.
        int16_t plain = 0;
        for (int i = 0; i < p.candidate_count; ++i) {
            const Candidate& c = p.candidates[static_cast<std::size_t>(i)];
            if (is_blank(c.adjective.view())) {
                plain = c.number;
            } else if (answer.view().find(c.adjective.view()) != std::string_view::npos) {
                chosen = c.number;
            }
        }
        // An empty answer also ends here: it takes the candidate without an adjective if there is
        // one, otherwise 0, which fails the command.
        if (chosen == 0) chosen = plain;
    }
    if (chosen == 0) {
        g.out.write_line("Please repeat your command again and this time try to");
        g.out.write_line("be more specific about which \"" + word.str() + "\" you mean.");
        p.parse_failed = true;
    }
    number = chosen;
}

namespace {

// A piece without a verb goes on with the previous command's: GET LAMP AND
// BOOK, PUT BALL AND CUBE IN BOX.
void continue_previous(Game& g, WordList& words, std::string_view rest_of_line) {
    ParseState& p = g.parse;
    // The piece has no verb yet, so its adjective is word 1 and its noun word 2; once the
    // adjective is taken, the noun is word 1.
    p.noun_adjective = take_adjective(g, words, 1);
    const std::string noun = words[1].str();
    if (!is_noun_or_creature_word(g, noun)) {
        refuse(g, "I don't understand " + noun + " as either a verb or a noun.");
    } else if (!needs_prep_and_object(p.previous_verb.view())) {
        // After GET LAMP, the piece BOOK becomes GET BOOK.
        words.insert_front(p.previous_verb.view());
    } else {
        WordStr prep, object;
        prep_and_object_from(g, rest_of_line, prep, object);
        if (prep.empty() || object.empty()) {
            refuse(g, need_prep_message(p.previous_verb.view(), noun));
        } else {
            // The list is built anew from local copies, so clearing it loses nothing. After PUT,
            // the piece CUBE with KEY IN BOX still to come becomes PUT CUBE IN BOX.
            const WordStr verb = p.previous_verb;
            words.clear();
            for (std::string_view w : {verb.view(), std::string_view(noun), prep.view(), object.view()}) {
                words.push_back(w);
            }
        }
    }
}

// The words after a known verb: [adjective] noun [preposition [adjective] object].
void read_noun_and_object(Game& g, WordList& words) {
    ParseState& p = g.parse;
    auto word = [&](int k) { return words[k].str(); };
    // Each adjective is taken before the word after it is checked, which keeps the noun in slot 2,
    // the preposition in slot 3 and the object in slot 4. parse_command relies on these places.
    p.noun_adjective = take_adjective(g, words, 2);
    if (is_noun_or_creature_word(g, word(2))) {
        if (words.count() <= 2) return;
        if (!is_preposition(word(3))) {
            refuse(g, "I don't understand " + word(3) + " as a preposition");
            return;
        }
        p.object_adjective = take_adjective(g, words, 4);
        // A preposition with nothing after it is accepted here; only a word that is there and
        // unknown is refused.
        if (!words[4].empty() && !is_noun_or_creature_word(g, word(4))) {
            refuse(g, "I don't understand " + word(4) + " as the object of a preposition.");
        }
    } else if (is_preposition(word(2))) {
        // GET IN BOX: the object is the noun too.
        const WordStr adjective = take_adjective(g, words, 3);
        // Unlike the form with a noun first, an object is required here: an empty word 3 is
        // refused too.
        if (!is_noun_or_creature_word(g, word(3))) {
            refuse(g, "I don't understand " + word(3) + " as the object of a preposition.");
            return;
        }
        // Copied before the list is cleared. GET IN RED BOX has lost RED by now and becomes GET
        // BOX IN BOX, with RED as the adjective of both.
        const WordStr verb = words[1], prep = words[2], object = words[3];
        words.clear();
        for (const WordStr& w : {verb, object, prep, object}) words.push_back(w.view());
        p.noun_adjective = adjective;
        p.object_adjective = adjective;
    } else if (words[1] == "EXAMINE") {
        refuse(g, "You see nothing unusual.");
    } else {
        refuse(g, "I don't understand " + word(2) + " as a noun.");
    }
}

// Pronouns, the numbers of the things named (asking which one when a word
// fits several in reach), and their own names.
void look_up_things(Game& g) {
    ParseState& p = g.parse;
    // The object's pronoun is replaced before the noun is remembered. If the last noun was BOX,
    // PUT LAMP IN IT means the box; the other way round, IT would be the lamp itself.
    if (is_pronoun(p.object_word.view())) {
        p.object_word = p.last_noun_word;
        p.object_adjective = p.last_noun_adjective;
    }
    if (is_pronoun(p.noun_word.view())) {
        p.noun_word = p.last_noun_word;
        p.noun_adjective = p.last_noun_adjective;
    } else {
        // The word is remembered as given, before the lookup, so it is kept even if the lookup
        // fails. A command without a noun stores an empty word.
        p.last_noun_word = p.noun_word;
        p.last_noun_adjective = p.noun_adjective;
    }

    // find_object takes its adjective from this field, so it must be set anew before each of the
    // two lookups.
    p.lookup_adjective = p.noun_adjective;
    if (!p.noun_word.empty()) p.noun_number = find_object(g, p.noun_word.view());
    if (p.ambiguous) ask_which_one(g, Which::Noun);

    p.lookup_adjective = p.object_adjective;
    // Skipped when the question about the noun failed, so that the player is not asked about the
    // object of a command already given up.
    if (!p.object_word.empty() && !p.parse_failed) p.object_number = find_object(g, p.object_word.view());
    if (p.ambiguous) ask_which_one(g, Which::Object);

    if (p.parse_failed) return;
    // A synonym gives way to the thing's own name. Words whose number is not a thing stay as they
    // were.
    if (!p.noun_word.empty() && g.world.is_thing(p.noun_number)) p.noun_word = g.world.thing_name(p.noun_number);
    if (!p.object_word.empty() && g.world.is_thing(p.object_number)) {
        p.object_word = g.world.thing_name(p.object_number);
    }
}

}  // namespace

void start_line(Game& g) { g.parse.previous_verb = " "; }

// Copies the verb as it stands now, so a change made through set_verb_word before this call
// carries over to the next piece.
void remember_verb(Game& g) { g.parse.previous_verb = g.parse.verb_word; }

void set_verb_word(Game& g, const WordStr& verb) { g.parse.verb_word = verb; }

// Shares the flag of a refused command but prints nothing.
void drop_rest_of_line(Game& g) { g.parse.parse_failed = true; }

void upcase_typed_verb(Game& g) { g.parse.typed_verb = ascii::trim_upcase(g.parse.typed_verb.view()); }

// `noun` must be the number of a noun, not of a creature. The preposition and object of the
// sentence are left alone.
void name_exactly(Game& g, int noun) {
    const Noun& n = g.world.noun(noun);
    g.parse.noun_number = static_cast<int16_t>(noun);
    g.parse.lookup_adjective = n.adjective;
    g.parse.noun_word = n.name;
}

void parse_command(Game& g, const LineStr& text, std::string_view rest_of_line, bool line_cut) {
    ParseState& p = g.parse;
    // Only what belongs to one command is cleared. The previous verb and the last noun must
    // survive for continuations and pronouns, and the numbers must go back to 0 because
    // look_up_things sets them only for words that are there.
    p.verb_word.clear();
    p.noun_word.clear();
    p.prep_word.clear();
    p.object_word.clear();
    p.noun_adjective.clear();
    p.object_adjective.clear();
    p.noun_number = 0;
    p.object_number = 0;
    p.ambiguous = false;
    p.parse_failed = false;

    g.out.blank_line();
    if (text.empty()) {
        refuse(g, "Eh?");
        return;
    }

    WordList words;
    split_words(g, text.view(), words);
    const bool known = normalise_verb(g, words);
    if (!known && !line_cut) {
        refuse(g, "I don't understand " + words[1].str() + " as a verb.");
    } else if (!known) {
        continue_previous(g, words, rest_of_line);
    } else if (words.count() > 1 && !is_direction_word(g.world, words[1].view())) {
        read_noun_and_object(g, words);
    }

    // Slots past the count read as empty words, so a short command leaves the later fields empty.
    // Words after the fourth are not used.
    p.verb_word = words[1];
    p.noun_word = words[2];
    p.prep_word = words[3];
    p.object_word = words[4];

    // PUT BALL AND CUBE IN BOX: the preposition and object come from the
    // rest of the line. A command already refused gets no second message.
    if (!p.parse_failed && line_cut && p.prep_word.empty() && needs_prep_and_object(p.verb_word.view())) {
        WordStr prep, object;
        // For the piece PUT BALL with CUBE IN BOX still to come, this finds IN and BOX. A piece
        // completed by continue_previous already has its preposition and does not come here.
        prep_and_object_from(g, rest_of_line, prep, object);
        if (prep.empty() || object.empty()) {
            refuse(g, need_prep_message(p.verb_word.view(), p.noun_word.view()));
        } else {
            p.prep_word = prep;
            p.object_word = object;
        }
    }
    // The lookup can ask the player a question and changes what IT stands for, so a refused
    // command stops before it, with its words set but both numbers 0.
    if (p.parse_failed) return;
    look_up_things(g);
}

}  // namespace talvo
