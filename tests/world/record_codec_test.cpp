/*
 * Pins the binary layout of the room, noun, creature, command and text line records. Each layout
 * test builds a record byte by byte at fixed offsets, decodes it and compares the fields, then
 * encodes the result and compares bytes. The offsets are written out as numbers instead of being
 * taken from the codec, so a field that moves there fails here.
 */
#include <gtest/gtest.h>

#include "world/record_codec.h"

namespace talvo {
namespace {

// Stores the low byte first and negative values in two's complement, so -2 becomes FE FF.
void put16(std::string& b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The length byte is passed apart from the text, so it need not match it. The text starts one byte
// after it and gets no terminator; bytes behind it keep what they held.
void put_str(std::string& b, std::size_t at, int length_byte, std::string_view text) {
    b[at] = static_cast<char>(length_byte);
    for (std::size_t i = 0; i < text.size(); ++i) b[at + 1 + i] = text[i];
}

TEST(RecordCodec, RoomFieldsAtTheirOffsets) {
    std::string b(RoomRecordSize, '\x55');  // undefined bytes are noise
    put_str(b, 0, 10, "Great Hall");
    put_str(b, 31, 3, "GET");
    put_str(b, 54, 8, " SNATCH ");
    // Twelve exits of two bytes each fill 135 to 158. The first and last get distinct values, so a
    // shift of the whole block would be noticed.
    for (int d = 0; d < 12; ++d) put16(b, 135 + 2 * d, d == 0 ? 3 : (d == 11 ? -2 : 0));
    put16(b, 159, 7);
    b[161] = 0;
    put16(b, 162, 201);
    b[164] = 2;  // any non-zero byte is true
    put16(b, 165, 4);
    put16(b, 167, -5);
    put16(b, 169, 205);
    b[171] = 0;
    b[172] = 1;
    b[173] = '\xFF';
    Room r = decode_room(b);
    EXPECT_EQ(r.name, "Great Hall");
    EXPECT_EQ(r.replace_word, "GET");
    EXPECT_EQ(r.replace_list, " SNATCH ");
    EXPECT_EQ(r.exits[ExitNorth], 3);
    EXPECT_EQ(r.exits[ExitSouth], 0);
    EXPECT_EQ(r.exits[ExitExit], -2);
    EXPECT_EQ(r.special_room, 7);
    EXPECT_FALSE(r.seen_flag);
    EXPECT_EQ(r.key_noun, 201);
    EXPECT_TRUE(r.locked_door);
    EXPECT_EQ(r.item_count, 4);
    EXPECT_EQ(r.points, -5);
    EXPECT_EQ(r.light, 205);
    EXPECT_FALSE(r.ends_game);
    EXPECT_TRUE(r.wins_game);
    EXPECT_TRUE(r.death_room);

    // Encoding writes the defined bytes back, true as 1 and zeros after text.
    std::string again = encode_room(r);
    ASSERT_EQ(again.size(), RoomRecordSize);
    // Eleven bytes are the length byte and the ten letters of the name. The whole record cannot be
    // compared here, because the noise behind the texts comes back as zeros.
    EXPECT_EQ(again.substr(0, 11), b.substr(0, 11));
    EXPECT_EQ(again[11], '\0');
    EXPECT_EQ(again.substr(135, 24), b.substr(135, 24));
    // It went in as 2, which decodes as true and is written as 1.
    EXPECT_EQ(again[164], '\1');
    EXPECT_EQ(again[173], '\1');
    EXPECT_EQ(decode_room(again).name, "Great Hall");
}

TEST(RecordCodec, NounFieldsAtTheirOffsets) {
    std::string b(NounRecordSize, '\0');
    put_str(b, 0, 4, "LAMP");
    put_str(b, 23, 27, "There is a brass lamp here.");
    put_str(b, 104, 5, "BRASS");
    b[127] = 1;
    put_str(b, 128, 4, "none");
    b[151] = 1;
    put16(b, 152, 203);
    b[154] = 1;
    put_str(b, 155, 14, " LAMP LANTERN ");
    // 1000 is the code for worn, as the check against Worn below confirms.
    put16(b, 236, 1000);
    put16(b, 238, 5);
    put16(b, 240, 6);
    put16(b, 242, 204);
    // Odd offsets are true and even ones false, so neighbouring flags differ and one read from the
    // next byte gives the wrong value.
    for (std::size_t at = 244; at <= 260; ++at) b[at] = static_cast<char>(at % 2);  // alternate flags
    put16(b, 261, 12);
    put16(b, 263, 25);
    put16(b, 265, 2);
    b[267] = 9;
    Noun n = decode_noun(b);
    EXPECT_EQ(n.name, "LAMP");
    EXPECT_EQ(n.short_descr, "There is a brass lamp here.");
    EXPECT_EQ(n.adjective, "BRASS");
    EXPECT_TRUE(n.plural);
    EXPECT_EQ(n.position, "none");
    EXPECT_TRUE(n.has_positioned_nouns);
    EXPECT_EQ(n.near_noun, 203);
    EXPECT_TRUE(n.has_synonyms);
    EXPECT_EQ(n.synonyms, " LAMP LANTERN ");
    EXPECT_EQ(n.location, Worn);
    EXPECT_EQ(n.weight, 5);
    EXPECT_EQ(n.size, 6);
    EXPECT_EQ(n.key, 204);
    EXPECT_FALSE(n.pushable);    // 244
    EXPECT_TRUE(n.pullable);     // 245
    EXPECT_FALSE(n.turnable);    // 246
    EXPECT_TRUE(n.playable);     // 247
    EXPECT_FALSE(n.readable);    // 248
    EXPECT_TRUE(n.is_on);        // 249
    EXPECT_FALSE(n.closable);    // 250
    EXPECT_TRUE(n.is_open);      // 251
    EXPECT_FALSE(n.lockable);    // 252
    EXPECT_TRUE(n.is_locked);    // 253
    EXPECT_FALSE(n.edible);      // 254
    EXPECT_TRUE(n.wearable);     // 255
    EXPECT_FALSE(n.drinkable);   // 256
    EXPECT_TRUE(n.poisonous);    // 257
    EXPECT_FALSE(n.movable);     // 258
    EXPECT_TRUE(n.light_source); // 259
    EXPECT_FALSE(n.can_shoot);   // 260
    EXPECT_EQ(n.shots, 12);
    EXPECT_EQ(n.points, 25);
    EXPECT_EQ(n.item_count, 2);
    EXPECT_EQ(n.spare, 9);
    // A full comparison works because the record started as zeros and its true flags are stored as
    // 1, just as the encoder writes them.
    EXPECT_EQ(encode_noun(n), b);
}

TEST(RecordCodec, CreatureFieldsAtTheirOffsets) {
    std::string b(CreatureRecordSize, '\0');
    put_str(b, 0, 5, "TROLL");
    put_str(b, 23, 3, "Ugh");
    put_str(b, 104, 4, "UGLY");
    b[127] = 1;
    put_str(b, 128, 7, " TROLL ");
    b[209] = 1;
    put16(b, 210, 12);
    put16(b, 212, 206);
    b[214] = 1;
    put16(b, 215, 30);
    put16(b, 217, 1);
    put16(b, 219, 2);
    put16(b, 221, 3);
    put16(b, 223, 4);
    put16(b, 225, 5);
    // This byte is a number and not a flag: the 2 must come back as 2, where a flag would be
    // written as 1.
    b[227] = 2;
    Creature c = decode_creature(b);
    EXPECT_EQ(c.name, "TROLL");
    EXPECT_EQ(c.short_descr, "Ugh");
    EXPECT_EQ(c.adjective, "UGLY");
    EXPECT_TRUE(c.has_synonyms);
    EXPECT_EQ(c.synonyms, " TROLL ");
    EXPECT_TRUE(c.follows_player);
    EXPECT_EQ(c.location, 12);
    EXPECT_EQ(c.weapon, 206);
    EXPECT_TRUE(c.hostile);
    EXPECT_EQ(c.points, 30);
    EXPECT_EQ(c.item_count, 1);
    EXPECT_EQ(c.attack_count, 2);
    EXPECT_EQ(c.attack_limit, 3);
    EXPECT_EQ(c.patience, 4);
    EXPECT_EQ(c.anger, 5);
    EXPECT_EQ(c.gender, 2);
    EXPECT_EQ(encode_creature(c), b);
}

TEST(RecordCodec, MetaCommandFieldsAtTheirOffsets) {
    std::string b(CommandRecordSize, '\0');
    put16(b, 0, 2033);
    put_str(b, 2, 3, "GET");
    put_str(b, 25, 4, "NOUN");
    put_str(b, 48, 3, "ANY");
    // The token is kept as one whole 16-bit value: the bytes 0D 01 decode to 0x010D, with the high
    // byte left in place.
    put16(b, 71, 0x010D);  // token 13 in the low byte
    put16(b, 73, 205);
    // Slots are two bytes wide from offset 71, so the thirtieth, tokens[29], is at 71 + 2 * 29 =
    // 129.
    put16(b, 129, -1);     // slot 30
    MetaCommand m = decode_command(b);
    EXPECT_EQ(m.verb_code, 2033);
    EXPECT_EQ(m.verb, "GET");
    EXPECT_EQ(m.noun, "NOUN");
    EXPECT_EQ(m.object, "ANY");
    EXPECT_EQ(m.tokens[0], 0x010D);
    EXPECT_EQ(m.tokens[1], 205);
    EXPECT_EQ(m.tokens[29], -1);
    EXPECT_EQ(encode_command(m), b);
}

TEST(RecordCodec, LengthByteAboveTheFieldIsCutToTheField) {
    std::string b(NounRecordSize, 'X');
    // The cast matters because 200 and 255 do not fit a signed char; the decoder must read the
    // byte as unsigned, or the length would turn negative.
    b[0] = static_cast<char>(200);  // name is a string[22]
    b[23] = static_cast<char>(255);  // short_descr is a string[80]
    Noun n = decode_noun(b);
    EXPECT_EQ(n.name.size(), 22u);
    EXPECT_EQ(n.short_descr.size(), 80u);
    EXPECT_EQ(n.adjective.size(), 22u);  // its length byte is 'X' = 88

    std::string line(LineRecordSize, 'a');
    line[0] = static_cast<char>(81);
    EXPECT_EQ(decode_line(line).size(), 80u);
    line[0] = 3;
    EXPECT_EQ(decode_line(line), "aaa");
    // The count of 5 is needed because the literal contains a zero byte, at which a string built
    // without a count would stop.
    EXPECT_EQ(encode_line(LineStr("aaa")).substr(0, 5), std::string("\3aaa\0", 5));
}

TEST(RecordCodec, WrongRecordSizeIsRefused) {
    // 173 bytes are one too few for a room, whose last field sits at offset 173. The size is
    // checked instead of reading past the end, and the cast to void discards the unused result.
    EXPECT_THROW((void)decode_room(std::string(173, '\0')), std::invalid_argument);
    EXPECT_THROW((void)decode_command(std::string(132, '\0')), std::invalid_argument);
}

}  // namespace
}  // namespace talvo
