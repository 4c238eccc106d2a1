// The author's texts: the placeholders that a line of text may hold. The
// printing itself (print_description, go_special) is offered by metacmd.h.
#pragma once

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

// Replaces, in this order, "#VARd#" by variables[d], "#CTRd#" by
// counters[d] (d one digit; characters between the marker and the digit are
// dropped), and, when the line holds a "$", $ADJECTIVE$, $PREPOSITION$,
// $NOUN$, $VERB$, $OBJECT$ and $NAME$ by the words of the current command.
// The line never grows past 80 characters.
[[nodiscard]] LineStr substitute_line(Game& g, LineStr line);

}  // namespace talvo
