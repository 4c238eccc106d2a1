/*
 * Turns UTF-8 bytes into characters and back. Decoding takes the length from the lead byte, checks
 * each following byte against that lead, and only then joins the bits; the rule chosen by the
 * caller decides which leads and second bytes pass.
 */
#include "platform/utf8.h"

namespace talvo::platform {

std::size_t utf8_length(uint8_t lead, Utf8Rule rule) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only spell characters below 0x80, which one byte already holds.
    const uint8_t first2 = rule == Utf8Rule::Strict ? 0xC2 : 0xC0;
    const uint8_t last4 = rule == Utf8Rule::Strict ? 0xF4 : 0xF7;
    // Continuation bytes, 80 to BF, end here too, under either rule.
    if (lead < first2) return 0;
    if (lead <= 0xDF) return 2;
    if (lead <= 0xEF) return 3;
    if (lead <= last4) return 4;
    return 0;
}

bool utf8_continues(uint8_t lead, std::size_t index, uint8_t byte, Utf8Rule rule) {
    uint8_t low = 0x80, high = 0xBF;
    // Only the second byte is narrowed: E0 80 would spell something below 0x800, ED A0 begins the
    // surrogates, and F4 90 goes past U+10FFFF.
    if (rule == Utf8Rule::Strict && index == 1) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    return byte >= low && byte <= high;
}

char32_t utf8_value(const uint8_t* bytes, std::size_t length) {
    // Indexed by the sequence's length, so the first entry only fills the place of length 0.
    static constexpr uint8_t LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = bytes[0] & LeadBits[length];
    // E2 82 AC goes from 0x2 to 0x82 to 0x20AC, six bits a step.
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
    return c;
}

std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t at, Utf8Rule rule) {
    if (at >= text.size()) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data()) + at;
    const std::size_t length = utf8_length(bytes[0], rule);
    // Checked before the loop, which would otherwise read past the end of a cut-short sequence.
    if (length == 0 || length > text.size() - at) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (!utf8_continues(bytes[0], i, bytes[i], rule)) return std::nullopt;
    }
    return Utf8Char{utf8_value(bytes, length), length};
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the top bits, 3, go into the lead and the low six, 0x29, into the
        // second byte.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace talvo::platform
