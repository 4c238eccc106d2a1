// Game text in the source and in the game files: the source is UTF-8, the
// game files hold code page 437. ASCII stays as it is (control characters
// included, which the source writes as escapes); bytes 0x80..0xFF are their
// code page 437 characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvo {

[[nodiscard]] std::string game_text_to_utf8(std::string_view bytes);
// nullopt when the text is not valid UTF-8 or holds a character that code
// page 437 lacks; `bad` (when given) receives that character's position.
[[nodiscard]] std::optional<std::string> utf8_to_game_text(std::string_view text, std::size_t* bad = nullptr);

}  // namespace talvo
