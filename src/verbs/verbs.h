// The standard verbs: the dispatcher and the built-in behaviour it hands on.
#pragma once

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

void dispatch_verb(Game& g, const WordStr& verb, const WordStr& noun, const WordStr& prep, const WordStr& object);

// Carrying.
void get_noun(Game& g, const WordStr& word);
void wear_noun(Game& g, const WordStr& word);
void drop_noun(Game& g, const WordStr& word);  // DROP and REMOVE
void get_all(Game& g);
void wear_all(Game& g);
void drop_all(Game& g);
void remove_all(Game& g);

// Putting, doors and locks.
void put_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object);
void open_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object);
void close_noun(Game& g, const WordStr& word);
void lock_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object);
void unlock_noun(Game& g, const WordStr& word, const WordStr& prep, const WordStr& object);

// Fighting.
void attack(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object);
void fire(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object);
void throw_thing(Game& g, const WordStr& thing, const WordStr& prep, const WordStr& target);

// Talking, eating, reading, light.
void tell(Game& g, const WordStr& noun, const WordStr& object);
void ask(Game& g, const WordStr& noun, const WordStr& object);
void eat(Game& g, const WordStr& noun);
void drink(Game& g, const WordStr& noun);
void swallow(Game& g, const WordStr& word);
void read_thing(Game& g, const WordStr& noun);
void examine(Game& g, const WordStr& noun);
void light(Game& g, const WordStr& noun);
void extinguish(Game& g, const WordStr& noun);

// Saved games. restore_game returns true when a game was restored; the
// caller then clears the screen and shows the room.
void save_game(Game& g);
bool restore_game(Game& g);
bool list_saved_games(Game& g);

}  // namespace talvo
