// The places of nouns and creatures, and their moves with the item counts.
#include "texts/texts.h"

namespace talvo {

int16_t location_of(const Game& g, int object) {
    const World& w = g.world;
    if (w.is_noun(object)) return w.noun(object).location;
    if (w.is_creature(object)) return w.creature(object).location;
    return Nowhere;
}

void set_location(Game& g, int object, int location) {
    World& w = g.world;
    if (!w.is_thing(object)) return;
    int16_t& field = w.is_noun(object) ? w.noun(object).location : w.creature(object).location;
    w.adjust_count(field, -1);
    field = static_cast<int16_t>(location);
    if (location != Nowhere) w.adjust_count(location, +1);
}

}  // namespace talvo
