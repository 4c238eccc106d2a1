// The world records as the game uses them. The byte layouts of the game
// files (rooms 174, nouns 268, creatures 228, meta-commands 131 bytes) are
// decoded and encoded field by field in record_codec.h; these structs hold
// the decoded values only.
#pragma once

#include <array>
#include <cstdint>

#include "world/bounded_string.h"

namespace talvo {

// Location codes and object-number ranges.
inline constexpr int16_t Nowhere = 0;
inline constexpr int16_t Carried = 1;
inline constexpr int16_t Worn = 1000;
inline constexpr int FirstRoom = 2;
inline constexpr int LastRoomSlot = 199;
inline constexpr int FirstNoun = 200;
inline constexpr int LastNounSlot = 299;
inline constexpr int FirstCreature = 300;
inline constexpr int LastCreatureSlot = 399;
inline constexpr int MaxCommands = 400;
inline constexpr int ExitCount = 12;
inline constexpr int TokenSlots = 30;

// Exit indices in the order the room records keep them.
enum ExitIndex : int {
    ExitNorth = 0, ExitSouth, ExitEast, ExitWest, ExitNortheast, ExitNorthwest,
    ExitSoutheast, ExitSouthwest, ExitUp, ExitDown, ExitEnter, ExitExit
};

struct Room {
    RoomName name;
    WordStr replace_word;
    LineStr replace_list;
    std::array<int16_t, ExitCount> exits{};
    int16_t special_room = 0;
    bool seen_flag = false;
    int16_t key_noun = 0;
    bool locked_door = false;
    int16_t item_count = 0;
    int16_t points = 0;
    int16_t light = 0;
    bool ends_game = false;
    bool wins_game = false;
    bool death_room = false;
};

struct Noun {
    WordStr name;
    LineStr short_descr;
    WordStr adjective;
    bool plural = false;
    WordStr position;
    bool has_positioned_nouns = false;
    int16_t near_noun = 0;
    bool has_synonyms = false;
    LineStr synonyms;
    int16_t location = 0;
    int16_t weight = 0;
    int16_t size = 0;
    int16_t key = 0;
    bool pushable = false;
    bool pullable = false;
    bool turnable = false;
    bool playable = false;
    bool readable = false;
    bool is_on = false;
    bool closable = false;
    bool is_open = false;
    bool lockable = false;
    bool is_locked = false;
    bool edible = false;
    bool wearable = false;
    bool drinkable = false;
    bool poisonous = false;
    bool movable = false;
    bool light_source = false;
    bool can_shoot = false;
    int16_t shots = 0;
    int16_t points = 0;
    int16_t item_count = 0;
    uint8_t spare = 0;  // the record's last byte, unused by the game
};

struct Creature {
    WordStr name;
    LineStr short_descr;
    WordStr adjective;
    bool has_synonyms = false;
    LineStr synonyms;
    bool follows_player = false;
    int16_t location = 0;
    int16_t weapon = 0;
    bool hostile = false;
    int16_t points = 0;
    int16_t item_count = 0;
    int16_t attack_count = 0;
    int16_t attack_limit = 0;
    int16_t patience = 0;
    int16_t anger = 0;
    uint8_t gender = 0;  // 0 it, 1 she, 2 he
};

struct MetaCommand {
    int16_t verb_code = 0;  // 2000 and above: the REDIRECT target of the record before
    WordStr verb;
    WordStr noun;
    WordStr object;
    std::array<int16_t, TokenSlots> tokens{};
};

// A text of the author in the description file: first record (counted
// from 0) and number of lines. A first record of 0 or less holds no text.
struct DescrRange {
    int16_t first = 0;
    int16_t lines = 0;
};

}  // namespace talvo
