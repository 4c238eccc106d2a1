// GET, WEAR, DROP, REMOVE with their ALL forms, and INVENTORY.
#include <string>
#include <utility>

#include "parser/parser.h"
#include "rooms/rooms.h"
#include "texts/texts.h"
#include "verbs/verb_text.h"
#include "verbs/verbs.h"

namespace talvo {
namespace {

using verbs::adj_word;
using verbs::say;

// Each single-noun handler turns the word into a number with find_object and then runs a fixed
// chain of refusals: the first that fits prints its message and ends the command, and only a noun
// that passes them all is moved. The ALL forms walk the nouns and call those same handlers, so
// every noun meets the full chain, with the load as the nouns before it have left it. Moves go
// through set_location, which keeps the item counts of both places right. LoadLimit bounds weight
// and size separately, and a total of exactly 100 still passes.
constexpr int LoadLimit = 100;

// A creature named in GET or WEAR slips away; it never moves.
void creature_refusal(Game& g, int c, const std::string& word) {
    const Creature& cr = g.world.creature(c);
    // One index serves all the word tables below, so the pronouns and the snarl agree within a
    // message.
    const int gi = verbs::gender_index(cr);
    if (cr.hostile) {
        say(g, {"As you reach out to take the ", word, ", ", pronoun_subject[gi], " ", snarl_word[gi]});
        say(g, {"at you. ", pronoun_subject_cap[gi], " doesn't seem to want to cooperate."});
    } else {
        say(g, {"As you reach for ", pronoun_object[gi], ", the ", word, " seems happy to be touched"});
        say(g, {"but as soon as ", pronoun_subject[gi], " realizes that you want to take "});
        say(g, {pronoun_object[gi], ", ", pronoun_subject[gi], " slips from your grasp."});
    }
}

// The weight and bulk rules shared by GET and WEAR; true when the noun may
// be picked up. 'verb' is the word of the single-noun limits ("carry", "wear").
bool within_limits(Game& g, int n, const std::string& word, const char* verb) {
    const Noun& noun = g.world.noun(n);
    // The noun alone is tested before the noun plus the load, so a weight of 101 is refused here
    // even with empty hands. A weight of 60 passes here, but with 50 already carried it fails
    // below (110), while with 40 it makes 100 and is allowed.
    if (noun.weight > LoadLimit) {
        say(g, {"Too heavy! You aren't strong enough to ", verb, " the ", word, "."});
        return false;
    }
    if (noun.size > LoadLimit) {
        say(g, {"The ", word, " ", is_word(g.world, n), " far too bulky to ", verb, "."});
        return false;
    }
    if (carried_weight(g) + noun.weight > LoadLimit) {
        say(g, {"You aren't strong enough to carry your current load "});
        say(g, {"plus the ", word, "."});
        return false;
    }
    if (carried_size(g) + noun.size > LoadLimit) {
        say(g, {"Your load would be too bulky to manage if you took the ", word, "."});
        return false;
    }
    return true;
}

// Takes the noun into the hands (or onto the body) and ends every placement
// that involves it: its own, and those of the nouns placed next to it.
void pick_up(Game& g, int n, int16_t to) {
    World& w = g.world;
    set_location(g, n, to);
    Noun& noun = w.noun(n);
    // "none" is the value the room listing tests for when it leaves out the bracketed position
    // after a noun.
    noun.position = "none";
    // The flag saves a pass over all the nouns when nothing was placed next to this one.
    if (noun.has_positioned_nouns) {
        for (int other = FirstNoun; other <= w.max_noun && other <= LastNounSlot; ++other) {
            Noun& o = w.noun(other);
            // If noun 210 was placed near noun 205, taking 205 clears the link and the position of
            // 210, which itself stays where it is.
            if (o.near_noun == n) {
                o.near_noun = 0;
                o.position = "none";
            }
        }
        noun.has_positioned_nouns = false;
    }
}

void sorry_not_here(Game& g, int n, const std::string& word) {
    g.out.blank_line();
    say(g, {"Sorry, but there ", is_word(g.world, n), " no ", word, " here to ", g.parse.typed_verb, "."});
}

void impossible(Game& g, const std::string& word) {
    say(g, {"Sorry, but it is impossible to ", g.parse.typed_verb, " the ", word, "."});
}

// Walks the nouns in number order and hands each one that matches to the
// single-noun handler as if the player had named exactly that noun.
template <typename Match, typename Handler>
bool for_all_nouns(Game& g, Match match, Handler handler) {
    bool any = false;
    // Both bounds are needed: max_noun is the world's own last number, LastNounSlot the end of the
    // slots.
    for (int n = FirstNoun; n <= g.world.max_noun && n <= LastNounSlot; ++n) {
        // The match is tested when the walk reaches the noun, so a noun moved by an earlier call
        // is judged by its present place.
        if (!match(std::as_const(g.world).noun(n))) continue;
        // Set for a match, not for a success: if the only match is too heavy, the player sees that
        // refusal and not the caller's "nothing here" message as well.
        any = true;
        // The handler receives only a word and looks the number up again, so the exact noun has to
        // be fixed before the call.
        name_exactly(g, n);
        handler(g, WordStr(g.world.noun(n).name));
    }
    return any;
}

}  // namespace

void get_noun(Game& g, const WordStr& word_in) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const std::string word = ascii::lower_case(word_in);
    // Answered before the number is used at all, so a noun that the author named DOOR can't be
    // taken by this word either.
    if (word == "door") {
        say(g, {verbs::room_door_locked(w) ? "The door won't budge." : "The doorway won't budge."});
        return;
    }
    if (w.is_creature(n)) {
        creature_refusal(g, n, word);
        return;
    }
    // Only the hands count here; a worn noun goes on to the tests below.
    if (w.is_noun(n) && w.noun(n).location == Carried) {
        say(g, {"You already have the ", adj_word(g, n, word), "!"});
        return;
    }
    // Past this test n is a noun's number, which the reads of w.noun(n) below rely on.
    if (!w.is_noun(n) || !is_present(g, n)) {
        sorry_not_here(g, n, word);
        return;
    }
    if (!w.noun(n).movable) {
        impossible(g, word);
        return;
    }
    if (!within_limits(g, n, word, "carry")) return;
    pick_up(g, n, Carried);
    say(g, {"You are now carrying the ", adj_word(g, n, word), "."});
}

void wear_noun(Game& g, const WordStr& word_in) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const std::string word = ascii::lower_case(word_in);
    if (w.is_creature(n)) {
        creature_refusal(g, n, word);
        return;
    }
    if (w.is_noun(n) && w.noun(n).location == Worn) {
        say(g, {"You are already wearing the ", adj_word(g, n, word), "!"});
        return;
    }
    if (!w.is_noun(n) || !is_present(g, n)) {
        sorry_not_here(g, n, word);
        g.out.blank_line();
        return;
    }
    // Asked before movable, so a fixed noun that isn't wearable is told that it can't be worn.
    if (!w.noun(n).wearable) {
        say(g, {"Sorry, but the ", adj_word(g, n, word), " can't be worn."});
        return;
    }
    if (!w.noun(n).movable) {
        impossible(g, word);
        return;
    }
    if (!within_limits(g, n, word, "wear")) return;
    pick_up(g, n, Worn);
    say(g, {"You are now wearing the ", adj_word(g, n, word), "."});
}

void drop_noun(Game& g, const WordStr& word_in) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const std::string word = ascii::lower_case(word_in);
    // Hands and body both count, so DROP also takes off a worn noun, and REMOVE can share this
    // handler.
    if (w.is_noun(n) && (w.noun(n).location == Carried || w.noun(n).location == Worn)) {
        set_location(g, n, w.current_room);
        say(g, {"You ", g.parse.typed_verb, " the ", adj_word(g, n, word), "."});
        return;
    }
    say(g, {"You don't seem to have the ", adj_word(g, n, word), "."});
}

void get_all(Game& g) {
    const int16_t here = g.world.current_room;
    // A noun inside a container has the container's number as its location, so it doesn't match
    // and is left there.
    if (!for_all_nouns(g, [here](const Noun& n) { return n.location == here && n.movable; }, get_noun)) {
        say(g, {"There is nothing here that can be taken!"});
    }
}

void wear_all(Game& g) {
    const int16_t here = g.world.current_room;
    // Nouns already in the hands are not tried. Movable isn't part of the match, so a fixed
    // wearable noun gets its refusal from wear_noun.
    if (!for_all_nouns(g, [here](const Noun& n) { return n.location == here && n.wearable; }, wear_noun)) {
        say(g, {"There is nothing here that can be worn!"});
    }
}

void drop_all(Game& g) {
    if (!for_all_nouns(g, [](const Noun& n) { return n.location == Carried; }, drop_noun)) {
        say(g, {"You weren't carrying anything!"});
    }
}

void remove_all(Game& g) {
    // Going through drop_noun, the clothes land in the room and not in the hands.
    if (!for_all_nouns(g, [](const Noun& n) { return n.location == Worn; }, drop_noun)) {
        say(g, {"You weren't wearing anything!"});
    }
}

}  // namespace talvo
