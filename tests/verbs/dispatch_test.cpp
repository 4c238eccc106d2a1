// The dispatcher's row order and the simple and manipulation verbs.
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "verbs/verbs.h"

namespace talvo::testing {
namespace {

// Numbers follow from the order here: the shop is room 2, the cave 3, and the lamp, as the third
// noun, 202. The tests use these directly, so putting a room or noun in front would break them.
// The rock is in the cave to be out of sight, and light = 1 makes the cave dark.
constexpr const char* Workshop = R"(
[game]
start_room = "shop"
treasure_room = "shop"
resurrection_room = "shop"

[[room]]
id = "shop"
name = "Workshop"
description = "A workshop."
help = "Try the crank."
exits = { north = "cave" }

[[room]]
id = "cave"
name = "Cave"
description = "A cave."
exits = { south = "shop" }
light = 1

[[noun]]
id = "crank"
name = "CRANK"
short = "A crank."
location = "shop"
turnable = true
turn = "The crank creaks round."

[[noun]]
id = "keys"
name = "KEYS"
short = "Some keys."
location = "shop"
plural = true
pullable = true

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp."
location = "shop"
light_source = true

[[noun]]
id = "rock"
name = "ROCK"
short = "A rock."
location = "cave"

[[creature]]
id = "cat"
name = "CAT"
short = "A cat."
location = "shop"

[[creature]]
id = "witch"
name = "WITCH"
short = "A witch."
location = "shop"
hostile = true
attack_limit = 99
gender = "she"
)";

class Dispatch : public ::testing::Test {
protected:
    // The first line the verb prints ("" when it prints nothing).
    std::string first_line(const char* verb, const char* noun = "", const char* prep = "", const char* object = "") {
        // The words go into the parse state as well as into the arguments, so both agree. The
        // numbers are set to 0 so that no noun found by an earlier call carries over. typed_verb
        // is not touched: tests that need it set it, and it stays until changed.
        Game& g = game.game;
        g.parse.verb_word = verb;
        g.parse.noun_word = noun;
        g.parse.prep_word = prep;
        g.parse.object_word = object;
        g.parse.noun_number = 0;
        g.parse.object_number = 0;
        // Drops output still waiting from earlier, so the text taken after the dispatch is this
        // verb's alone.
        game.terminal.take_text();
        dispatch_verb(g, WordStr(verb), WordStr(noun), WordStr(prep), WordStr(object));
        std::string text = game.terminal.take_text();
        // Without a newline find gives npos and the whole text is returned. Output that opens with
        // a newline gives "", the same as no output.
        return text.substr(0, text.find('\n'));
    }
    // gtest builds a new fixture object for each test, so changes to the game last through one
    // test but don't reach the next.
    GameFixture game{Workshop};
};

TEST_F(Dispatch, RowsAreTriedInTheirOrder) {
    struct Case {
        const char* verb;
        const char* noun;
        const char* object;
        const char* first;
    };
    // The order of the tests inside the dispatcher shows in pairs: DUMMY_VERB1 asks for a noun
    // when it has none and is refused when it has one. ALL as the object stops PUSH but not PLAY,
    // which goes on with the crank. The score still shows 0 turns after WAIT, so dispatching a
    // verb doesn't count as a turn.
    const Case cases[] = {
        {"WAIT", "CRANK", "", "Time passes..."},  // row 6 comes before the noun test
        {"SHOW", "SCORE", "", "You have seen 0 locations (out of 2), in 0 turns."},
        {"SHOW", "EXITS", "", "Obvious directions: north "},
        {"LIST", "EXITS", "", "Obvious directions: north "},
        {"SHOW", "CRANK", "", "Sorry, you can't do that...."},
        {"GET", "", "", "You need to specify a noun!"},
        {"DUMMY_VERB1", "", "", "You need to specify a noun!"},
        {"DUMMY_VERB1", "CRANK", "", "Sorry, you can't do that...."},
        {"", "CRANK", "", ""},
        {"HELP", "", "", "Try the crank."},
        {"VERBOSE", "", "", ""},
        {"TURN", "ALL", "", "Not everything at once - one at a time!"},
        {"PUSH", "CRANK", "ALL", "Not everything at once - one at a time!"},
        {"PLAY", "ALL", "", "Not everything at once - one at a time!"},
        {"PLAY", "CRANK", "ALL", "You play with the crank for a while. Nothing significant happens."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_line(c.verb, c.noun, "", c.object), c.first) << c.verb << " " << c.noun << " " << c.object;
    }
}

TEST_F(Dispatch, ManipulationVerbsAnswerByCapabilityAndKind) {
    // The CHANGE_LOCATIONS replies quote this typed word instead of the verb's own name, so kick
    // turns up in them. TURN, PUSH, PULL and PLAY use their own wording.
    game.game.parse.typed_verb = "kick";
    struct Case {
        const char* verb;
        const char* noun;
        const char* first;
    };
    // The answer depends first on presence, as the rock in the cave shows, and then on what the
    // thing is. The crank has a turn text and the keys aren't turnable; the cat allows a pat and
    // the hostile witch doesn't.
    const Case cases[] = {
        {"TURN", "CRANK", "The crank creaks round."},
        {"TURN", "KEYS", "You can't seem to turn the keys."},
        {"TURN", "CAT", "I don't know how to turn the cat"},
        {"TURN", "ROCK", "I see no rock here."},
        {"PUSH", "KEYS", "The keys cleverly resists your touch."},
        {"PUSH", "CAT", "The cat makes a pleasant sound as you pat it gently on the head."},
        {"PUSH", "WITCH", "The witch scowls and pushes your hand away as you reach toward her."},
        {"PULL", "KEYS", "Pulling the keys doesn't seem to affect them any."},
        {"PULL", "CRANK", "Pulling on the crank doesn't seem to work."},
        {"PULL", "CAT", "Pulling the cat doesn't seem possible."},
        {"PLAY", "CAT", "Playing with the cat doesn't make much sense!"},
        {"CHANGE_LOCATIONS", "CAT", "To \"kick\" the cat doesn't make much sense!"},
        {"CHANGE_LOCATIONS", "KEYS", "You kick the keys for a while. Nothing significant happens."},
    };
    for (const Case& c : cases) EXPECT_EQ(first_line(c.verb, c.noun), c.first) << c.verb << " " << c.noun;
}

TEST_F(Dispatch, TurningALightSourceLightsItOnlyWithOn) {
    const Noun& lamp = game.game.world.noun(202);
    first_line("TURN", "LAMP", "ON");
    // The lamp isn't marked turnable, so being a light source is enough. UP then switches the
    // burning lamp off rather than leaving it as it was.
    EXPECT_TRUE(lamp.is_on);
    first_line("TURN", "LAMP", "UP");
    EXPECT_FALSE(lamp.is_on);
}

TEST_F(Dispatch, DarknessAndTheMagicWord) {
    Game& g = game.game;
    g.parse.typed_verb = "  plugh ";
    EXPECT_EQ(first_line("MAGIC_WORD"), "\"PLUGH\" is a great word, but it doesn't seems to have any effect here.");
    // The typed word is trimmed and put in capitals in the parse state itself, not just in the
    // printed reply.
    EXPECT_EQ(g.parse.typed_verb, "PLUGH");
    g.world.current_room = 3;
    EXPECT_EQ(first_line("EXAMINE", "ROCK"), "It is pitch black.  You can examine nothing, not even your hands.");
    EXPECT_EQ(first_line("HELP"), "Sorry, you're on your own here.");
    // With a noun number as its light the room needs that very noun. It is absent, so the cave
    // stays unlit, but the reply differs from the pitch-black one for light = 1.
    g.world.room(3).light = 202;  // the lamp, which is in the workshop
    EXPECT_EQ(first_line("EXAMINE", "ROCK"), "For some reason, you can't see or examine anything here.");
}

TEST_F(Dispatch, YellAndLook) {
    Game& g = game.game;
    game.terminal.take_text();
    // Called directly because the reply opens with a newline, for which first_line would return an
    // empty string.
    dispatch_verb(g, "YELL", "", "", "");
    EXPECT_EQ(game.terminal.take_text(),
              "\nYYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!\n\n"
              "Your voice echoes loudly through the area, and the volume of \n"
              "your shriek causes the very ground to vibrate. You feel much \n"
              "better having let out some steam, but nothing else has changed.\n\n");
    // Set by hand so that the check below shows LOOK clearing it, not a flag that was false all
    // along.
    g.world.room(2).seen_flag = true;
    EXPECT_EQ(first_line("LOOK"), "");
    EXPECT_FALSE(g.world.room(2).seen_flag);
}

}  // namespace
}  // namespace talvo::testing
