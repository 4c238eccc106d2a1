// The condition tokens: tests of the world, the player's command and the
// player's answers. Only ANSWER_YES and ANSWER_NO have a side effect (they
// ask). Operands that name nothing in the game read as nothing: a flag,
// counter or variable outside its table reads false or 0, an object that is
// no noun or creature is nowhere, and a noun field of a non-noun is false.
#include "console/console.h"
#include "metacmd/interpreter.h"
#include "metacmd/metacmd.h"
#include "parser/parser.h"
#include "rooms/rooms.h"
#include "score/score.h"
#include "texts/texts.h"
#include "world/int16.h"
#include "world/tables.h"

namespace talvo::metacmd {
namespace {

// is_noun comes first, so the noun table is never read with a number that is no noun.
bool noun_field(const Game& g, int noun, bool Noun::*field) {
    return g.world.is_noun(noun) && g.world.noun(noun).*field;
}

// A non-noun counts as 0 points and 0 weight, so NOUN_POINTS_EQ with 0 also holds when the command
// has no noun.
int16_t noun_points(const Game& g, int noun) { return g.world.is_noun(noun) ? g.world.noun(noun).points : 0; }
int16_t noun_weight(const Game& g, int noun) { return g.world.is_noun(noun) ? g.world.noun(noun).weight : 0; }

// Looks for a single carried noun worth at least `points`, not at their sum. Worn nouns do not
// count, nor do those whose location is another thing.
bool carrying_treasure(const Game& g, int16_t points) {
    const World& w = g.world;
    for (int n = FirstNoun; w.is_noun(n); ++n) {
        if (w.noun(n).location == Carried && w.noun(n).points >= points) return true;
    }
    return false;
}

// The largest bound passed in is p2 + 1, at most 32768, so the largest draw, 32767, still fits in
// 16 bits.
int16_t random_below(Game& g, int bound) { return static_cast<int16_t>(g.random.below(bound)); }

}  // namespace

// Game is not const here because some tests draw random numbers or ask the player.
bool evaluate_condition(Game& g, const Call& call, int token, int16_t p1, int16_t p2) {
    const World& w = g.world;
    const ParseState& parse = g.parse;
    const int16_t noun = parse.noun_number;
    // quick_condition has three outcomes: negative means the token is not one of its own and the
    // switch decides, 0 is false and anything above is true.
    if (const int quick = quick_condition(g, token, p1, p2); quick >= 0) return quick != 0;

    switch (token) {
        case FIRST_VISIT: return first_visit(g);
        case FIRST_TURN: return g.turn.first_turn;
        case CARRYING_TREASURE: return carrying_treasure(g, p1);
        case LOAD_WEIGHT_EQ: case LOAD_WEIGHT_GT: case LOAD_WEIGHT_LT:
            // The distance from the group's EQ token tells compare which test to make, so the
            // three tokens of each such group must keep the order and adjacent numbers that
            // compare expects.
            return compare(token - LOAD_WEIGHT_EQ, wrap16(carried_weight(g)), p1);

        case IS_PRESENT: return present(g, p1);
        case IS_WORN: return where_is(g, p1) == Worn;
        case IS_CARRIED: return where_is(g, p1) == Carried;
        case IS_NOWHERE: return where_is(g, p1) == Nowhere;
        case IS_SOMEWHERE: return where_is(g, p1) != Nowhere;
        case IS_IN_ROOM: return where_is(g, p1) == w.current_room;
        // Asks location_of, from which SWAP_LOCATIONS and PUT_WITH also take a place, and not
        // where_is like the tests around it.
        case IS_LOCATED_AT: return location_of(g, p1) == p2;
        // Two things that are both nowhere count as being together.
        case IS_WITH: return where_is(g, p2) == where_is(g, p1);
        case IS_FOLLOWER: return w.is_creature(p1) && w.creature(p1).follows_player;
        case IS_ON: return noun_field(g, p1, &Noun::is_on);
        // The negated tests hold for anything that is no noun: IS_OFF, IS_CLOSED and IS_UNLOCKED
        // turn noun_field's false into true.
        case IS_OFF: return !noun_field(g, p1, &Noun::is_on);
        case IS_OPEN: return noun_field(g, p1, &Noun::is_open);
        case IS_CLOSED: return !noun_field(g, p1, &Noun::is_open);
        case IS_LOCKED: return noun_field(g, p1, &Noun::is_locked);
        case IS_UNLOCKED: return !noun_field(g, p1, &Noun::is_locked);
        case IS_EDIBLE: return noun_field(g, p1, &Noun::edible);
        case IS_DRINKABLE: return noun_field(g, p1, &Noun::drinkable);
        case IS_POISONOUS: return noun_field(g, p1, &Noun::poisonous);
        case IS_MOVABLE: return noun_field(g, p1, &Noun::movable);

        // From here the tests above are repeated for the noun of the player's command, which
        // leaves p1 free: NOUN_LOCATED_AT takes its place from p1, IS_LOCATED_AT from p2.
        case NOUN_PRESENT: return present(g, noun);
        case NOUN_WORN: return where_is(g, noun) == Worn;
        case NOUN_CARRIED: return where_is(g, noun) == Carried;
        case NOUN_NOWHERE: return where_is(g, noun) == Nowhere;
        case NOUN_SOMEWHERE: return where_is(g, noun) != Nowhere;
        case NOUN_IN_ROOM: return where_is(g, noun) == w.current_room;
        case NOUN_LOCATED_AT: return location_of(g, noun) == p1;
        case NOUN_ON: return noun_field(g, noun, &Noun::is_on);
        case NOUN_OFF: return !noun_field(g, noun, &Noun::is_on);
        case NOUN_OPEN: return noun_field(g, noun, &Noun::is_open);
        case NOUN_CLOSED: return !noun_field(g, noun, &Noun::is_open);
        case NOUN_LOCKED: return noun_field(g, noun, &Noun::is_locked);
        case NOUN_UNLOCKED: return !noun_field(g, noun, &Noun::is_locked);
        case NOUN_EDIBLE: return noun_field(g, noun, &Noun::edible);
        case NOUN_DRINKABLE: return noun_field(g, noun, &Noun::drinkable);
        case NOUN_POISONOUS: return noun_field(g, noun, &Noun::poisonous);
        case NOUN_MOVABLE: return noun_field(g, noun, &Noun::movable);
        case NOUN_POINTS_EQ: case NOUN_POINTS_GT: case NOUN_POINTS_LT:
            return compare(token - NOUN_POINTS_EQ, noun_points(g, noun), p1);
        case NOUN_WEIGHT_EQ: case NOUN_WEIGHT_GT: case NOUN_WEIGHT_LT:
            return compare(token - NOUN_WEIGHT_EQ, noun_weight(g, noun), p1);

        case CAN_SEE: return is_lit(g);
        // Tells only how the room is set up; whether the player can see at the moment is CAN_SEE's
        // question.
        case ROOM_NEEDS_LIGHT: return w.is_room(w.current_room) && w.room(w.current_room).light > 0;
        case SCORE_EQ: case SCORE_GT: case SCORE_LT:
            return compare(token - SCORE_EQ, compute_score(g), p1);
        case NUMBER_EQ: case NUMBER_GT: case NUMBER_LT:
            return compare(token - NUMBER_EQ, w.number_entered, p1);
        case ANSWER_RIGHT: return w.answer_correct;
        case ANSWER_WRONG: return !w.answer_correct;
        // Draws anew from 0 to p2 at each test. With a variable of 3 and p2 = 9, the draws 4 to 9
        // make it true, 6 of 10.
        case VAR_LT_RANDOM: return variable_at(g, p1) < random_below(g, p2 + 1);

        // An addressee of 0 means that nobody is addressed, so ADDRESSEE_IS with 0 holds for a
        // command spoken to no one.
        case ADDRESSEE_PRESENT: return call.addressee != 0 && present(g, call.addressee);
        case ADDRESSEE_IS: return call.addressee == p1;
        case HAS_CONTENTS: return w.count_at(p1) > 0;
        // The draw is 0 to 99, so 25 holds for 0 to 24, a chance of 25 in 100; 0 never holds and
        // 100 always does.
        case CHANCE: return p1 > random_below(g, 100);
        // Each of these two puts the question again, so a command that tests both asks twice.
        // ANSWER_NO is its own test and not the opposite of ANSWER_YES: a reply that is neither Y
        // nor N fails both.
        case ANSWER_YES: return ask_yes_no(g) == 'Y';
        case ANSWER_NO: return ask_yes_no(g) == 'N';
        case VERB_IS_DIRECTION: return is_direction_word(w, parse.verb_word);
        case NOUN_IS_CREATURE: return is_creature_word(g, parse.noun_word);
        case OBJECT_IS_CREATURE: return is_creature_word(g, parse.object_word);
        case OBJECT_PRESENT: return present(g, parse.object_number);
        // An unknown condition fails, whereas perform_action passes over an unknown action and
        // returns true.
        default: return false;
    }
}

}  // namespace talvo::metacmd
