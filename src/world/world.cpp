/*
 * Keeps running item counts for the player and for rooms, nouns and creatures, with the location
 * number alone choosing the counter, and picks words that agree with a noun's plural flag.
 */
#include "world/world.h"

#include "world/int16.h"

namespace talvo {

void World::adjust_count(int location, int delta) {
    if (location == Worn) worn_count = wrap16(worn_count + delta);
    if (location == Carried) carried_count = wrap16(carried_count + delta);
    // Tested against both the loaded maximum and the table's last slot, since room() throws past
    // the table. A number outside the ranges changes nothing here and reads as 0 in count_at.
    if (location > 1 && location <= max_room && location <= LastRoomSlot) {
        Room& r = room(location);
        r.item_count = wrap16(r.item_count + delta);
    }
    // With max_noun at 210, location 205 counts in nouns[5] and 211 is ignored.
    if (location > 199 && location <= max_noun && location <= LastNounSlot) {
        Noun& n = noun(location);
        n.item_count = wrap16(n.item_count + delta);
    }
    if (location > 299 && location <= max_creature && location <= LastCreatureSlot) {
        Creature& c = creature(location);
        c.item_count = wrap16(c.item_count + delta);
    }
}

int16_t World::count_at(int location) const {
    if (location == Worn) return worn_count;
    if (location == Carried) return carried_count;
    if (location > 1 && location <= max_room && location <= LastRoomSlot) return room(location).item_count;
    if (location > 199 && location <= max_noun && location <= LastNounSlot) return noun(location).item_count;
    if (location > 299 && location <= max_creature && location <= LastCreatureSlot) return creature(location).item_count;
    return 0;
}

const char* is_word(const World& world, int object) {
    // is_noun must come first: noun() throws for a number outside its table.
    return world.is_noun(object) && world.noun(object).plural ? "are" : "is";
}

const char* it_word(const World& world, int object) {
    return world.is_noun(object) && world.noun(object).plural ? "them" : "it";
}

}  // namespace talvo
