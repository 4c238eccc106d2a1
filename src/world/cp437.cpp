/*
 * Converts text between code page 437 and UTF-8 through one table of 128 code points, with the
 * Unicode code point as the middle step. Towards UTF-8 the table is indexed by the byte, so every
 * byte has a result. On the way back the table is searched by value, and the first character that
 * cannot be decoded or found ends the conversion with no partial text.
 */
#include "world/cp437.h"

#include <array>

namespace talvo {

namespace {

// Entry i belongs to byte 0x80 + i, so the order of the entries is the mapping itself and both
// directions depend on it: byte 0x9E reads entry 30, U+20A7.
constexpr std::array<char32_t, 128> Upper{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

// Three bytes are the longest form needed, because the largest entry of Upper is U+25A0. U+20A7
// becomes E2 82 A7.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t cp437_to_unicode(unsigned char byte) { return byte < 0x80 ? byte : Upper[byte - 0x80]; }

std::optional<unsigned char> unicode_to_cp437(char32_t code) {
    if (code < 0x80) return static_cast<unsigned char>(code);
    for (std::size_t i = 0; i < Upper.size(); ++i) {
        if (Upper[i] == code) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    for (char c : bytes) append_utf8(out, cp437_to_unicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view text, std::size_t* bad) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        std::size_t length = 0;
        if (b < 0x80) {
            code = b;
            length = 1;
        } else if ((b & 0xE0) == 0xC0) {
            code = b & 0x1F;
            length = 2;
        } else if ((b & 0xF0) == 0xE0) {
            code = b & 0x0F;
            length = 3;
        } else if ((b & 0xF8) == 0xF0) {
            code = b & 0x07;
            length = 4;
        }
        // The length is still 0 for a stray continuation byte (0x80..0xBF) or a lead byte from
        // 0xF8 up. The size test guards the loop, so a character cut off at the end of the text is
        // not read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) valid = false;
            // Each continuation byte adds six bits: E2 82 A7 gives 0x02, then 0x82, then 0x20A7.
            code = (code << 6) | (cont & 0x3F);
        }
        std::optional<unsigned char> byte = valid ? unicode_to_cp437(code) : std::nullopt;
        if (!byte) {
            if (bad != nullptr) *bad = i;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
        i += length;
    }
    return out;
}

}  // namespace talvo
