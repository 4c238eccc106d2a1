#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace talvo::platform {
namespace {

// The key bytes of `bytes`, with a cut-short sequence at the end flushed.
std::string decode(const std::string& bytes, KeyDecoder decoder = {}) {
    std::string keys;
    for (char c : bytes) decoder.push(static_cast<uint8_t>(c), keys);
    decoder.flush(keys);
    return keys;
}

TEST(KeyDecoder, AMalformedByteCostsAtMostItself) {
    struct Case {
        std::string bytes, keys;
    };
    const Case cases[] = {
        {"north\r", "north\r"},
        {"caf\xC3\xA9 \xE2\x94\x8C", "caf\x82 \xDA"},
        // A Latin-1 e acute or an Alt+letter before the command.
        {"\xE9north\r", "\xE9north\r"},
        {"\xC3x", "\xC3x"},
        {"\xE2\x94\x03", std::string("\xE2\x94\x03")},  // Ctrl-C is never swallowed
        {"\xE2\x94\xE2\x94\x8C", "\xE2\x94\xDA"},
        {"\xA9\xBF", "\xA9\xBF"},                 // continuation bytes alone
        {"\xE0\x80\xAF", "\xE0\x80\xAF"},         // overlong
        {"\xED\xA0\x80", "\xED\xA0\x80"},         // surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, // beyond U+10FFFF
        {"\xF8\xFF", "\xF8\xFF"},
        // Well-formed, but no character of the game's: left out.
        {"\xF0\x9F\x98\x80!", "!"},
        {"\xC2\x9B", ""},
        // Pictures of control bytes: a section sign (21), a note (13), an
        // arrow (27), a house (127) never act as keys.
        {"\xC2\xA7\xE2\x99\xAA\xE2\x86\x90[A\xE2\x8C\x82", "[A"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoder, ASequenceThatHasBegunIsPendingUntilItEndsOrIsFlushed) {
    KeyDecoder decoder;
    std::string keys;
    decoder.push(0xE2, keys);
    decoder.push(0x94, keys);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(keys, "");
    decoder.push(0x8C, keys);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(keys, "\xDA");
    decoder.push(0xE9, keys);
    EXPECT_TRUE(decoder.pending());
    decoder.flush(keys);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(keys, "\xDA\xE9");
}

TEST(KeyDecoder, ASingleByteLocaleGivesEachByteItsCharacter) {
    KeyDecoder latin1([](uint8_t byte) -> std::optional<char32_t> {
        if (byte == 0xA4) return std::nullopt;
        return static_cast<char32_t>(byte);
    });
    EXPECT_EQ(decode("caf\xE9\xA4\xC7", latin1), "caf\x82\x80");
}

}  // namespace
}  // namespace talvo::platform
