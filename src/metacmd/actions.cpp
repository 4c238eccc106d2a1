// The action tokens: moving the player and things, states, texts, score,
// flags, counters and variables, the map, and the ends of a command, of the
// scan and of the turn. Operands that name nothing in the game do nothing:
// no room outside the game is entered, no table is written out of range.
#include <algorithm>
#include <charconv>
#include <vector>

#include "console/console.h"
#include "metacmd/interpreter.h"
#include "metacmd/metacmd.h"
#include "rooms/rooms.h"
#include "score/score.h"
#include "texts/texts.h"
#include "world/int16.h"

namespace talvo::metacmd {
namespace {

// Compile-time check of a few token numbers: a token added to or dropped from the numbering before
// one of these stops the build, instead of making perform_action run the wrong case.
static_assert(KILL_PLAYER == 111 && REDIRECT == 126 && SHOW_SCORE == 137 && TONE == 149);
static_assert(SET_PASSAGE == 152 && VAR_RANDOM == 163 && END_TURN == 170);

// DELAY_SECONDS waits at most this long: the longest wait whose millisecond
// count still fits in 16 bits.
constexpr int MaxDelaySeconds = 65;

// The followers move first, while w.current_room still names the room being left. The is_room test
// covers every caller, so GO_TO_VAR_ROOM can pass a variable's value unchecked.
void go_to_room(Game& g, int room) {
    World& w = g.world;
    if (!w.is_room(room)) return;
    move_followers(g, w.current_room, room);
    w.current_room = static_cast<int16_t>(room);
}

// A room of p1..p2 other than the current one, drawn evenly; the player
// stays when the range holds no such room.
void go_to_random_room(Game& g, int low, int high) {
    World& w = g.world;
    std::vector<int> rooms;
    // The walk stops at the first number that is no room, so a range reaching past the last room
    // is cut there. For rooms 5 to 8 with the player in 6, the list is 5, 7, 8 and below(3) picks
    // index 0 to 2.
    for (int r = std::max(low, FirstRoom); r <= high && w.is_room(r); ++r) {
        if (r != w.current_room) rooms.push_back(r);
    }
    if (rooms.empty()) return;
    go_to_room(g, rooms[static_cast<std::size_t>(g.random.below(static_cast<int>(rooms.size())))]);
}

// Numbers outside 1 to MessageCount print nothing; PRINT_VAR_MESSAGE and RANDOM_MESSAGE rely on
// this, as their numbers are worked out during play.
void print_message(Game& g, int number) {
    if (number >= 1 && number <= MessageCount) print_description(g, DescrKind::Message, number);
}

// Rooms, nouns and creatures are told apart by the number alone, and the first kind that claims it
// is described.
void describe(Game& g, int number) {
    const World& w = g.world;
    if (w.is_room(number)) print_description(g, DescrKind::RoomDescr, number);
    else if (w.is_noun(number)) print_description(g, DescrKind::NounDescr, number);
    else if (w.is_creature(number)) print_description(g, DescrKind::CreatureDescr, number);
}

// Moves every noun whose own location is `from` and that passes the test.
template <typename Test>
void move_nouns(Game& g, int from, int to, Test test) {
    // The loop goes by noun number and not by a list of what is at `from`, so moving a noun on the
    // way cannot make it skip another.
    for (int n = FirstNoun; g.world.is_noun(n); ++n) {
        if (g.world.noun(n).location == from && test(g.world.noun(n))) set_location(g, n, to);
    }
}

// The caller names the flag by a member pointer, such as &Noun::is_open, so one range check serves
// open, close, lock and unlock.
void set_noun_state(Game& g, int noun, bool Noun::*field, bool value) {
    if (g.world.is_noun(noun)) g.world.noun(noun).*field = value;
}

// Changes the flag only; the creature stays where it is until something moves it.
void set_following(Game& g, int creature, bool value) {
    if (g.world.is_creature(creature)) g.world.creature(creature).follows_player = value;
}

void set_variable(Game& g, int index, long value) {
    // An index outside the table gives a null slot, and the value is dropped. The value comes in
    // wide and is brought to 16 bits only here.
    if (int16_t* slot = variable_slot(g, index)) *slot = wrap16(value);
}

// A word read as a whole signed decimal number; 0 when it is not one or does
// not fit in 16 bits.
int16_t word_as_number(std::string_view word) {
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first: "+12"
    // gives 12.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    int16_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12A" stops at the A and gives 0, as do 40000, which is out
    // of range, and a lone "+".
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return 0;
    return value;
}

// Changes a passage from both sides: the exit of the current room and the opposite exit of the
// room at the other end. A target of 0 closes the passage.
void set_passage(Game& g, const Call& call, int direction, int target) {
    World& w = g.world;
    if (direction < 1 || direction > ExitCount) return;
    if (!(w.is_room(target) || target == 0) || !w.is_room(w.current_room)) return;
    // Directions count from 1 in the game's operands but from 0 in the exits table, so direction 1
    // is d = 0; the trace below prints the number counted from 0.
    const int d = direction - 1;
    const int o = opposite_direction(d);
    auto& exits = w.room(w.current_room).exits;
    // Copied before the exit is overwritten: closing the passage needs the old target to find the
    // far side, and the trace shows it.
    const int16_t linked = exits[static_cast<std::size_t>(d)];
    if (call.trace) {
        g.out.write("Direction   = "); g.out.write_int(static_cast<int16_t>(d)); g.out.write_line("");
        g.out.write("Opposite    = "); g.out.write_int(static_cast<int16_t>(o)); g.out.write_line("");
        g.out.write("Target Room = "); g.out.write_int(static_cast<int16_t>(target)); g.out.write_line("");
        g.out.write("Linked Room = "); g.out.write_int(linked); g.out.write_line("");
    }
    // Closing clears the far room's opposite exit too, wherever that led. Opening touches only the
    // two rooms now joined: if room 4 led to 7 and is set to 9, then 4 and 9 lead to each other
    // and the exits of 7 stay as they were.
    if (target == 0) {
        exits[static_cast<std::size_t>(d)] = 0;
        if (w.is_room(linked)) w.room(linked).exits[static_cast<std::size_t>(o)] = 0;
    } else {
        exits[static_cast<std::size_t>(d)] = static_cast<int16_t>(target);
        w.room(target).exits[static_cast<std::size_t>(o)] = w.current_room;
    }
}

void delay_seconds(Game& g, int seconds) {
    // The limit is applied before the multiplication: 2 gives 2000 ms and 300 gives 65000. Zero or
    // less does not wait.
    if (seconds > 0) delay_ms(g, std::min(seconds, MaxDelaySeconds) * 1000);
}

}  // namespace

// Carries out one action token with its two operands. True lets the command go on; false ends it,
// and call.stop_scan and call.ends_turn then tell how much more ends with it.
bool perform_action(Game& g, Call& call, int token, int16_t p1, int16_t p2) {
    World& w = g.world;
    const int here = w.current_room;
    const int noun = g.parse.noun_number;
    // Tokens that quick_action handles never reach the switch, so a case added below for one of
    // them would not run.
    if (quick_action(g, token, p1, p2)) return true;
    switch (token) {
        // The player.
        case GO_TO_ROOM: go_to_room(g, p1); break;
        case GO_TO_RANDOM_ROOM: go_to_random_room(g, p1, p2); break;
        case GO_TO_VAR_ROOM: go_to_room(g, variable_at(g, p1)); break;

        // Things.
        case PUT_AT_VAR_LOCATION: set_location(g, p1, variable_at(g, p2)); break;
        case GET_VAR_OBJECT: set_location(g, variable_at(g, p1), Carried); break;
        case GET_IT: set_location(g, p1, Carried); break;
        case WEAR_IT: set_location(g, p1, Worn); break;
        case DROP_IT: case REMOVE_IT: case BRING_HERE: set_location(g, p1, here); break;
        case GET_NOUN: set_location(g, noun, Carried); break;
        case WEAR_NOUN: set_location(g, noun, Worn); break;
        case DROP_NOUN: case REMOVE_NOUN: case BRING_NOUN_HERE: set_location(g, noun, here); break;
        case DROP_EVERYTHING: move_nouns(g, Carried, here, [](const Noun&) { return true; }); break;
        case REMOVE_EVERYTHING: move_nouns(g, Worn, here, [](const Noun&) { return true; }); break;
        case PUT_AT: set_location(g, p1, p2); break;
        case PUT_NOUN_AT: set_location(g, noun, p1); break;
        // Nouns with negative points stay in the player's hands.
        case MOVE_CARRIED: move_nouns(g, Carried, p1, [](const Noun& n) { return n.points >= 0; }); break;
        // Strictly more than p2: with p2 = 0, a carried noun worth 0 points stays.
        // CARRYING_TREASURE in conditions.cpp counts an equal value as well.
        case MOVE_CARRIED_TREASURES: move_nouns(g, Carried, p1, [p2](const Noun& n) { return n.points > p2; }); break;
        case DESTROY: set_location(g, p1, Nowhere); break;
        case DESTROY_NOUN: set_location(g, noun, Nowhere); break;
        case SWAP_LOCATIONS: {
            if (!w.is_thing(p1) || !w.is_thing(p2)) break;
            // Both locations are read before either is written; otherwise the second move would
            // use the first one's new place and both things would end up together.
            const int16_t a = location_of(g, p1), b = location_of(g, p2);
            set_location(g, p1, b);
            set_location(g, p2, a);
            break;
        }
        case PUT_WITH: if (w.is_thing(p2)) set_location(g, p1, location_of(g, p2)); break;
        case PUT_NOUN_WITH: if (w.is_thing(p1)) set_location(g, noun, location_of(g, p1)); break;

        // Creatures.
        case START_FOLLOWING: set_following(g, p1, true); break;
        case STOP_FOLLOWING: set_following(g, p1, false); break;
        // The player stays behind. The target is checked here because this does not pass through
        // go_to_room.
        case SEND_FOLLOWERS: if (w.is_room(p1)) move_followers(g, here, p1); break;

        // Noun states.
        case OPEN_IT: set_noun_state(g, p1, &Noun::is_open, true); break;
        case CLOSE_IT: set_noun_state(g, p1, &Noun::is_open, false); break;
        case LOCK_IT: set_noun_state(g, p1, &Noun::is_locked, true); break;
        case UNLOCK_IT: set_noun_state(g, p1, &Noun::is_locked, false); break;
        case OPEN_NOUN: set_noun_state(g, noun, &Noun::is_open, true); break;
        case CLOSE_NOUN: set_noun_state(g, noun, &Noun::is_open, false); break;
        case LOCK_NOUN: set_noun_state(g, noun, &Noun::is_locked, true); break;
        case UNLOCK_NOUN: set_noun_state(g, noun, &Noun::is_locked, false); break;

        // Texts and the screen.
        case PRINT_VAR_MESSAGE: print_message(g, variable_at(g, p1)); break;
        // Both ends are included: for 10 and 14, below(5) adds 0 to 4.
        case RANDOM_MESSAGE: print_message(g, p1 + g.random.below(p2 - p1 + 1)); break;
        case LIST_CONTENTS: list_nouns(g, p1, 1); break;
        case SHOW_SCORE: final_report(g); break;
        case SHOW_INVENTORY: show_inventory(g); break;
        case PAUSE: wait_for_return(g); break;
        case TIME_PASSES: g.out.write_line("Time passes..."); break;
        case DELAY_SECONDS: delay_seconds(g, p1); break;
        case CLEAR_SCREEN: clear_screen(g); break;
        case DESCRIBE: describe(g, p1); break;
        case PRINT_MESSAGE: print_message(g, p1); break;
        case BLANK_LINE:
            g.out.blank_line();
            count_lines(g);
            break;
        case TONE: sound_tone(g, p1, p2); break;

        // Variables (the other changes of flags, counters, variables and
        // points are quick_action's).
        case VAR_RANDOM: set_variable(g, p1, g.random.below(p2 + 1)); break;
        case VAR_GETS_ROOM: set_variable(g, p1, here); break;
        case VAR_GETS_NOUN: set_variable(g, p1, noun); break;
        case VAR_GETS_OBJECT: set_variable(g, p1, g.parse.object_number); break;
        // Reads the typed word itself, where VAR_GETS_NOUN stores the number of the noun: "250"
        // gives 250. A word that is no number gives 0, just like a typed 0.
        case VAR_FROM_NOUN_WORD: set_variable(g, p1, word_as_number(call.noun)); break;
        case VAR_FROM_OBJECT_WORD: set_variable(g, p1, word_as_number(call.object)); break;

        // Questions and the map.
        case ASK_NUMBER: ask_number(g, p1, p2); break;
        case ASK_QUESTION: ask_question(g, p1); break;
        case SET_PASSAGE: set_passage(g, call, p1, p2); break;

        // The end of the room, the game, the command, the scan, the turn.
        case REDESCRIBE_ROOM: if (w.is_room(here)) w.room(here).seen_flag = false; break;
        // WIN_GAME and END_GAME only mark the current room and let the command go on, so actions
        // after them still run.
        case WIN_GAME: if (w.is_room(here)) w.room(here).wins_game = true; break;
        case END_GAME: if (w.is_room(here)) w.room(here).ends_game = true; break;
        // The endings go up in steps: DONE ends this command only, STOP_COMMANDS the scan as well,
        // and END_TURN and KILL_PLAYER the turn too.
        case DONE: return false;
        case STOP_COMMANDS: call.stop_scan = true; return false;
        case END_TURN:
            call.stop_scan = true;
            call.ends_turn = true;
            return false;
        case KILL_PLAYER:
            w.player_dead = true;
            call.stop_scan = true;
            call.ends_turn = true;
            return false;
        // This case sets neither flag itself; redirect is given the call and can change it.
        case REDIRECT: redirect(g, call); return false;
        // An unknown token does nothing, and the command goes on.
        default: break;
    }
    return true;
}

}  // namespace talvo::metacmd
