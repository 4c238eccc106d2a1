/*
 * Converts game text between code page 437 bytes and UTF-8, one character at a time. Values below
 * 0x80 are the same on both sides; the upper half goes through the platform tables. The way back
 * to game bytes can fail and then returns no partial text.
 */
#include "game_text.h"

#include "platform/cp437.h"

namespace talvo {

std::string game_text_to_utf8(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<uint8_t>(c);
        platform::append_utf8(out, byte < 0x80 ? char32_t{byte} : platform::cp437_to_unicode(byte));
    }
    return out;
}

std::optional<std::string> utf8_to_game_text(std::string_view text, std::size_t* bad) {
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
        // length is still 0 for a stray continuation byte, and a sequence cut off by the end of
        // the text is refused before its missing bytes are read. For C3 A9, 3 shifted left by 6
        // and 0x29 give 0xE9.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (cont & 0x3F);
        }
        // The code page 437 byte, or -1. A character above ASCII must not
        // stand for an ASCII byte.
        int byte = -1;
        if (valid && code < 0x80) {
            byte = static_cast<int>(code);
        } else if (valid) {
            const uint8_t mapped = platform::unicode_to_cp437(code).value_or(0);
            if (mapped >= 0x80) byte = mapped;
        }
        if (byte < 0) {
            // This is a byte offset, not a count of characters.
            if (bad != nullptr) *bad = i;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(byte));
        i += length;
    }
    return out;
}

}  // namespace talvo
