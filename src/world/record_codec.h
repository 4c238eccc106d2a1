// Byte codecs of the game's fixed records: rooms (174 bytes, NAME.DA2),
// nouns (268, NAME.DA3), creatures (228, NAME.DA4), meta-commands (131,
// NAME.DA5) and description lines (81, NAME.D$$). One table of fields per
// record (offset, kind, member) drives both directions, so the loader, the
// compiler, the dumper and the saved games share one description of each.
//
// Integers are 16-bit little-endian signed; a boolean is one byte, any
// non-zero byte reads as true and true is written as 1; a string[N] is a
// length byte and N characters, and a length byte above N reads as N. The
// bytes after a string's text are written as 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "world/records.h"

namespace talvo {

inline constexpr std::size_t RoomRecordSize = 174;
inline constexpr std::size_t NounRecordSize = 268;
inline constexpr std::size_t CreatureRecordSize = 228;
inline constexpr std::size_t CommandRecordSize = 131;
inline constexpr std::size_t LineRecordSize = 81;

// One field of a record type R: where it lies and which member holds it.
template <class R>
struct RecordField {
    using Member = std::variant<int16_t R::*, bool R::*, uint8_t R::*, WordStr R::*, LineStr R::*, RoomName R::*,
                                std::array<int16_t, ExitCount> R::*, std::array<int16_t, TokenSlots> R::*>;
    const char* name;
    std::size_t offset;
    Member member;
};

// The field tables, in file order.
[[nodiscard]] const std::vector<RecordField<Room>>& room_fields();
[[nodiscard]] const std::vector<RecordField<Noun>>& noun_fields();
[[nodiscard]] const std::vector<RecordField<Creature>>& creature_fields();
[[nodiscard]] const std::vector<RecordField<MetaCommand>>& command_fields();

// Decoding takes exactly one record's bytes (a wrong size throws
// std::invalid_argument: callers cut the file into records first).
[[nodiscard]] Room decode_room(std::string_view bytes);
[[nodiscard]] Noun decode_noun(std::string_view bytes);
[[nodiscard]] Creature decode_creature(std::string_view bytes);
[[nodiscard]] MetaCommand decode_command(std::string_view bytes);
[[nodiscard]] LineStr decode_line(std::string_view bytes);
// The same line as a view into the record's bytes.
[[nodiscard]] std::string_view line_text(std::string_view bytes);

[[nodiscard]] std::string encode_room(const Room& room);
[[nodiscard]] std::string encode_noun(const Noun& noun);
[[nodiscard]] std::string encode_creature(const Creature& creature);
[[nodiscard]] std::string encode_command(const MetaCommand& command);
[[nodiscard]] std::string encode_line(const LineStr& line);

// The scalar codecs the tables are made of.
[[nodiscard]] int16_t get_int16(std::string_view bytes, std::size_t offset);
void put_int16(std::string& bytes, std::size_t offset, int16_t value);
void put_string(std::string& bytes, std::size_t offset, std::size_t max_length, std::string_view text);

}  // namespace talvo
