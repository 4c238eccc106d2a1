// A small world built by hand for the saved-game tests: rooms 2..4, nouns
// 200..202, creature 300, a description file of 42 records.
#pragma once

#include "world/world.h"

namespace talvo::testing {

inline void make_small_world(World& w) {
    w.max_room = 4;
    w.max_noun = 202;
    w.max_creature = 300;
    w.descr_record_count = 42;
    for (int r = 2; r <= 4; ++r) w.room(r).name = "Room";
    w.noun(200).name = "LAMP";
    w.noun(201).name = "BOX";
    w.noun(202).name = "COIN";
    w.creature(300).name = "TROLL";
    w.current_room = 2;
    w.noun(200).location = 2;
    w.noun(201).location = 3;
    w.noun(202).location = 201;
    w.creature(300).location = 4;
    w.room(2).item_count = 1;
    w.room(3).item_count = 1;
    w.room(4).item_count = 1;
    w.noun(201).item_count = 1;
    w.noun(200).position = "none";
    w.noun(201).position = "none";
    w.noun(202).position = "none";
}

// The same world after some play: every kind of saved field changed.
inline void play_small_world(World& w) {
    w.turn_count = 57;
    w.save_count = 2;
    w.restore_count = 1;
    w.bonus_points = -3;
    w.treasure_room = 4;
    w.max_score = 250;
    w.life_number = 2;
    w.verbose_mode = false;
    w.current_room = 3;
    w.flags[0] = false;
    w.flags[7] = true;
    w.flags[255] = true;
    w.counters[1] = 12;
    w.counters[25] = -1;
    w.variables[0] = -7;
    w.variables[25] = 32767;
    w.variables[3] = -32768;
    w.room(2).seen_flag = true;
    w.room(3).seen_flag = true;
    w.room(2).exits[ExitNorth] = 3;
    w.room(3).exits[ExitSouth] = 2;
    w.room(3).exits[ExitExit] = 4;
    // The lamp is carried and lit, the coin lies on the box.
    w.noun(200).location = Carried;
    w.room(2).item_count = 0;
    w.carried_count = 1;
    w.noun(200).is_on = true;
    w.noun(201).is_open = true;
    w.noun(201).is_locked = false;
    w.noun(201).item_count = 0;
    w.noun(202).location = 3;
    w.room(3).item_count = 2;
    w.noun(202).position = " on the BOX";
    w.noun(200).can_shoot = true;
    w.noun(200).shots = 5;
    w.creature(300).location = 3;
    w.room(4).item_count = 0;
    w.room(3).item_count = 3;
    w.creature(300).attack_count = 1;
    w.creature(300).anger = 4;
    w.creature(300).follows_player = true;
}

}  // namespace talvo::testing
