// The version of this build: the release number and the commit of the
// source it was built from, written into the build tree at every build.
#pragma once

#include <string_view>

namespace talvo {

// "0.1.0 (commit 99f9d8f)", with "-dirty" after the commit when the source
// had changes not yet committed, or "0.1.0 (commit unknown: not built from a
// git checkout)".
[[nodiscard]] std::string_view build_version();

}  // namespace talvo
