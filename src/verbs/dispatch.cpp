// The dispatcher of the standard verbs: the verb is compared with the built-in
// verbs in a fixed order and one handler is called. The simple verbs live here
// too.
#include "verbs/dispatch.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "parser/parser.h"
#include "rooms/rooms.h"
#include "score/score.h"
#include "texts/texts.h"
#include "verbs/verbs.h"
#include "world/tables.h"

namespace talvo {
namespace {

// Compares the verb with the built-in words from top to bottom, and the first match ends the
// command, so the order of the tests is part of the behaviour. Verbs that can stand alone come
// before the test for an empty noun, the others after it. TURN, PUSH, PULL, PLAY and
// CHANGE_LOCATIONS share one path, manipulate, which finds the thing, checks that it is present
// and then chooses between the room's special exit, the author's text and a stock reply. The small
// switches on Manipulation supply what differs between the five: the flag, the text table and the
// wording.
enum class Manipulation { Turn, Push, Pull, Play, ChangeLocations };

DescrKind description_kind(Manipulation m) {
    switch (m) {
        case Manipulation::Turn: return DescrKind::TurnDescr;
        case Manipulation::Push: return DescrKind::PushDescr;
        case Manipulation::Pull: return DescrKind::PullDescr;
        case Manipulation::Play: return DescrKind::PlayDescr;
        // This manipulation has no text table, so it ends as None; manipulate returns before it
        // would ask for one.
        case Manipulation::ChangeLocations: break;
    }
    return DescrKind::None;
}

bool has_capability(const Noun& n, Manipulation m) {
    switch (m) {
        case Manipulation::Turn: return n.turnable;
        case Manipulation::Push: return n.pushable;
        case Manipulation::Pull: return n.pullable;
        case Manipulation::Play: return n.playable;
        // No flag of the noun stands for this one. Answering true lets any key noun pass the
        // special-room test in manipulate.
        case Manipulation::ChangeLocations: return true;
    }
    return false;
}

bool has_text(const World& w, Manipulation m, int n) {
    auto at = [n](const auto& table) {
        const DescrRange& r = table[static_cast<std::size_t>(n)];
        return r.first >= 1 && r.lines >= 1;
    };
    switch (m) {
        case Manipulation::Turn: return at(w.turn_descr);
        case Manipulation::Push: return at(w.push_descr);
        case Manipulation::Pull: return at(w.pull_descr);
        case Manipulation::Play: return at(w.play_descr);
        case Manipulation::ChangeLocations: break;
    }
    return false;
}

// Reached for something present that isn't a noun, such as a creature. PUSH on a creature has its
// own replies and doesn't come here.
void refuse_non_noun(Game& g, Manipulation m, const std::string& word) {
    const std::string typed = g.parse.typed_verb.str();
    switch (m) {
        case Manipulation::Turn: g.out.write_line("I don't know how to turn the " + word); break;
        case Manipulation::Push: g.out.write_line("Nothing happens when you touch the " + word); break;
        case Manipulation::Pull: g.out.write_line("Pulling the " + word + " doesn't seem possible."); break;
        case Manipulation::Play: g.out.write_line("Playing with the " + word + " doesn't make much sense!"); break;
        case Manipulation::ChangeLocations:
            // This reply quotes the word the player typed instead of naming a fixed action.
            g.out.write_line("To \"" + typed + "\" the " + word + " doesn't make much sense!");
            break;
    }
}

// Serves three cases: a noun that has the capability but no text, PLAY on a noun that isn't
// playable, and CHANGE_LOCATIONS when the noun doesn't open the special room.
void plain_reply(Game& g, Manipulation m, const std::string& word, int n) {
    switch (m) {
        case Manipulation::Turn:
            g.out.write_line("Turning the " + word + " doesn't seem to accomplish anything.");
            break;
        case Manipulation::Push: g.out.write_line("The " + word + " cleverly ignores your touch."); break;
        case Manipulation::Pull:
            g.out.write_line("Pulling the " + word + " doesn't seem to affect " + it_word(g.world, n) + " any.");
            break;
        case Manipulation::Play:
            g.out.write_line("You play with the " + word + " for a while. Nothing significant happens.");
            break;
        case Manipulation::ChangeLocations:
            g.out.write_line("You " + g.parse.typed_verb.str() + " the " + word +
                             " for a while. Nothing significant happens.");
            break;
    }
}

// A noun without the verb's capability.
void incapable_reply(Game& g, Manipulation m, const WordStr& noun, const WordStr& prep, const std::string& word,
                     int n) {
    switch (m) {
        case Manipulation::Turn:
            // TURN doubles as the switch of a light source, but only for one that isn't turnable;
            // a turnable one has been answered in manipulate already.
            if (g.world.noun(n).light_source) {
                if (prep == "ON") {
                    light(g, noun);
                } else {
                    // Any preposition other than ON, an empty one included, puts the light out.
                    extinguish(g, noun);
                }
            } else {
                g.out.write_line("You can't seem to turn the " + word + ".");
            }
            break;
        case Manipulation::Push: g.out.write_line("The " + word + " cleverly resists your touch."); break;
        case Manipulation::Pull: g.out.write_line("Pulling on the " + word + " doesn't seem to work."); break;
        case Manipulation::Play:
        case Manipulation::ChangeLocations: plain_reply(g, m, word, n); break;
    }
}

// PUSH on a creature: it growls, purrs, scowls or smiles.
void push_creature(Game& g, const std::string& word, int n) {
    const Creature& c = g.world.creature(n);
    // A gender beyond the table falls back to entry 0, so the index stays in range.
    const char* pronoun = pronoun_object[c.gender < pronoun_object.size() ? c.gender : 0];
    if (c.gender == 0) {
        g.out.write_line(c.hostile ? "The " + word + " growls and snaps at your hand as you reach toward it."
                                   : "The " + word + " makes a pleasant sound as you pat it gently on the head.");
    } else if (c.hostile) {
        g.out.write_line("The " + word + " scowls and pushes your hand away as you reach toward " + pronoun + ".");
    } else {
        g.out.write_line("The " + word + " smiles as your hand touches " + pronoun + ".");
    }
}

// The noun is taken by value because it may be replaced by the object word below.
void manipulate(Game& g, Manipulation m, WordStr noun, const WordStr& prep, const WordStr& object) {
    World& w = g.world;
    bool object_counts = m == Manipulation::Turn || m == Manipulation::Push || m == Manipulation::Pull;
    // "ALL" as the object is refused only for the three verbs whose callers pass an object on;
    // PLAY and CHANGE_LOCATIONS hand in an empty one.
    if (noun == "ALL" || (object_counts && object == "ALL")) {
        g.out.write_line("Not everything at once - one at a time!");
        return;
    }
    int n = find_object(g, noun.view());
    bool second_try = m == Manipulation::Play || m == Manipulation::ChangeLocations;
    // With PLAY and CHANGE_LOCATIONS the thing may have been parsed as the object, as in "play
    // with ball". It is read from g.parse because the object parameter is empty for these two. The
    // noun is replaced too, so the replies below name the word that was tried last.
    if (n == 0 && second_try && !g.parse.object_word.empty()) {
        noun = g.parse.object_word;
        n = find_object(g, noun.view());
    }
    // Used only for the special-room test further down; the presence check goes by is_present.
    int16_t loc = n != 0 ? effective_location(g, n) : Nowhere;
    std::string word = ascii::lower_case(noun.view());
    if (n == 0 || !is_present(g, n)) {
        g.out.write_line("I see no " + word + " here.");
        return;
    }
    // Has to come before the next line, which would turn every creature away as a non-noun.
    if (m == Manipulation::Push && w.is_creature(n)) return push_creature(g, word, n);
    if (!w.is_noun(n)) return refuse_non_noun(g, m, word);
    const Noun& thing = w.noun(n);
    const Room& room = w.room(w.current_room);
    // The key noun opens the special room only with a verb it is capable of, and only from the
    // room itself or the hands. With key_noun 205, TURN needs 205 to be turnable, while
    // CHANGE_LOCATIONS needs no flag. The test stands before the text lookup, so a key noun that
    // works goes to go_special without its own text being printed here.
    if (room.special_room != 0 && room.key_noun == n && has_capability(thing, m) &&
        (loc == w.current_room || loc == Carried)) {
        return go_special(g, room.special_room);
    }
    if (m == Manipulation::ChangeLocations) return plain_reply(g, m, word, n);
    if (has_capability(thing, m)) {
        // Asked first because print_description falls back to the noun's short description when
        // the range is unset, and here the stock reply is wanted instead.
        if (has_text(w, m, n)) {
            print_description(g, description_kind(m), n);
            g.out.write_line(" ");
        } else {
            plain_reply(g, m, word, n);
        }
        return;
    }
    incapable_reply(g, m, noun, prep, word, n);
}

}  // namespace

void dispatch_verb(Game& g, const WordStr& verb_in, const WordStr& noun_in, const WordStr& prep_in,
                   const WordStr& object_in) {
    // Copies: the handlers may change the parsed words they were given.
    const WordStr verb = verb_in;
    const WordStr noun = noun_in;
    const WordStr prep = prep_in;
    const WordStr object = object_in;
    World& w = g.world;
    // Compared as views: the literals' lengths are known where they stand.
    const std::string_view v = verb.view();
    // Both views point into the local copies, so they stay valid and unchanged whatever a handler
    // does to the parsed words.
    const std::string_view n = noun.view();

    // Direction words come first, so a word that counts as a direction never reaches the verbs
    // below.
    if (is_direction_word(w, v)) return move_player(g, verb);
    if (v == "LOOK") {
        // LOOK prints nothing here; it only marks the current room as not yet seen.
        w.room(w.current_room).seen_flag = false;
        return;
    }
    // SHOW counts here only together with SCORE, and below with EXITS. "SHOW" alone falls through
    // to the request for a noun, and "SHOW LAMP" to the last line.
    if (v == "SCORE" || (v == "SHOW" && n == "SCORE")) return final_report(g);
    if (v == "INVENTORY") return show_inventory(g);
    if (v == "HELP") return help(g);
    if (v == "WAIT") {
        g.out.write_line("Time passes...");
        return;
    }
    if (v == "SCRIPT") return start_transcript(g);
    if (v == "UNSCRIPT") return stop_transcript(g);
    if (v == "YELL") return yell(g);
    if (((v == "LIST" || v == "SHOW") && n == "EXITS") || v == "LIST_EXITS") {
        return list_exits(g, w.current_room);
    }
    if (v == "VERBOSE") {
        w.verbose_mode = true;
        return;
    }
    if (v == "BRIEF") {
        w.verbose_mode = false;
        return;
    }
    if (v == "QUIT") return confirm_quit(g);
    // ATTACK and FIRE stand before the test for an empty noun, so their handlers can be called
    // with no noun at all.
    if (v == "ATTACK") return attack(g, noun, prep, object);
    if (v == "FIRE") return fire(g, noun, prep, object);
    if (v == "SAVE") return save_game(g);
    if (v == "RESTORE") {
        // The screen is cleared and the room described only after a successful restore, since the
        // current room may then be another one; after a failure the screen stays as it is.
        if (restore_game(g)) {
            clear_screen(g);
            describe_room(g);
        }
        return;
    }
    if (v == "MAGIC_WORD") return magic_word(g);
    // Every handler below can rely on a noun that isn't empty. An unknown verb typed alone gets
    // this message too, not the one at the end.
    if (noun.empty()) {
        g.out.write_line("You need to specify a noun!");
        return;
    }
    // Only GET, WEAR, DROP and REMOVE have an ALL form; the other handlers receive "ALL" as an
    // ordinary word and must deal with it, as manipulate does by refusing.
    bool all = n == "ALL";
    if (v == "GET") return all ? get_all(g) : get_noun(g, noun);
    if (v == "WEAR") return all ? wear_all(g) : wear_noun(g, noun);
    if (v == "DROP") return all ? drop_all(g) : drop_noun(g, noun);
    // The two forms differ in reach: REMOVE ALL walks the worn nouns only, while REMOVE with a
    // noun uses drop_noun and so also puts down one that is in the hands.
    if (v == "REMOVE") return all ? remove_all(g) : drop_noun(g, noun);
    if (v == "PUT") return put_noun(g, noun, prep, object);
    if (v == "THROW") return throw_thing(g, noun, prep, object);
    if (v == "TELL") return tell(g, noun, object);
    if (v == "ASK") return ask(g, noun, object);
    if (v == "OPEN") return open_noun(g, noun, prep, object);
    if (v == "CLOSE") return close_noun(g, noun);
    if (v == "LOCK") return lock_noun(g, noun, prep, object);
    if (v == "UNLOCK") return unlock_noun(g, noun, prep, object);
    if (v == "DRINK") return drink(g, noun);
    if (v == "EAT") return eat(g, noun);
    if (v == "READ") return read_thing(g, noun);
    // Without light the noun isn't looked up, so the reply doesn't tell whether it is there.
    if (v == "EXAMINE") return is_lit(g) ? examine(g, noun) : examine_in_darkness(g);
    if (v == "TURN") return turn_noun(g, noun, prep, object);
    if (v == "PUSH") return push_noun(g, noun, prep, object);
    if (v == "PULL") return pull_noun(g, noun, prep, object);
    if (v == "PLAY") return play_noun(g, noun);
    if (v == "CHANGE_LOCATIONS") return change_locations(g, noun);
    if (v == "LIGHT") return light(g, noun);
    if (v == "EXTINGUISH") return extinguish(g, noun);
    // An empty verb that comes with a noun passes silently.
    if (!v.empty()) g.out.write_line("Sorry, you can't do that....");
}

void help(Game& g) {
    const World& w = g.world;
    // Tested here because print_description, given a room without help, would say that it can't
    // describe that. The room's number indexes the shared table directly, so it must lie within
    // it.
    if (w.help_and_noun_descr[static_cast<std::size_t>(w.current_room)].first >= 1) {
        print_description(g, DescrKind::Help, w.current_room);
    } else {
        g.out.write_line("Sorry, you're on your own here.");
    }
}

void yell(Game& g) {
    g.out.blank_line();
    g.out.write_line("YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!");
    g.out.blank_line();
    g.out.write_line("Your voice echoes loudly through the area, and the volume of ");
    g.out.write_line("your shriek causes the very ground to vibrate. You feel much ");
    g.out.write_line("better having let out some steam, but nothing else has changed.");
    g.out.blank_line();
}

void magic_word(Game& g) {
    World& w = g.world;
    // Changes the parsed command itself, so the reply below quotes the word in capitals.
    upcase_typed_verb(g);
    const Room& room = w.room(w.current_room);
    // A key_noun of 0 means that a word opens the special room. Such a room can't be opened
    // through manipulate, where the key must equal the number of a real noun, so each room has one
    // way or the other.
    if (room.special_room != 0 && room.key_noun == 0) return go_special(g, room.special_room);
    g.out.write("\"");
    g.out.write(g.parse.typed_verb.view());
    g.out.write("\" is a great word, but it doesn't seems to");
    g.out.write_line(" have any effect here.");
}

void examine_in_darkness(Game& g) {
    const World& w = g.world;
    g.out.write_line(w.room(w.current_room).light == 1
                         ? "It is pitch black.  You can examine nothing, not even your hands."
                         : "For some reason, you can't see or examine anything here.");
}

// TURN is the only manipulation that makes use of the preposition, to tell lighting from putting
// out.
void turn_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object) {
    manipulate(g, Manipulation::Turn, noun, prep, object);
}

void push_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object) {
    manipulate(g, Manipulation::Push, noun, prep, object);
}

// The object matters here, as for TURN and PUSH, only for refusing "ALL"; the preposition has no
// effect.
void pull_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object) {
    manipulate(g, Manipulation::Pull, noun, prep, object);
}

// The empty words are no loss: manipulate fetches the object word from the parse state when the
// noun isn't found.
void play_noun(Game& g, const WordStr& noun) { manipulate(g, Manipulation::Play, noun, WordStr(), WordStr()); }

void change_locations(Game& g, const WordStr& noun) {
    manipulate(g, Manipulation::ChangeLocations, noun, WordStr(), WordStr());
}

}  // namespace talvo
