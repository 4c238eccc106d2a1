// ATTACK, FIRE and THROW: bare hands, guns, thrown things and liquids.
#include <string>

#include "parser/parser.h"
#include "texts/texts.h"
#include "verbs/verb_text.h"
#include "verbs/verbs.h"
#include "world/int16.h"

namespace talvo {
namespace {

using verbs::say;

// The shared refusal of attack, fire and throw_thing when either word is ALL. They return it
// before looking up a word, so nothing in the world has changed.
void one_at_a_time(Game& g) { say(g, {"Not everything at once - one at a time!"}); }

// The pronouns and cries of one creature.
struct Words {
    // The gender index is worked out once and then selects from all the word tables, which must
    // therefore keep their entries in the same gender order.
    explicit Words(const Creature& c) : gi(verbs::gender_index(c)) {}
    int gi;
    const char* Subj() const { return pronoun_subject_cap[gi]; }
    const char* subj() const { return pronoun_subject[gi]; }
    const char* obj() const { return pronoun_object[gi]; }
    const char* snarl() const { return snarl_word[gi]; }
    const char* scream() const { return scream_word[gi]; }
};

// A creature that the word names in the room, or 0 when none is here; a
// creature word for which no creature is found counts as absent.
int creature_here(Game& g, int c) {
    // The number is tested before the record is read, because a failed lookup may pass something
    // that is no creature. Callers then need only compare the result with 0.
    return g.world.is_creature(c) && g.world.creature(c).location == g.world.current_room ? c : 0;
}

// Raises the count of provocations. The callers here do this only for a creature that is already
// hostile; nothing in these handlers turns a friendly one hostile.
void anger(Creature& c) { c.attack_count = wrap16(c.attack_count + 1); }

// A killed creature leaves play.
void kill(Game& g, int c) { set_location(g, c, Nowhere); }

// Never harms the creature in either branch. The only lasting effect is the raised attack count of
// a hostile one; a friendly one costs nothing but text.
void bare_hands(Game& g, int c, const std::string& C) {
    Creature& cr = g.world.creature(c);
    const Words p(cr);
    say(g, {"[With your bare hands]"});
    say(g, {"You grab the ", C, " with your hands and attempt to"});
    if (cr.hostile) {
        say(g, {"strangle ", p.obj(), ". ", p.Subj(), " slips easily from your grasp and"});
        say(g, {p.snarl(), " at you, preparing to respond with an attack. "});
        say(g, {"You leap out of way just in time."});
        g.out.blank_line();
        anger(cr);
    } else {
        say(g, {"strangle ", p.obj(), ". ", p.Subj(), " writhes in your fingers, and slips"});
        say(g, {"free, scratching you in the process. ", p.Subj(), " crawls away"});
        say(g, {"from you, gasping for breath."});
        say(g, {" The ", C, " seems puzzled and confused by your"});
        say(g, {"actions, and seems upset, but not hostile."});
    }
}

// Compares in capitals, as the words arrive from the command. The AT that attack passes on is
// among them, so its redirected throws get through this test.
bool is_throw_preposition(const WordStr& p) {
    return p == "AT" || p == "TO" || p == "ACROSS" || p == "IN" || p == "INSIDE" || p == "INTO";
}

// The is_noun test guards the record read, as the number may belong to a creature or to nothing.
bool is_liquid(const World& w, int t) { return w.is_noun(t) && w.noun(t).drinkable; }

// Throws a held thing at a creature in the room. Once possession and target are settled, three
// facts choose the outcome: whether the creature is hostile, whether the thing is its weapon and
// whether the thing is a liquid.
void throw_at_creature(Game& g, const WordStr& thing, const WordStr& prep, const WordStr& target) {
    World& w = g.world;
    const int t = find_object(g, thing);
    const int c = creature_here(g, find_creature(g, target));
    const std::string T = ascii::lower_case(thing);
    const std::string C = ascii::lower_case(target);
    const int16_t t_at = effective_location(g, t);
    // Something worn may be thrown as well as something carried, but a thing lying in the room
    // must be picked up first.
    if (!w.is_thing(t) || (t_at != Carried && t_at != Worn)) {
        say(g, {"You don't have the ", T, "."});
        return;
    }
    // Zero covers both a creature that is elsewhere and a word for which none was found, so
    // creature(c) below gets a valid number.
    if (c == 0) {
        say(g, {"Sorry, but there is no ", C, " here to ", g.parse.typed_verb, " ", ascii::lower_case(prep), "."});
        return;
    }
    Creature& cr = w.creature(c);
    const Words p(cr);
    const bool weapon = cr.weapon == t;
    const bool liquid = is_liquid(w, t);
    const std::string soars = "The " + T + " soars through the air toward the " + C + ".";
    if (cr.hostile) {
        say(g, {soars});
        say(g, {"It's a direct hit!"});
        // The weapon test comes before the liquid test, so a drinkable weapon still kills and then
        // lies in the room instead of evaporating.
        if (weapon) {
            say(g, {"The ", C, " ", p.scream(), " angrily and writhes in agony as"});
            say(g, {p.subj(), " fades away in a cloud of green smoke."});
            kill(g, c);
            set_location(g, t, w.current_room);
        } else if (!liquid) {
            say(g, {"Unfortunately, the ", T, " merely bounces off the ", C, "'s", " head,"});
            say(g, {"and appears to make ", p.obj(), " quite angry."});
            set_location(g, t, w.current_room);
            anger(cr);
        } else {
            say(g, {"The ", T, " splashes against the ", C, " soaking ", p.obj(), " and"});
            say(g, {"clearly angering ", p.obj(), ". Although the ", T, " evaporates quickly,"});
            say(g, {"the ", C, " doesn't seem to like you."});
            // A liquid that is not the weapon is used up by the throw and leaves play, the same
            // place a killed creature goes.
            set_location(g, t, Nowhere);
            anger(cr);
        }
        return;
    }
    // A friendly creature meets the same fate and the thing ends up in the same place as above.
    // The difference is in the text and in the attack count, which stays as it was.
    if (weapon) {
        say(g, {soars});
        say(g, {"It's a direct hit!"});
        say(g, {"The ", C, " ", p.scream(), " and gives you a puzzled look, as if"});
        say(g, {p.subj(), " couldn't understand why you would want to hurt ", p.obj(), "."});
        say(g, {p.Subj(), " writhes in agony and fades away in a cloud of white smoke,"});
        say(g, {"but never seems even a bit angry; only confused, upset, and perhaps betrayed."});
        kill(g, c);
        set_location(g, t, w.current_room);
    } else if (!liquid) {
        say(g, {soars});
        say(g, {"It's a direct hit!"});
        say(g, {"The ", C, " ", p.scream(), " and gives you a puzzled look,"});
        say(g, {"clearly confused by your actions. ", p.Subj(), " retreats a"});
        say(g, {"few inches, watching you more carefully than before, but"});
        say(g, {"still doesn't seem hostile."});
        set_location(g, t, w.current_room);
    } else {
        say(g, {"The ", T, " soars through the air and splashes onto the ", C, "."});
        say(g, {"The ", C, " shakes off the ", T, ", which evaporates quickly."});
        say(g, {"The ", C, " seems quite puzzled by your actions, but still doesn't"});
        say(g, {"seem hostile."});
        set_location(g, t, Nowhere);
    }
}

// Handles targets whose word is not a creature word. A liquid is used up, an open target receives
// the thing, and beside any other target it falls.
void throw_at_noun(Game& g, const WordStr& thing, const WordStr& prep, const WordStr& target) {
    World& w = g.world;
    const int t = find_object(g, thing);
    const int o = find_object(g, target);
    const std::string T = ascii::lower_case(thing);
    const std::string C = ascii::lower_case(target);
    // Two words that both name nothing are not one thing thrown at itself.
    if (t == o && t != 0) {
        say(g, {"Sorry, but it is impossible to ", g.parse.typed_verb, " the ", T, " ", ascii::lower_case(prep),
                " itself!"});
        return;
    }
    const int16_t t_at = effective_location(g, t);
    if (!w.is_thing(t) || (t_at != Carried && t_at != Worn)) {
        say(g, {"You don't have the ", T, "."});
        return;
    }
    // The target's effective location must be the room, so throwing at something carried or worn
    // gets the "no ... here" reply.
    if (!w.is_thing(o) || effective_location(g, o) != w.current_room) {
        say(g, {"There ", is_word(w, o), " no ", C, " here."});
        return;
    }
    // Only a noun has an is_open flag; for any other target the thing lands beside it.
    const bool open = w.is_noun(o) && w.noun(o).is_open;
    const std::string soars = "The " + T + " soars through the air toward the " + C + ", and ";
    if (is_liquid(w, t)) {
        if (open) {
            say(g, {soars, "sloshes"});
            say(g, {"into and around ", it_word(w, o), ". For a moment, everything is soaked with ", T, ","});
        } else {
            say(g, {soars, "splashes"});
            say(g, {"against ", it_word(w, o), ". For a moment, everything is soaked with ", T, ","});
        }
        say(g, {"but the liquid quickly evaporates."});
        set_location(g, t, Nowhere);
        return;
    }
    say(g, {soars, "lands"});
    if (open) {
        say(g, {"in ", it_word(w, o), " with a \"thunk.\""});
        // A noun's number used as a location means inside that noun.
        set_location(g, t, o);
    } else {
        say(g, {"with a \"thud\" next to ", it_word(w, o), "."});
        // Takes the location from the target instead of assuming the current room, so the thing
        // shares whatever place location_of gives for it.
        set_location(g, t, location_of(g, o));
    }
}

}  // namespace

// Sorts an attack by its tool: a noun that can shoot goes to fire, another thing is thrown, and no
// tool means bare hands. ATTACK TROLL WITH SWORD thus runs as THROW SWORD AT TROLL, and the sword
// must be held.
void attack(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object) {
    if (verbs::is_all(noun) || verbs::is_all(object)) return one_at_a_time(g);
    if (!is_creature_word(g, noun)) {
        say(g, {"It would really make more sense to specify some living thing"});
        say(g, {"to ", g.parse.typed_verb, ". Hostility really requires a target of some sort."});
        return;
    }
    const int c = find_creature(g, noun);
    // Stays 0 for any preposition but WITH. A tool word that names nothing also gives 0, and both
    // cases fall through to the bare hands.
    const int w = prep == "WITH" ? find_object(g, object) : 0;
    // Must precede the is_thing test, which would otherwise send the gun to be thrown.
    if (g.world.is_noun(w) && g.world.noun(w).can_shoot) return fire(g, noun, prep, object);
    if (g.world.is_thing(w)) return throw_thing(g, object, "AT", noun);
    const std::string C = ascii::lower_case(noun);
    // bare_hands reads the creature's record at once, so an invalid number has to stop here.
    if (!g.world.is_creature(c)) {
        say(g, {"There is no ", C, " here."});
        return;
    }
    bare_hands(g, c, C);
}

// Shoots one creature with one gun. The refusals come first and change nothing; after them the gun
// is picked up if need be, the outcome is chosen, and one shot is spent.
void fire(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object) {
    WordStr C = noun;
    WordStr P = prep;
    WordStr T = object;
    if (verbs::is_all(C) || verbs::is_all(T)) return one_at_a_time(g);
    // For FIRE GUN AT TROLL, C starts as GUN and T as TROLL; the swap makes C the troll and T the
    // gun, as if FIRE TROLL WITH GUN had been typed. The copies above exist so that the words can
    // be exchanged.
    if (P == "AT") {  // FIRE GUN AT TROLL names the gun first
        std::swap(C, T);
        P = "WITH";
    }
    if (!is_creature_word(g, C)) {
        say(g, {"It would really make more sense to specify some living"});
        say(g, {"creature. Hostility really requires a target of some sort."});
        return;
    }
    const std::string c_word = ascii::lower_case(C);
    const std::string t_word = ascii::lower_case(T);
    const bool missing = T.size() < 2 || P.size() < 2;  // empty and one-letter words count as missing
    if (missing) {
        say(g, {"You need to specify what you want to use to ", "shoot at the ", c_word, "!"});
        return;
    }
    if (!is_noun_word(g, T)) {
        say(g, {"Using the ", t_word, " to kill the ", c_word, " doesn't make much sense!"});
        return;
    }
    World& w = g.world;
    const int c = creature_here(g, find_creature(g, C));
    const int gun = find_object(g, T);
    const int16_t gun_at = effective_location(g, gun);
    // The gun may be carried or lie in the room, but a worn one is refused.
    if (gun_at != Carried && gun_at != w.current_room) {
        say(g, {"Sorry, but there is no ", t_word, " here."});
        return;
    }
    if (!w.is_noun(gun) || !w.noun(gun).can_shoot) {
        say(g, {"You can't seem to get the ", t_word, " to shoot!"});
        return;
    }
    // Catches negative counts as well as zero. It comes before the target test, so an empty gun is
    // reported even when the creature is absent.
    if (w.noun(gun).shots < 1) {
        say(g, {"The ", t_word, " seems to be empty!"});
        return;
    }
    if (c == 0) {
        say(g, {"There is no ", c_word, " here."});
        return;
    }
    // Done only after the last refusal, so a shot that can't be fired leaves the gun where it
    // lies.
    if (gun_at == w.current_room) {
        say(g, {"You reach down to get the ", t_word, ".  You fumble and almost drop it."});
        set_location(g, gun, Carried);
    }
    Creature& cr = w.creature(c);
    const Words p(cr);
    const bool weapon = cr.weapon == gun;
    say(g, {"You aim the ", t_word, " at the ", c_word, " and pull the trigger."});
    say(g, {"It's a direct hit!"});
    // As with throwing, only the creature's own weapon kills, hostile or not. The gun stays in the
    // player's hands, while a thrown weapon ends up in the room.
    if (cr.hostile && weapon) {
        say(g, {"The ", c_word, " ", p.scream(), " angrily, and writhes in agony and "});
        say(g, {"fades away in a cloud of green smoke."});
        kill(g, c);
    } else if (cr.hostile) {
        say(g, {"The ", c_word, " ", p.scream(), " angrily, and falls to the floor"});
        say(g, {"for a moment. Then ", p.subj(), " leaps up and eyes you quite"});
        say(g, {"angrily. Though wounded, ", p.subj(), " seems no less dangerous"});
        say(g, {"or hostile."});
        anger(cr);
    } else if (weapon) {
        say(g, {"The ", c_word, " ", p.scream(), " and gives you a puzzled look"});
        say(g, {"as if ", p.subj(), " couldn't understand why you would want"});
        say(g, {"to hurt ", p.obj(), ". ", p.Subj(), " writhes in agony and fades away in a cloud "});
        say(g, {"of white smoke, but never seems even a bit angry; only confused, upset,"});
        say(g, {"and perhaps betrayed."});
        kill(g, c);
    } else {
        say(g, {"The ", c_word, " is knocked back by the force of the shot, and ", p.scream()});
        say(g, {"as ", p.subj(), " falls to the floor. After a moment,"});
        say(g, {p.subj(), " rises, wounded and confused by your unexpected actions."});
        say(g, {p.Subj(), " retreats a few inches, watching you more carefully than "});
        say(g, {"before, but still doesn't seem hostile."});
    }
    // Each of the four outcomes costs one shot. The count is at least 1 here, so it can't go below
    // zero: a gun with 1 shot drops to 0, and the next FIRE finds it empty.
    Noun& gun_noun = w.noun(gun);
    gun_noun.shots = wrap16(gun_noun.shots - 1);
}

void throw_thing(Game& g, const WordStr& thing, const WordStr& prep, const WordStr& target) {
    if (verbs::is_all(thing) || verbs::is_all(target)) return one_at_a_time(g);
    // THROW LAMP with nothing after it is a plain drop. The ALL test above runs first, so THROW
    // ALL is refused and never reaches drop_noun.
    if (prep.empty()) return drop_noun(g, thing);
    if (!is_throw_preposition(prep)) {
        say(g, {" I don't understand what you mean."});
        return;
    }
    // The kind of word decides, not what is in the room. An absent creature still goes to
    // throw_at_creature, which reports that it isn't here.
    if (is_creature_word(g, target)) throw_at_creature(g, thing, prep, target);
    else throw_at_noun(g, thing, prep, target);
}

}  // namespace talvo
