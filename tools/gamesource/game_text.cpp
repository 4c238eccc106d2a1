#include "game_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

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
        // The compiler takes what the sources spell, overlong forms too.
        const std::optional<platform::Utf8Char> d = platform::decode_utf8(text, i, platform::Utf8Rule::Lenient);
        // The code page 437 byte, or -1. A character above ASCII must not
        // stand for an ASCII byte.
        int byte = -1;
        if (d && d->c < 0x80) {
            byte = static_cast<int>(d->c);
        } else if (d) {
            const uint8_t mapped = platform::unicode_to_cp437(d->c).value_or(0);
            if (mapped >= 0x80) byte = mapped;
        }
        if (byte < 0) {
            if (bad != nullptr) *bad = i;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(byte));
        i += d->length;
    }
    return out;
}

}  // namespace talvo
