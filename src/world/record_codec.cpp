/*
 * Converts the game's fixed-size records between bytes and structs. A field table per record type
 * pairs a byte offset with a pointer to member, and decode_record and encode_record walk the same
 * table, choosing the conversion from the member's type at compile time. The public functions for
 * rooms, nouns, creatures and commands bind a table to its record size. Description lines hold a
 * single string and go straight to the string helpers. A change to a table therefore alters
 * reading and writing together, and with them the meaning of files already written.
 */
#include "world/record_codec.h"

#include <stdexcept>
#include <type_traits>

namespace talvo {

namespace {

// Recognises a BoundedString of whatever capacity, so that one branch in the codecs serves words,
// lines and room names alike.
template <class T>
struct IsBounded : std::false_type {};
template <std::size_t N>
struct IsBounded<BoundedString<N>> : std::true_type {};

// The same for the 16-bit arrays, whose lengths differ between exits and tokens.
template <class T>
struct IsIntArray : std::false_type {};
template <std::size_t N>
struct IsIntArray<std::array<int16_t, N>> : std::true_type {};

// A string[N] in place: its length byte, cut to N, and its characters.
std::string_view string_at(std::string_view bytes, std::size_t offset, std::size_t max_length) {
    // Read as unsigned: a length byte of 200 held in a signed char would turn into a huge size.
    // Here it is 200, and the next line cuts it to 22 for a string of 22.
    std::size_t length = static_cast<unsigned char>(bytes.at(offset));
    if (length > max_length) length = max_length;
    // A view into the caller's bytes, which must outlive it.
    return bytes.substr(offset + 1, length);
}

// The size check comes first because the bool and uint8_t branches index bytes without a check of
// their own; it covers them as long as the table's offsets lie within size.
template <class R>
R decode_record(std::string_view bytes, const std::vector<RecordField<R>>& fields, std::size_t size) {
    if (bytes.size() != size) throw std::invalid_argument("record of the wrong size");
    R record{};
    for (const auto& field : fields) {
        std::visit(
            [&](auto member) {
                // The lambda is instantiated once for each alternative of the variant, so value
                // has the member's exact type and the if constexpr chain keeps one branch.
                auto& value = record.*member;
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int16_t>) {
                    value = get_int16(bytes, field.offset);
                } else if constexpr (std::is_same_v<T, bool>) {
                    value = bytes[field.offset] != 0;
                } else if constexpr (std::is_same_v<T, uint8_t>) {
                    value = static_cast<uint8_t>(bytes[field.offset]);
                } else if constexpr (IsBounded<T>::value) {
                    value = string_at(bytes, field.offset, T::max_size);
                } else {
                    // A new member type in RecordField without a branch of its own stops the build
                    // here instead of being read as an array.
                    static_assert(IsIntArray<T>::value);
                    // Two bytes an element: with exits at 135, the third one is read at 139.
                    for (std::size_t i = 0; i < value.size(); ++i) value[i] = get_int16(bytes, field.offset + 2 * i);
                }
            },
            field.member);
    }
    return record;
}

template <class R>
std::string encode_record(const R& record, const std::vector<RecordField<R>>& fields, std::size_t size) {
    // Starts from zeros, so bytes that no field covers have a fixed value.
    std::string bytes(size, '\0');
    for (const auto& field : fields) {
        std::visit(
            [&](auto member) {
                // The reference is const here, so T has to shed const as well; otherwise no branch
                // would match and the static_assert would fail.
                const auto& value = record.*member;
                using T = std::remove_cv_t<std::remove_reference_t<decltype(value)>>;
                if constexpr (std::is_same_v<T, int16_t>) {
                    put_int16(bytes, field.offset, value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Writes 1 for true whatever byte was read: a 7 comes back as 1, so decoding
                    // and encoding again need not reproduce the bytes exactly.
                    bytes[field.offset] = value ? '\1' : '\0';
                } else if constexpr (std::is_same_v<T, uint8_t>) {
                    bytes[field.offset] = static_cast<char>(value);
                } else if constexpr (IsBounded<T>::value) {
                    put_string(bytes, field.offset, T::max_size, value.view());
                } else {
                    static_assert(IsIntArray<T>::value);
                    for (std::size_t i = 0; i < value.size(); ++i) put_int16(bytes, field.offset + 2 * i, value[i]);
                }
            },
            field.member);
    }
    return bytes;
}

}  // namespace

// Built on the first call and shared from then on. The fields lie end to end: the name takes a
// length byte and 30 characters, so the next starts at 31, and death_room at 173 fills the last of
// the 174 bytes.
const std::vector<RecordField<Room>>& room_fields() {
    static const std::vector<RecordField<Room>> fields{
        {"name", 0, &Room::name},
        {"replace_word", 31, &Room::replace_word},
        {"replace_list", 54, &Room::replace_list},
        {"exits", 135, &Room::exits},
        {"special_room", 159, &Room::special_room},
        {"seen_flag", 161, &Room::seen_flag},
        {"key_noun", 162, &Room::key_noun},
        {"locked_door", 164, &Room::locked_door},
        {"item_count", 165, &Room::item_count},
        {"points", 167, &Room::points},
        {"light", 169, &Room::light},
        {"ends_game", 171, &Room::ends_game},
        {"wins_game", 172, &Room::wins_game},
        {"death_room", 173, &Room::death_room},
    };
    return fields;
}

// Offsets must be moved together: the synonyms at 155 take 81 bytes, which puts location at 236.
// From pushable to can_shoot the fields are one byte apart, then shots takes two, 261 and 262.
const std::vector<RecordField<Noun>>& noun_fields() {
    static const std::vector<RecordField<Noun>> fields{
        {"name", 0, &Noun::name},
        {"short_descr", 23, &Noun::short_descr},
        {"adjective", 104, &Noun::adjective},
        {"plural", 127, &Noun::plural},
        {"position", 128, &Noun::position},
        {"has_positioned_nouns", 151, &Noun::has_positioned_nouns},
        {"near_noun", 152, &Noun::near_noun},
        {"has_synonyms", 154, &Noun::has_synonyms},
        {"synonyms", 155, &Noun::synonyms},
        {"location", 236, &Noun::location},
        {"weight", 238, &Noun::weight},
        {"size", 240, &Noun::size},
        {"key", 242, &Noun::key},
        {"pushable", 244, &Noun::pushable},
        {"pullable", 245, &Noun::pullable},
        {"turnable", 246, &Noun::turnable},
        {"playable", 247, &Noun::playable},
        {"readable", 248, &Noun::readable},
        {"is_on", 249, &Noun::is_on},
        {"closable", 250, &Noun::closable},
        {"is_open", 251, &Noun::is_open},
        {"lockable", 252, &Noun::lockable},
        {"is_locked", 253, &Noun::is_locked},
        {"edible", 254, &Noun::edible},
        {"wearable", 255, &Noun::wearable},
        {"drinkable", 256, &Noun::drinkable},
        {"poisonous", 257, &Noun::poisonous},
        {"movable", 258, &Noun::movable},
        {"light_source", 259, &Noun::light_source},
        {"can_shoot", 260, &Noun::can_shoot},
        {"shots", 261, &Noun::shots},
        {"points", 263, &Noun::points},
        {"item_count", 265, &Noun::item_count},
        {"spare", 267, &Noun::spare},
    };
    return fields;
}

// The single byte of hostile at 214 puts points at the odd offset 215. Integers here need not be
// aligned, which get_int16 allows for by reading byte by byte.
const std::vector<RecordField<Creature>>& creature_fields() {
    static const std::vector<RecordField<Creature>> fields{
        {"name", 0, &Creature::name},
        {"short_descr", 23, &Creature::short_descr},
        {"adjective", 104, &Creature::adjective},
        {"has_synonyms", 127, &Creature::has_synonyms},
        {"synonyms", 128, &Creature::synonyms},
        {"follows_player", 209, &Creature::follows_player},
        {"location", 210, &Creature::location},
        {"weapon", 212, &Creature::weapon},
        {"hostile", 214, &Creature::hostile},
        {"points", 215, &Creature::points},
        {"item_count", 217, &Creature::item_count},
        {"attack_count", 219, &Creature::attack_count},
        {"attack_limit", 221, &Creature::attack_limit},
        {"patience", 223, &Creature::patience},
        {"anger", 225, &Creature::anger},
        {"gender", 227, &Creature::gender},
    };
    return fields;
}

// The 30 token slots take 60 bytes from 71, so slot 30 lies at 129 and the record ends at 131.
const std::vector<RecordField<MetaCommand>>& command_fields() {
    static const std::vector<RecordField<MetaCommand>> fields{
        {"verb_code", 0, &MetaCommand::verb_code},
        {"verb", 2, &MetaCommand::verb},
        {"noun", 25, &MetaCommand::noun},
        {"object", 48, &MetaCommand::object},
        {"tokens", 71, &MetaCommand::tokens},
    };
    return fields;
}

// Table and size constant belong together: a field added to a record needs both changed, or
// decoding and encoding no longer agree with the files.
Room decode_room(std::string_view bytes) { return decode_record(bytes, room_fields(), RoomRecordSize); }
Noun decode_noun(std::string_view bytes) { return decode_record(bytes, noun_fields(), NounRecordSize); }
Creature decode_creature(std::string_view bytes) {
    return decode_record(bytes, creature_fields(), CreatureRecordSize);
}
MetaCommand decode_command(std::string_view bytes) {
    return decode_record(bytes, command_fields(), CommandRecordSize);
}
LineStr decode_line(std::string_view bytes) { return LineStr(line_text(bytes)); }

std::string_view line_text(std::string_view bytes) {
    // Lines bypass decode_record, so the size is checked here, for decode_line too.
    if (bytes.size() != LineRecordSize) throw std::invalid_argument("record of the wrong size");
    return string_at(bytes, 0, LineStr::max_size);
}

std::string encode_room(const Room& room) { return encode_record(room, room_fields(), RoomRecordSize); }
std::string encode_noun(const Noun& noun) { return encode_record(noun, noun_fields(), NounRecordSize); }
std::string encode_creature(const Creature& creature) {
    return encode_record(creature, creature_fields(), CreatureRecordSize);
}
std::string encode_command(const MetaCommand& command) {
    return encode_record(command, command_fields(), CommandRecordSize);
}
// The length byte and the 80 characters fill the 81 bytes of the record.
std::string encode_line(const LineStr& line) {
    std::string bytes(LineRecordSize, '\0');
    put_string(bytes, 0, LineStr::max_size, line.view());
    return bytes;
}

// The casts to unsigned char stop sign extension: bytes F0 01 give 496, where a sign-extended low
// byte would swamp the high one and give -16. An offset past the end throws std::out_of_range.
int16_t get_int16(std::string_view bytes, std::size_t offset) {
    auto lo = static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(offset)));
    auto hi = static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(offset + 1)));
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// Splits the unsigned bit pattern, low byte first: -2 is FFFE and is written as FE FF. If just the
// second byte lies outside, the first is already written when at throws.
void put_int16(std::string& bytes, std::size_t offset, int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    bytes.at(offset) = static_cast<char>(bits & 0xFF);
    bytes.at(offset + 1) = static_cast<char>(bits >> 8);
}

// Cuts a text that is too long without an error. The cut comes before the length byte is written,
// so that the byte matches the characters stored.
void put_string(std::string& bytes, std::size_t offset, std::size_t max_length, std::string_view text) {
    if (text.size() > max_length) text = text.substr(0, max_length);
    bytes.at(offset) = static_cast<char>(text.size());
    // Runs over the full max_length, not the text's size, so that nothing of an earlier, longer
    // text remains: "LAMP" in a string of 22 is followed by 18 zeros.
    for (std::size_t i = 0; i < max_length; ++i) bytes.at(offset + 1 + i) = i < text.size() ? text[i] : '\0';
}

}  // namespace talvo
