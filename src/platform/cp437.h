// Code page 437, the character set of game text: each byte's Unicode
// character, its UTF-8 form and its nearest ASCII stand-in. Bytes 1 to 31
// and 127 are the PC's picture glyphs, never control characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvo::platform {

[[nodiscard]] char32_t cp437_to_unicode(uint8_t byte);
// One byte as UTF-8 (byte 0 shows as a space).
void append_cp437_utf8(std::string& out, uint8_t byte);
// The nearest printable ASCII character of one byte.
[[nodiscard]] char cp437_to_ascii(uint8_t byte);
// The byte whose character this is, if code page 437 has it.
[[nodiscard]] std::optional<uint8_t> unicode_to_cp437(char32_t ch);

// True when the locale of the environment (LC_ALL, LC_CTYPE, LANG) uses UTF-8.
[[nodiscard]] bool environment_is_utf8();

}  // namespace talvo::platform
