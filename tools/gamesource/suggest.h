// "Did you mean ...?": the known name nearest to a misspelt one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvo::source {

// The name of `names` nearest to `word` (letters compared without case),
// when it is near enough to be a likely misspelling; empty otherwise.
[[nodiscard]] std::string nearest_name(std::string_view word, const std::vector<std::string>& names);

// "; did you mean \"NAME\"?" for the nearest name, or "".
[[nodiscard]] std::string did_you_mean(std::string_view word, const std::vector<std::string>& names);

}  // namespace talvo::source
