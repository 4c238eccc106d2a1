// Rooms and creatures: the room display and the light rule, the exits list,
// movement, the special move into a room and followers, and the creatures'
// reactions each turn. The listings of what a room holds are the texts'
// (texts/texts.h).
#pragma once

#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

[[nodiscard]] bool is_lit(const Game& g);
void describe_room(Game& g);
void list_exits(Game& g, int room);

void move_player(Game& g, const WordStr& word);
void move_followers(Game& g, int from_room, int to_room);
// The special move into a room: its SPECIAL text, the followers, and the
// room shown in full at the next display.
void go_special(Game& g, int room);

void creature_reactions(Game& g);

}  // namespace talvo
