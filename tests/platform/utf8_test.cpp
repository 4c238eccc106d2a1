// The one UTF-8 decoder and encoder: the strict rule of the JSON lines and
// the keys, the lenient one of the compiler, and the encoder's four lengths.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/utf8.h"

namespace talvo::platform {
namespace {

TEST(Utf8, StrictRefusesWhatLenientSpellsOut) {
    struct Case {
        const char* bytes;
        std::optional<char32_t> strict;
        std::optional<char32_t> lenient;
    };
    const Case cases[] = {
        {"A", U'A', U'A'},
        {"\xC3\xA9", U'\u00E9', U'\u00E9'},
        {"\xE2\x94\x80", U'\u2500', U'\u2500'},
        {"\xF0\x9F\x98\x80", U'\U0001F600', U'\U0001F600'},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', U'\U0010FFFF'},
        {"\xC1\x81", std::nullopt, U'A'},                  // overlong A
        {"\xE0\x80\xA2", std::nullopt, char32_t{0x22}},    // overlong quote
        {"\xED\xA0\x80", std::nullopt, char32_t{0xD800}},  // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt, char32_t{0x110000}},
        {"\x80", std::nullopt, std::nullopt},   // a stray continuation byte
        {"\xC3", std::nullopt, std::nullopt},   // cut short
        {"\xC3!", std::nullopt, std::nullopt},  // a lead without its continuation
        {"\xF8\x88\x80\x80\x80", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string text = c.bytes;
        for (Utf8Rule rule : {Utf8Rule::Strict, Utf8Rule::Lenient}) {
            const std::optional<char32_t> expected = rule == Utf8Rule::Strict ? c.strict : c.lenient;
            const std::optional<Utf8Char> d = decode_utf8(text, 0, rule);
            ASSERT_EQ(d.has_value(), expected.has_value()) << testing::PrintToString(text);
            if (d) {
                EXPECT_EQ(d->c, *expected) << testing::PrintToString(text);
                EXPECT_EQ(d->length, text.size()) << testing::PrintToString(text);
            }
        }
    }
    EXPECT_FALSE(decode_utf8("A", 1).has_value());  // nothing past the end
}

TEST(Utf8, EncodingDecodesBackAtEveryLength) {
    for (char32_t c : {U'\x7F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string out;
        append_utf8(out, c);
        const std::optional<Utf8Char> d = decode_utf8(out, 0);
        ASSERT_TRUE(d.has_value()) << static_cast<uint32_t>(c);
        EXPECT_EQ(d->c, c);
        EXPECT_EQ(d->length, out.size());
    }
}

}  // namespace
}  // namespace talvo::platform
