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
// The next describe_room shows the current room as newly entered (after a
// restore, an undo, a screen that covered it).
void show_room_as_entered(Game& g);
// At the start of a game: no room has been shown yet.
void start_room_display(Game& g);
// The current room was not yet seen when it was entered (FIRST_VISIT).
[[nodiscard]] bool first_visit(const Game& g);
void list_exits(Game& g, int room);

void move_player(Game& g, const WordStr& word);
void move_followers(Game& g, int from_room, int to_room);
// The special move into a room: its SPECIAL text, the followers, and the
// room shown in full at the next display.
void go_special(Game& g, int room);

void creature_reactions(Game& g);

}  // namespace talvo
