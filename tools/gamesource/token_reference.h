// What each meta-command token's operands are and what the token does, in
// the terms of the game source, each entry keyed by the token's name in the
// one token table (token_number, world/tokens.h), so that no description can
// sit under another token's number: the compiler checks operands by it, the
// dumper writes operands by id with it, and the token tables of
// docs/reference.md are generated from it (with the names and operand
// counts of the token table, world/tables.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

// The operand kinds as an author meets them: finer than the token table's
// OperandKind (world/tokens.h), since the reference and the compiler's checks
// tell a room bound from a room and a noun from a creature.
enum class ReferenceKind {
    None,
    Room,         // a room
    RoomBound,    // a room number compared with the player's room, or the end of a range of rooms
    RoomOrNone,   // a room, or 0
    Thing,        // a noun or creature
    Noun,
    Creature,
    Location,     // nowhere, carried, worn, a room, or the noun or creature a thing is in or with
    Addressee,    // a creature, 106 (ANYONE) or 107 (EVERYONE)
    Describable,  // a room, noun or creature
    Direction,    // 1..12: north south east west northeast northwest southeast southwest up down enter exit
    Flag,         // 0..255
    Counter,      // 0..25
    Variable,     // 0..25
    Message,      // a message of [messages]
    Question,     // a question of [[question]]
    Number,
    Points,
    Weight,
    Turns,
    Percent,
    Seconds,
    Hertz,
    Milliseconds,
};

struct TokenReference {
    std::string_view group;  // the heading it is listed under
    int number;
    ReferenceKind first;
    ReferenceKind second;
    std::string_view description;
};

// The entry of a token 0..170; nullptr for any other number.
[[nodiscard]] const TokenReference* token_reference(int number);
// Every entry, in the order and the groups of the reference.
[[nodiscard]] const std::vector<TokenReference>& token_references();

// "room", "noun or creature", "location" ...
[[nodiscard]] std::string_view operand_kind_name(ReferenceKind kind);

// The markdown token tables of docs/reference.md.
[[nodiscard]] std::string token_tables_markdown();

// The reference's text with the token tables between its two marker lines
// made afresh; nullopt when the markers are missing.
inline constexpr std::string_view TokenTablesBegin = "<!-- The token tables are generated from the token table of the code: cmake --build build --target reference_tables -->";
inline constexpr std::string_view TokenTablesEnd = "<!-- End of the generated token tables. -->";
[[nodiscard]] std::optional<std::string> with_token_tables(std::string_view reference);

}  // namespace talvo
