// The room display's state, written only by src/rooms.
#pragma once

#include <cstdint>

namespace talvo {

struct RoomsState {
    // The room the last display was for; another number makes the next
    // display treat the current room as newly entered. 1000 is no room.
    int16_t previous_room = 1000;
    // The room display found the current room not yet seen when it was
    // entered; kept until the next room change.
    bool first_visit = false;
    // The console's key_help_shown as the last display saw it: when the key
    // help has covered the screen since, the room counts as newly entered.
    int key_help_seen = 0;
};

}  // namespace talvo
