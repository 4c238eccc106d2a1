// TOML syntax errors in the author's terms: what is wrong and how it is
// written, in place of the TOML library's wording.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvo::source {

// The message for the library's `description` of a fault in `source`.
[[nodiscard]] std::string syntax_message(std::string_view description, std::string_view source);

}  // namespace talvo::source
