// Game text is code page 437, the character set of the PC text screen; the
// game source and modern terminals use UTF-8. Bytes 0x80..0xFF map to their
// code page 437 characters; bytes below 0x80 are ASCII and stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvo {

// The Unicode code point of a code page 437 byte.
[[nodiscard]] char32_t cp437_to_unicode(unsigned char byte);
// The code page 437 byte of a code point; nullopt when it has none.
[[nodiscard]] std::optional<unsigned char> unicode_to_cp437(char32_t code);

[[nodiscard]] std::string cp437_to_utf8(std::string_view bytes);
// nullopt when the text is not valid UTF-8 or holds a character that code
// page 437 lacks; `bad` (when given) receives that character's position.
[[nodiscard]] std::optional<std::string> utf8_to_cp437(std::string_view text, std::size_t* bad = nullptr);

}  // namespace talvo
