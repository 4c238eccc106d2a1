// TELL, ASK, EAT, DRINK, READ, EXAMINE, LIGHT and EXTINGUISH.
#include <string>
#include <utility>

#include "parser/parser.h"
#include "texts/texts.h"
#include "verbs/verb_text.h"
#include "verbs/verbs.h"

namespace talvo {
namespace {

using verbs::say;

void one_subject(Game& g) {
    say(g, {"You can only talk with one person at a time about one subject at a time!"});
}

// The creature the parser found for the noun, or nullptr for anything else.
const Creature* talking_creature(const Game& g) {
    // The number comes from the parse, while the handlers use their noun argument only for the
    // wording. The is_creature test guards the call of creature(n), so callers must be ready for
    // nullptr.
    const int n = g.parse.noun_number;
    return g.world.is_creature(n) ? &g.world.creature(n) : nullptr;
}

void silent(Game& g, const std::string& W) {
    say(g, {"The ", W, " just listens to you, but remains strangely silent."});
}

void nothing_learnt(Game& g) { say(g, {"However, you don't learn anything that you didn't already know."}); }

// EAT ALL and DRINK ALL: the single handler for every present noun with the
// flag, each as if the player had named exactly that noun.
template <typename Flag, typename Handler>
bool for_all_present(Game& g, Flag flag, Handler handler) {
    // Records that a noun matched, whatever the handler then did with it. eat and drink print
    // their "nothing here" line only when this stays false.
    bool any = false;
    for (int n = FirstNoun; n <= g.world.max_noun && n <= LastNounSlot; ++n) {
        // Flag and presence are tested when the loop reaches each noun, not gathered beforehand,
        // so a noun that an earlier handler call moved is judged by where it is now.
        if (!flag(std::as_const(g.world).noun(n)) || !is_present(g, n)) continue;
        any = true;
        // This must come before the handler, which gets only a word and looks the thing up again
        // through find_object. With two nouns of one name, the word alone would not say which is
        // meant.
        name_exactly(g, n);
        handler(g, WordStr(g.world.noun(n).name));
    }
    return any;
}

}  // namespace

// Picks the reply by a chain of tests whose order matters: ALL first, then no creature, then a
// creature of gender index 0, and last whether an object was given. No branch changes the world;
// TELL is only talk.
void tell(Game& g, const WordStr& noun, const WordStr& object) {
    if (verbs::is_all(noun) || verbs::is_all(object)) return one_subject(g);
    const std::string W = ascii::lower_case(noun);
    const std::string O = ascii::lower_case(object);
    const Creature* c = talking_creature(g);
    // The null test has to stay ahead of the gender test, which dereferences c.
    if (c == nullptr) {
        say(g, {"Talking with the ", W, " is kind of silly, since the "});
        say(g, {W, " can't talk back!"});
    } else if (verbs::gender_index(*c) == 0) {
        silent(g, W);
    } else if (O.empty()) {
        say(g, {"You spend a few minutes in pleasant conversation with the ", W, "."});
        nothing_learnt(g);
    } else {
        say(g, {"You spend a few minutes in pleasant conversation with the ", W});
        say(g, {"chatting about the ", O, "."});
        nothing_learnt(g);
    }
}

// Tests in the same order as tell, but an empty object gets a request for ABOUT instead of a
// conversation.
void ask(Game& g, const WordStr& noun, const WordStr& object) {
    if (verbs::is_all(noun) || verbs::is_all(object)) return one_subject(g);
    const std::string W = ascii::lower_case(noun);
    const std::string O = ascii::lower_case(object);
    const Creature* c = talking_creature(g);
    if (c == nullptr) {
        say(g, {"Asking the ", W, " questions is kind of silly, since the "});
        say(g, {W, " can't answer back!"});
    } else if (verbs::gender_index(*c) == 0) {
        silent(g, W);
    } else if (O.empty()) {
        say(g, {"You must ask the ", W, " ABOUT something!"});
    } else {
        say(g, {"The ", W, " tells you all about the ", O, ", but the ", W});
        say(g, {"isn't exactly a fountain of knowledge and you don't learn"});
        say(g, {"anything that you didn't already know."});
    }
}

namespace {

// EAT and DRINK of one thing. The ALL forms call these, not eat and drink:
// a noun whose name is ALL is one thing, not the ALL form over again.
void eat_one(Game& g, const WordStr& noun) {
    const int n = find_object(g, noun);
    const std::string W = ascii::lower_case(noun);
    // Presence is tested first, so an absent thing is reported as absent even when it is also
    // inedible. After that, is_noun shields noun(n): a creature that is present gets the "kidding"
    // answer.
    if (!is_present(g, n)) {
        say(g, {"The ", W, " ", is_word(g.world, n), " not here to eat!"});
    } else if (!g.world.is_noun(n) || !g.world.noun(n).edible) {
        say(g, {"Eat the ", W, "?  You must be kidding!"});
    } else {
        swallow(g, W);
    }
}

void drink_one(Game& g, const WordStr& noun) {
    const int n = find_object(g, noun);
    const std::string W = ascii::lower_case(noun);
    if (!is_present(g, n)) {
        say(g, {"The ", W, " ", "is not here to drink."});
    } else if (!g.world.is_noun(n) || !g.world.noun(n).drinkable) {
        say(g, {"You must be joking about drinking the ", W, "!"});
    } else {
        // W is in lower case here; swallow turns it back to upper case for its own lookup.
        swallow(g, W);
    }
}

}  // namespace

void eat(Game& g, const WordStr& noun) {
    if (!verbs::is_all(noun)) return eat_one(g, noun);
    if (!for_all_present(g, [](const Noun& n) { return n.edible; }, eat_one)) {
        say(g, {"There's nothing here to eat!"});
    }
}

void drink(Game& g, const WordStr& noun) {
    if (!verbs::is_all(noun)) return drink_one(g, noun);
    if (!for_all_present(g, [](const Noun& n) { return n.drinkable; }, drink_one)) {
        say(g, {"There's nothing here to drink!"});
    }
}

// Checks neither presence nor the edible and drinkable flags, so the caller must do that first, as
// eat_one and drink_one do. It finds the thing again from the word; when that gives no noun, only
// the first message is printed.
void swallow(Game& g, const WordStr& word) {
    say(g, {"The ", word, " slides down your throat, and your stomach quickly is full."});
    World& w = g.world;
    const int n = find_object(g, ascii::trim_upcase(word));
    if (!w.is_noun(n)) return;
    // A thing that cannot be taken, such as a fountain, stays.
    if (w.noun(n).movable) set_location(g, n, Nowhere);
    // Tested apart from movable, so a poisonous fountain that stays in place still kills. Moving a
    // noun to Nowhere leaves its record readable here.
    if (w.noun(n).poisonous) {
        say(g, {"After only a moment, you begin to sense a bitter taste,"});
        say(g, {"and your vision blurs. In only seconds, you slip to your"});
        say(g, {"knees and your throat closes. You gasp unsuccessfully"});
        say(g, {"for air."});
        // Only the flag is set; control returns normally to the caller.
        w.player_dead = true;
    }
}

void read_thing(Game& g, const WordStr& noun) {
    if (verbs::is_all(noun)) {
        say(g, {"Not everything at once - one at a time!"});
        return;
    }
    World& w = g.world;
    const int n = find_object(g, noun);
    const std::string W = ascii::lower_case(noun);
    if (!is_present(g, n)) {
        say(g, {"The ", W, " ", is_word(w, n), " not here --", " which makes ", it_word(w, n), " difficult to read!"});
        return;
    }
    // A readable noun shows its Text description. Anything else present, creatures included, falls
    // through to examine after a remark.
    if (w.is_noun(n) && w.noun(n).readable) {
        print_description(g, DescrKind::Text, n);
        return;
    }
    say(g, {"It is somewhat difficult to read the ", W, "...let me try to describe ", it_word(w, n), "."});
    examine(g, noun);
}

// Works from the parse's noun number and word for ALL, DOOR and nouns; the argument serves the
// messages and the creature lookup.
void examine(Game& g, const WordStr& noun) {
    World& w = g.world;
    const WordStr word = ascii::trim_upcase(noun);
    const std::string W = ascii::lower_case(word);
    const int n = g.parse.noun_number;
    if (verbs::is_all(g.parse.noun_word)) {
        say(g, {"Not everything at once! Pick one thing at a time!"});
    } else if (g.parse.noun_word == "DOOR" && effective_location(g, n) != w.current_room) {
        // Reached only when the parsed DOOR is not located in this room, so the answer depends on
        // the room's locked_door alone. A door noun that is here gets its own description below.
        say(g, {verbs::room_door_locked(w) ? "It looks like a solid, locked door."
                                           : "The doors here all look pretty much like doors."});
    } else if (w.is_noun(n)) {
        if (is_present(g, n)) print_description(g, DescrKind::NounDescr, n);
        else say(g, {"I see no ", W, " here."});
    } else {
        const int c = find_creature(g, word);
        // The is_creature test comes first because the lookup may have found none, and creature(c)
        // is read right after it.
        if (w.is_creature(c) && w.creature(c).location == w.current_room) print_description(g, DescrKind::CreatureDescr, c);
        else say(g, {"The ", W, " isn't here."});
    }
}

namespace {

// The light source the word names, or 0 after the refusal.
int light_source_named(Game& g, const WordStr& noun) {
    const WordStr word = ascii::trim_upcase(noun);
    const int n = find_object(g, word);
    if (g.world.is_noun(n) && g.world.noun(n).light_source) return n;
    say(g, {"Sorry, I don't know how to do that with the ", ascii::lower_case(word)});
    return 0;
}

void say_ending(Game& g, const WordStr& noun, int n, const char* ending) {
    // No space is added before the ending, so each ending must bring its own: "The lamp is" and "
    // now lit!" make one line.
    say(g, {"The ", ascii::lower_case(ascii::trim_upcase(noun)), " ", is_word(g.world, n), ending});
}

}  // namespace

void light(Game& g, const WordStr& noun) {
    const int n = light_source_named(g, noun);
    if (n == 0) return;
    Noun& lamp = g.world.noun(n);
    // The typed verb affects only the wording: LIGHT speaks of "lit", any other verb that leads
    // here of "on".
    const bool said_light = g.parse.verb_word == "LIGHT";
    const char* ending = nullptr;
    if (lamp.is_on) {
        ending = said_light ? " already lit!" : " already on!";
    } else {
        lamp.is_on = true;
        ending = said_light ? " now lit!" : " now on!";
    }
    say_ending(g, noun, n, ending);
}

void extinguish(Game& g, const WordStr& noun) {
    const int n = light_source_named(g, noun);
    if (n == 0) return;
    Noun& lamp = g.world.noun(n);
    const bool said_extinguish = g.parse.verb_word == "EXTINGUISH";
    const char* ending = nullptr;
    // The state changes only when the lamp is on; otherwise the reply just says so, and repeating
    // the command is harmless.
    if (lamp.is_on) {
        lamp.is_on = false;
        ending = said_extinguish ? " now extinguished!" : " now off!";
    } else {
        ending = said_extinguish ? " not even lit!" : " not even on!";
    }
    say_ending(g, noun, n, ending);
}

}  // namespace talvo
