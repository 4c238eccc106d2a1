// The author's texts' state, written only by src/texts.
#pragma once

#include "world/bounded_string.h"

namespace talvo {

struct TextsState {
    // The line of an author's text being printed: kept so that a text's
    // lines are read and substituted without allocating.
    LineStr line;
};

}  // namespace talvo
