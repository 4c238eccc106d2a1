// The light rule, the listings and exits, and the creatures' turn counters.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "rooms/rooms.h"
#include "support/fixture.h"
#include "texts/texts.h"

namespace talvo::testing {
namespace {

// The cellar needs a light source, the crypt the torch; the box can be
// opened and shut around the lamp.
constexpr const char* Crypt = R"(
[game]
start_room = "cellar"
treasure_room = "vault"
resurrection_room = "cellar"

[[room]]
id = "cellar"
name = "Cellar"
description = "A cellar."
exits = { north = "crypt", up = "vault", enter = "vault" }
light = 1

[[room]]
id = "crypt"
name = "A Crypt With A Very Long Name"
description = "A crypt."
exits = { south = "cellar" }
light = "torch"

[[room]]
id = "vault"
name = "Vault"
description = "A vault."
light = -1

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp."
location = "box"
light_source = true
is_on = true

[[noun]]
id = "box"
name = "BOX"
short = "A box."
location = "carried"
is_open = true

[[noun]]
id = "torch"
name = "TORCH"
short = "A torch."
location = "vault"
light_source = true
)";

// Rooms are numbered from 2 and nouns from 200, in the order the text above defines them. A
// section added in between shifts the numbers after it.
constexpr int Cellar = 2, CryptRoom = 3, Vault = 4;
constexpr int Lamp = 200, Box = 201, Torch = 202;

// Googletest builds a new fixture for each test, so every test starts from a freshly loaded world
// and may change it freely.
class Rooms : public ::testing::Test {
protected:
    Game& g() { return game.game; }
    GameFixture game{Crypt};
};

TEST_F(Rooms, TheLightRule) {
    World& w = g().world;
    struct Case {
        int room;
        int lamp_in;
        int box_in;
        bool box_open;
        bool lamp_on;
        bool lit;
        const char* why;
    };
    // Columns are the current room, where the lamp is, where the box is, whether the box is open,
    // whether the lamp is on, and the expected light. Throughout the table the torch stays in the
    // vault, which is why the crypt is dark even with a lit lamp at hand.
    const Case cases[] = {
        {Vault, Box, Carried, true, true, true, "light -1 is always lit"},
        {Cellar, Box, Carried, true, true, true, "a lit lamp in an open box that is carried"},
        {Cellar, Box, Carried, false, true, false, "the same lamp in a closed box"},
        {Cellar, Worn, Carried, true, true, false, "a worn lamp gives no light"},
        {Cellar, Cellar, Carried, true, true, true, "a lit lamp on the floor"},
        {Cellar, Cellar, Carried, true, false, false, "a lamp that is off"},
        {CryptRoom, Box, Carried, true, true, false, "the crypt wants the torch"},
    };
    // Each round sets the room, both places and both flags again, so no row depends on the one
    // before it.
    for (const Case& c : cases) {
        w.current_room = static_cast<int16_t>(c.room);
        move_thing(w, Lamp, c.lamp_in);
        move_thing(w, Box, c.box_in);
        w.noun(Box).is_open = c.box_open;
        w.noun(Lamp).is_on = c.lamp_on;
        EXPECT_EQ(is_lit(g()), c.lit) << c.why;
    }
    // A room whose light names a noun is lit by it even when it is off.
    w.current_room = CryptRoom;
    move_thing(w, Torch, Carried);
    EXPECT_FALSE(w.noun(Torch).is_on);
    EXPECT_TRUE(is_lit(g()));
}

TEST_F(Rooms, ExitsListOnlyRealRooms) {
    World& w = g().world;
    // Throws away what starting the game printed, so that the next take_text returns the listing
    // alone.
    game.terminal.take_text();
    list_exits(g(), Cellar);
    EXPECT_EQ(game.terminal.take_text(), "Obvious directions: north up enter \n");
    Room& vault = w.room(Vault);
    // None of these four numbers is a room of this world: 1 comes before the first room, 1000 and
    // 5 are beyond the last one, which is 4, and Lamp is a noun.
    vault.exits[ExitNorth] = 1;
    vault.exits[ExitSouth] = 1000;
    vault.exits[ExitEast] = Lamp;
    vault.exits[ExitWest] = 5;  // above max_room
    w.current_room = Vault;
    list_exits(g(), Vault);
    EXPECT_EQ(game.terminal.take_text(), "Obvious directions: NONE\n\n");
}

TEST_F(Rooms, ObjectNamesAreLowerCaseAndCut) {
    // The 29 characters of the name are cut to 22, in the middle of "Long". The same function
    // takes room and noun numbers.
    EXPECT_EQ(object_name(g(), CryptRoom), "a crypt with a very lo");
    EXPECT_EQ(object_name(g(), Box), "box");
}

TEST_F(Rooms, ListingsIndentContentsAndStopOnAContainmentLoop) {
    game.terminal.take_text();
    // Level 1 indents by two spaces. The box is open, so the lamp in it follows one level deeper,
    // with four spaces and the name of its container.
    list_nouns(g(), Carried, 1);
    EXPECT_EQ(game.terminal.take_text(), "  A box. \n    A lamp. (in the box) \n");
    // The lamp made open and put around the box that holds it.
    g().world.noun(Lamp).is_open = true;
    // Now the box is in the lamp and the lamp in the box, so a listing that followed contents
    // without a limit would never return. The size check further down only asks that the output
    // stays bounded, not at which depth it stops.
    move_thing(g().world, Box, Lamp);
    set_line_count(g(), 0);
    list_nouns(g(), Lamp, 2);
    std::string shown = game.terminal.take_text();
    EXPECT_NE(shown.find("(in the lamp)"), std::string::npos);
    EXPECT_LT(shown.size(), 40000u);
}

TEST_F(Rooms, CountersAdvanceOnlyWhileStarted) {
    World& w = g().world;
    w.counters[0] = 1;
    w.counters[1] = 0;
    w.counters[2] = -4;
    // The largest 16-bit value is still a started counter, so it advances too and wraps round to
    // -32768.
    w.counters[3] = 32767;
    creature_reactions(g());
    EXPECT_EQ(w.counters[0], 2);
    EXPECT_EQ(w.counters[1], 0);
    EXPECT_EQ(w.counters[2], -4);
    EXPECT_EQ(w.counters[3], -32768);
}

}  // namespace
}  // namespace talvo::testing
