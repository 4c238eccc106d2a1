// The flags of the turn, kept at the level of Game so that every layer that
// needs them reads down.
#pragma once

namespace talvo {

// The flags of the turn. Written only by src/control: the presence check
// and the meta-commands report what ends a command by their results.
struct TurnState {
    // The command goes on to the presence check and the standard verb.
    bool command_pending = false;
    // The player has just started or come back to life: the next turn is
    // the first of a life (the FIRST_TURN condition).
    bool new_life = true;
    bool first_turn = false;
};

}  // namespace talvo
