// The simple verbs and the manipulation verbs that the dispatcher
// (dispatch_verb in verbs.h) hands the command to.
#pragma once

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

void help(Game& g);
void yell(Game& g);
void magic_word(Game& g);
void examine_in_darkness(Game& g);

// TURN, PUSH, PULL, PLAY and CHANGE_LOCATIONS: the room's key noun makes the
// special move; other nouns show their text or a reply.
void turn_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object);
void push_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object);
void pull_noun(Game& g, const WordStr& noun, const WordStr& prep, const WordStr& object);
void play_noun(Game& g, const WordStr& noun);
void change_locations(Game& g, const WordStr& noun);

}  // namespace talvo
