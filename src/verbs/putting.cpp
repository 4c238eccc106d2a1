// PUT: into an open container, or next to another noun with a position text.
#include <string>
#include <string_view>

#include "parser/parser.h"
#include "texts/texts.h"
#include "verbs/verb_text.h"
#include "verbs/verbs.h"

namespace talvo {
namespace {

using verbs::say;

// Expects lower case, which put_noun provides by converting the preposition before it asks.
bool is_in_preposition(std::string_view prep) { return prep == "in" || prep == "inside" || prep == "into"; }

// WITH counts as a place here, not as a tool: PUT CUP WITH PLATE sets the cup next to the plate.
bool is_placing_preposition(std::string_view prep) {
    return prep == "with" || prep == "near" || prep == "behind" || prep == "beside" || prep == "on" || prep == "by" ||
           prep == "under";
}

// The words of one PUT command, lower-cased for the messages.
struct PutWords {
    int n = 0;          // the noun being put
    int k = 0;          // the noun it goes in or next to
    std::string word;   // noun word
    std::string prep;   // preposition
    std::string place;  // object word
};

void itself(Game& g, const PutWords& p) {
    say(g, {"Sorry, but it is impossible to ", g.parse.typed_verb, " the ", p.word, " ", p.prep, " itself!"});
}

// Both must be nouns before any size or open test reads their records.
bool creature_refuses(Game& g, const PutWords& p) {
    // The place is tested first, so when both words name creatures the reply speaks of the place.
    const World& w = g.world;
    if (!w.is_noun(p.k)) {
        say(g, {"Sorry, but the ", p.place, " won't let you."});
        return true;
    }
    if (!w.is_noun(p.n)) {
        say(g, {"Sorry, but the ", p.word, " won't let you."});
        return true;
    }
    return false;
}

// Puts p.n inside p.k, which must be present, open and larger. Nothing moves until the last test
// has passed.
void put_in(Game& g, const PutWords& p) {
    World& w = g.world;
    if (p.k == p.n) return itself(g, p);
    if (!is_present(g, p.k)) {
        say(g, {"Sorry, but there ", is_word(w, p.k), " no ", p.place, " here."});
        return;
    }
    if (creature_refuses(g, p)) return;
    const Noun& box = w.noun(p.k);
    if (!box.is_open) {
        // A noun that is neither open nor closable can't take anything, while a closable one
        // merely has to be opened first. An open noun passes whether it is closable or not.
        if (!box.closable) {
            say(g, {"It is impossible to ", ascii::lower_case(g.parse.verb_word), " the ", p.word, " ", p.prep, " the ",
                    p.place});
        } else {
            say(g, {"The ", p.place, " isn't open!"});
        }
        return;
    }
    // A container that lies inside the noun would make a loop of containers.
    if (w.noun(p.n).size >= box.size || verbs::is_within(w, p.k, p.n)) {
        // The noun must be strictly smaller: size 4 goes into a box of size 5, but size 5 does
        // not. Things already in the box are not added up.
        say(g, {"The ", p.word, " won't fit ", p.prep, " the ", p.place, "!"});
        return;
    }
    set_location(g, p.n, p.k);
    say(g, {"You have put the ", p.word, " ", p.prep, " the ", p.place, "."});
}

void put_next_to(Game& g, const PutWords& p) {
    World& w = g.world;
    if (p.k == p.n) return itself(g, p);
    // Nothing can stand next to a noun that is held or worn, so these two cases get their own
    // replies before the general presence test.
    const int16_t k_at = effective_location(g, p.k);
    if (k_at == Carried) {
        say(g, {"You are carrying the ", p.place, "."});
        return;
    }
    if (k_at == Worn) {
        say(g, {"You are wearing the ", p.place, "."});
        return;
    }
    if (!is_present(g, p.k)) {
        say(g, {"There ", is_word(w, p.k), " no ", p.place, " here!"});
        return;
    }
    if (creature_refuses(g, p)) return;
    // This is the direct location, not the effective one, so it shows a container. Numbers up to
    // max_room are rooms; a higher one that is a noun is the holder.
    const int16_t holder = w.noun(p.k).location;
    if (holder > w.max_room && w.is_noun(holder)) {
        // Next to a thing inside a container: into that container.
        const std::string container = ascii::lower_case(w.noun(holder).name);
        // Here the two sizes are added: 3 beside 4 needs a holder larger than 7, so 7 is refused
        // and 8 will do. Other contents are not counted.
        if (w.noun(p.n).size + w.noun(p.k).size >= w.noun(holder).size || verbs::is_within(w, holder, p.n)) {
            say(g, {"The ", p.word, " won't fit in the ", container, " ", p.prep, " the ", p.place, "."});
            return;
        }
        // Inside a container only the location changes; no position text or neighbour is recorded.
        set_location(g, p.n, holder);
        say(g, {"The ", p.word, " ", is_word(w, p.n), " now", " in the ", container, " ", p.prep, " the ", p.place, "."});
        return;
    }
    set_location(g, p.n, holder);
    say(g, {"The ", p.word, " ", is_word(w, p.n), " now", " ", p.prep, " the ", p.place, "."});
    // Records the placing on both sides: the moved noun gets a text such as "under the table" and
    // its neighbour's number, and the neighbour is flagged as having nouns placed by it. A change
    // to one side must keep the other in step.
    Noun& noun = w.noun(p.n);
    noun.position = p.prep + " the " + p.place;
    noun.near_noun = static_cast<int16_t>(p.k);
    w.noun(p.k).has_positioned_nouns = true;
}

}  // namespace

void put_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object) {
    if (verbs::is_all(word) || verbs::is_all(object)) {
        say(g, {"Not everything at once - one at a time!"});
        return;
    }
    PutWords p;
    p.n = find_object(g, word);
    p.word = ascii::lower_case(word);
    p.prep = ascii::lower_case(prep);
    // Presence is settled before the preposition is looked at, so a missing noun is reported even
    // when the rest makes no sense.
    if (!is_present(g, p.n)) {
        say(g, {"Sorry, but there ", is_word(g.world, p.n), " no ", p.word, " here."});
        return;
    }
    if (is_in_preposition(p.prep) || is_placing_preposition(p.prep)) {
        p.k = find_object(g, object);
        p.place = ascii::lower_case(object);
        if (is_in_preposition(p.prep)) put_in(g, p);
        else put_next_to(g, p);
        return;
    }
    // Reached with a missing or unknown preposition. The object has not been looked up, and the
    // rest of the line is dropped before the hint is shown.
    drop_rest_of_line(g);
    say(g, {"Sorry, I don't understand what you mean."});
    say(g, {"You need to \"", g.parse.typed_verb, "\" the \"", p.word, "\" some place."});
}

}  // namespace talvo
