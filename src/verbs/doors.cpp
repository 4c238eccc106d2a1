// OPEN, CLOSE, LOCK and UNLOCK: closable and lockable nouns with their keys,
// and the fixed answers about the room's own door.
#include <string>
#include <utility>

#include "parser/parser.h"
#include "verbs/verb_text.h"
#include "verbs/verbs.h"

namespace talvo {
namespace {

using verbs::adj_word;
using verbs::say;

// Pairs the two replies one verb gives about the room's own door. door_answered prints the first
// when verbs::room_door_locked says yes and the second otherwise. Only text is kept here: the
// handlers below change the state of nouns, not of the room's door.
struct DoorAnswer {
    const char* locked;
    const char* unlocked;
};

constexpr DoorAnswer OpenDoor{"You try your best, but the door won't open!",
                              "Open what door? There isn't any closed door here!"};
constexpr DoorAnswer CloseDoor{"The door is already closed!", "None of the doors here seem to be closable!"};
constexpr DoorAnswer LockDoor{"The door is already locked!", "You can't lock these doors!"};
constexpr DoorAnswer UnlockDoor{"Nice try, but you can't seem to unlock the door.", "All the doors here are already open!"};

bool is_door_word(const WordStr& word) { return word == "DOOR" || word == "DOORS"; }

// The room's own door answers DOOR and DOORS unless a noun of that name is
// in the room; true when it answered.
bool door_answered(Game& g, const WordStr& word, int n, const DoorAnswer& answer) {
    // The location must be the room itself, so a DOOR noun that is carried does not silence the
    // fixed answer. The plural DOORS is handled the same way.
    if (!is_door_word(word) || effective_location(g, n) == g.world.current_room) return false;
    say(g, {verbs::room_door_locked(g.world) ? answer.locked : answer.unlocked});
    return true;
}

// The ALL form: the handler for every present noun with the flag, each as if
// the player had named exactly that noun.
template <typename Flag, typename Handler>
void for_all_present(Game& g, Flag flag, Handler handler, const char* nothing) {
    // Records that a candidate was found, not that the handler succeeded. OPEN ALL beside one
    // chest that is already open prints the chest's own reply, and the "nothing here" line stays
    // unprinted.
    bool any = false;
    // Both bounds are needed: max_noun ends the nouns in use and LastNounSlot ends the slots. The
    // flag and presence are tested as each noun's turn comes, after the earlier handlers have run.
    for (int n = FirstNoun; n <= g.world.max_noun && n <= LastNounSlot; ++n) {
        if (!flag(std::as_const(g.world).noun(n)) || !is_present(g, n)) continue;
        any = true;
        // Must come before the handler, which receives only a name and looks it up again with
        // find_object. Without this step a name shared by two nouns could lead back to the wrong
        // one.
        name_exactly(g, n);
        handler(WordStr(g.world.noun(n).name));
    }
    if (!any) say(g, {nothing});
}

// Answers LOCK or UNLOCK given without WITH. Unlike the other refusals among these handlers, it
// also drops the rest of the input line.
void strange_request(Game& g, const char* verb, const std::string& word) {
    say(g, {"What a strange request!  I really can't figure out what you mean by that."});
    say(g, {"Perhaps, you need to specify a tool to ", verb, " the ", word, " with."});
    drop_rest_of_line(g);
}

// Opens one noun, with or without a tool. The tests run from wording to presence to state, and the
// first that fails prints its message and ends the command, so no flag changes before all of them
// have passed.
void open_one(Game& g, const WordStr& word_in, const WordStr& prep, const WordStr& object) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const int k = find_object(g, object);
    // Comes ahead of the preposition test, so the room's door gives its fixed answer whatever tool
    // or preposition was typed.
    if (door_answered(g, word_in, n, OpenDoor)) return;
    const std::string word = ascii::lower_case(word_in);
    const std::string tool = ascii::lower_case(object);
    if (!prep.empty() && prep != "WITH") {
        say(g, {"I'm not sure what you mean by that."});
        return;
    }
    if (!is_present(g, n)) {
        say(g, {"There ", is_word(w, n), " no ", adj_word(g, n, word), " here."});
        return;
    }
    // The tool only has to be present here, while LOCK and UNLOCK insist through tool_checks that
    // it is carried.
    if (!object.empty() && !is_present(g, k)) {
        say(g, {"There ", is_word(w, k), " no ", tool, " here."});
        return;
    }
    // The word may name a creature or nothing, and neither has a Noun record. The null pointer
    // lets the next test refuse those together with nouns that can't be closed.
    Noun* noun = w.is_noun(n) ? &w.noun(n) : nullptr;
    if (noun == nullptr || !noun->closable) {
        say(g, {"There doesn't seem to be any way to open the ", word, "."});
        return;
    }
    // Tested before the lock, so a noun that is already open is reported as open even when its
    // locked flag is set.
    if (noun->is_open) {
        say(g, {"The ", adj_word(g, n, word), " ", is_word(w, n), " already open!"});
        return;
    }
    if (noun->is_locked) {
        // No preposition means no tool was offered. The separate test for k == 0 keeps a tool word
        // that names nothing from matching a noun whose key field is 0.
        if (prep.empty()) {
            say(g, {"You need to unlock ", it_word(w, n), " first!"});
        } else if (k == 0 || noun->key != k) {
            say(g, {"You can't open the ", word, " with the ", tool, "!"});
        } else {
            // The right key unlocks and opens in one command, so OPEN CHEST WITH KEY needs no
            // UNLOCK first.
            noun->is_locked = false;
            noun->is_open = true;
            say(g, {"You have opened the ", adj_word(g, n, word), " with the ", tool, "."});
        }
        return;
    }
    // Reached only when the noun is closed and not locked. A tool named here has no further
    // effect, and its fit is not tested.
    noun->is_open = true;
    say(g, {"The ", adj_word(g, n, word), " ", is_word(w, n), " now open."});
}

// Tests presence before the room's door, the reverse of the other three handlers. A noun called
// DOOR that is_present accepts is therefore closed here even when its effective location is not
// the room.
void close_one(Game& g, const WordStr& word_in) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const std::string word = ascii::lower_case(word_in);
    if (!is_present(g, n)) {
        if (door_answered(g, word_in, n, CloseDoor)) return;
        say(g, {"The ", adj_word(g, n, word), " ", is_word(w, n), " not here!"});
        return;
    }
    Noun* noun = w.is_noun(n) ? &w.noun(n) : nullptr;
    if (noun == nullptr || !noun->closable) {
        say(g, {"The ", word, " can't be closed!"});
        return;
    }
    if (!noun->is_open) {
        say(g, {"The ", word, " isn't open!"});
        return;
    }
    // Closing leaves is_locked alone, so locking takes a LOCK command of its own.
    noun->is_open = false;
    say(g, {"The ", adj_word(g, n, word), " ", is_word(w, n), " now closed."});
}

// The checks LOCK and UNLOCK share; true when the verb's own checks may
// follow, false when a message has ended the command.
bool tool_checks(Game& g, const WordStr& word_in, const WordStr& prep, const WordStr& object, int n, int k,
                  const char* verb) {
    World& w = g.world;
    const std::string word = ascii::lower_case(word_in);
    // LOCK and UNLOCK always need a tool, so an empty preposition fails here too. This is asked
    // before presence: LOCK CHEST prints the hint about a tool even when no chest is here.
    if (prep != "WITH") {
        strange_request(g, verb, word);
        return false;
    }
    if (!is_present(g, n)) {
        say(g, {"The ", adj_word(g, n, word), " ", is_word(w, n), " not here."});
        return false;
    }
    // A key that lies in the room or is worn does not count, only one whose effective location is
    // Carried.
    if (effective_location(g, k) != Carried) {
        say(g, {"You aren't carrying the ", ascii::lower_case(object), "!"});
        return false;
    }
    return true;
}

// Walks the conditions in turn: lockable, not yet locked, closed, right key. Only the last branch
// writes, so a refusal leaves the noun as it was.
void lock_one(Game& g, const WordStr& word_in, const WordStr& prep, const WordStr& object) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const int k = find_object(g, object);
    if (door_answered(g, word_in, n, LockDoor)) return;
    if (!tool_checks(g, word_in, prep, object, n, k, "lock")) return;
    const std::string word = ascii::lower_case(word_in);
    const std::string tool = ascii::lower_case(object);
    // A creature has no locks.
    Noun* noun = w.is_noun(n) ? &w.noun(n) : nullptr;
    if (noun == nullptr || !noun->lockable) {
        say(g, {"The ", word, " can't be locked!"});
    } else if (noun->is_locked) {
        say(g, {"The ", word, " ", is_word(w, n), " already locked!"});
    } else if (noun->is_open) {
        say(g, {"The ", adj_word(g, n, word), " has to be closed before you can lock ", it_word(w, n), "!"});
    } else if (noun->key != k) {
        say(g, {"You can't seem to lock the ", word, " with the ", tool, "."});
    } else {
        noun->is_locked = true;
        say(g, {"You have now locked the ", adj_word(g, n, word), " securely with the ", tool, "."});
    }
}

// Mirrors lock_one with the same key field. Success clears only is_locked: the noun stays closed
// until OPEN, whereas OPEN with the key does both.
void unlock_one(Game& g, const WordStr& word_in, const WordStr& prep, const WordStr& object) {
    World& w = g.world;
    const int n = find_object(g, word_in);
    const int k = find_object(g, object);
    if (door_answered(g, word_in, n, UnlockDoor)) return;
    if (!tool_checks(g, word_in, prep, object, n, k, "unlock")) return;
    const std::string word = ascii::lower_case(word_in);
    const std::string tool = ascii::lower_case(object);
    // A creature has no locks.
    Noun* noun = w.is_noun(n) ? &w.noun(n) : nullptr;
    if (noun == nullptr || !noun->lockable) {
        say(g, {"The ", word, " can't be locked or unlocked!"});
    } else if (!noun->is_locked) {
        say(g, {"The ", word, " isn't locked!"});
    } else if (noun->is_open) {
        // Needs a noun that is both open and locked. The handlers here don't create that pair,
        // since LOCK demands a closed noun and OPEN clears the lock before it opens, so it must
        // come from state set elsewhere.
        say(g, {"The ", word, " ", is_word(w, n), " open. Why unlock ", it_word(w, n), "?"});
    } else if (noun->key != k) {
        say(g, {"You can't seem to unlock the ", word, " with the ", tool, "."});
    } else {
        noun->is_locked = false;
        say(g, {"You have now unlocked the ", adj_word(g, n, word), ", using the ", tool, "."});
    }
}

}  // namespace

// The ALL forms hand each noun to the one-noun handlers, never back to these:
// a noun whose name is ALL is one noun, not the ALL form over again.
void open_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object) {
    if (!verbs::is_all(word)) return open_one(g, word, prep, object);
    // Selects by closable alone, so nouns already open or still locked are visited too and give
    // their own replies.
    for_all_present(g, [](const Noun& n) { return n.closable; },
                    [&](const WordStr& name) { open_one(g, name, prep, object); }, "There's nothing here to open!");
}

void close_noun(Game& g, const WordStr& word) {
    if (!verbs::is_all(word)) return close_one(g, word);
    for_all_present(g, [](const Noun& n) { return n.closable; }, [&](const WordStr& name) { close_one(g, name); },
                    "There's nothing here to close!");
}

void lock_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object) {
    if (!verbs::is_all(word)) return lock_one(g, word, prep, object);
    // The same preposition and tool go to each lockable noun. With one key and two chests, the
    // chest it doesn't fit prints its refusal and the loop goes on.
    for_all_present(g, [](const Noun& n) { return n.lockable; },
                    [&](const WordStr& name) { lock_one(g, name, prep, object); }, "There's nothing here to lock!");
}

void unlock_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object) {
    if (!verbs::is_all(word)) return unlock_one(g, word, prep, object);
    for_all_present(g, [](const Noun& n) { return n.lockable; },
                    [&](const WordStr& name) { unlock_one(g, name, prep, object); },
                    "There's nothing here to unlock!");
}

}  // namespace talvo
