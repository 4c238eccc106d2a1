// Rooms and creatures: the room display and the light rule, the listings,
// movement and followers, and the creatures' reactions each turn.
// is_lit, list_nouns and move_followers are also called from below, by the
// meta-commands (metacmd/metacmd.h names the calls).
#pragma once

#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

[[nodiscard]] bool is_lit(const Game& g);
void describe_room(Game& g);
void list_nouns(Game& g, int location, int level);
void list_creatures(Game& g, int room);
void list_exits(Game& g, int room);
[[nodiscard]] WordStr object_name(const Game& g, int number);

void move_player(Game& g, const WordStr& word);
void move_followers(Game& g, int from_room, int to_room);

void creature_reactions(Game& g);

}  // namespace talvo
