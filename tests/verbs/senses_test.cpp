// TELL, ASK, EAT, DRINK, READ, EXAMINE, LIGHT and EXTINGUISH on
// games/senses.toml.
#include "verb_game.h"

namespace talvo::testing {
namespace {

// Checks the talking, eating, reading and lighting verbs, first by their texts and then by the
// world they leave. The lines of one case run on the same game, so a later line can depend on an
// earlier one, as when EAT ALL finds less after EAT APPLE. The SensesWorld tests start from their
// own VerbGame and look at locations, item counts, the is_on flag and player_dead, which the texts
// alone would not prove.
constexpr const char* Fixture = "senses.toml";
// Given when ALL stands for the person, as in TELL ALL ABOUT BOOK, and also when it stands for the
// subject, as in ASK WIZARD ABOUT ALL.
constexpr const char* OnePerson = "You can only talk with one person at a time about one subject at a time!\n";

// Shared by the tables below; the prefix of each table becomes part of the test names and tells
// which group of verbs failed.
class Senses : public ::testing::TestWithParam<Case> {};

TEST_P(Senses, Transcript) { play_case(Fixture, GetParam()); }

// The answer depends on who is spoken to: the wizard and the cook converse, the dog stays silent,
// and the lamp is no creature at all. TELL works without a subject, but ASK demands one. That
// demand comes after the check on the listener, since ASK LAMP gets the remark about lamps and not
// the one about ABOUT.
INSTANTIATE_TEST_SUITE_P(
    Talking, Senses,
    ::testing::Values(
        Case{"TellByGender", "Kitchen",
             {{"TELL WIZARD", Tell,
               "You spend a few minutes in pleasant conversation with the wizard.\n"
               "However, you don't learn anything that you didn't already know.\n"},
              {"TELL WIZARD ABOUT BOOK", Tell,
               "You spend a few minutes in pleasant conversation with the wizard\n"
               "chatting about the book.\n"
               "However, you don't learn anything that you didn't already know.\n"},
              {"TALK TO DOG", Tell, "The dog just listens to you, but remains strangely silent.\n"},
              {"TELL LAMP", Tell, "Talking with the lamp is kind of silly, since the \nlamp can't talk back!\n"},
              {"TELL ALL ABOUT BOOK", Tell, OnePerson}}},
        Case{"AskByGender", "Kitchen",
             {{"ASK WIZARD", Ask, "You must ask the wizard ABOUT something!\n"},
              {"ASK WIZARD ABOUT APPLE", Ask,
               "The wizard tells you all about the apple, but the wizard\n"
               "isn't exactly a fountain of knowledge and you don't learn\n"
               "anything that you didn't already know.\n"},
              {"ASK DOG ABOUT BOOK", Ask, "The dog just listens to you, but remains strangely silent.\n"},
              {"ASK LAMP", Ask, "Asking the lamp questions is kind of silly, since the \nlamp can't answer back!\n"},
              {"ASK WIZARD ABOUT ALL", Ask, OnePerson}}},
        Case{"AMan", "Pantry",
             {{"TELL COOK ABOUT WINE", Tell,
               "You spend a few minutes in pleasant conversation with the cook\n"
               "chatting about the wine.\n"
               "However, you don't learn anything that you didn't already know.\n"},
              {"ASK COOK", Ask, "You must ask the cook ABOUT something!\n"}}}),
    case_name);

// EatOneThenAll and EatAll start from the same kitchen. In the first the apple is already gone, so
// EAT ALL finds the bread alone and a second EAT ALL finds nothing; in the second both are eaten
// by one command. The fountain can be drunk twice because drinking does not use it up. EAT ALL
// passes it over and DRINK ALL passes over the apple, so food and drink are told apart.
INSTANTIATE_TEST_SUITE_P(
    Eating, Senses,
    ::testing::Values(
        Case{"EatOneThenAll", "Kitchen",
             {{"EAT ROCK", Eat, "Eat the rock?  You must be kidding!\n"},
              {"EAT DOG", Eat, "Eat the dog?  You must be kidding!\n"},
              {"EAT WINE", Eat, "The wine is not here to eat!\n"},
              {"EAT APPLE", Eat, "The apple slides down your throat, and your stomach quickly is full.\n"},
              {"EAT ALL", Eat, "The bread slides down your throat, and your stomach quickly is full.\n"},
              {"EAT ALL", Eat, "There's nothing here to eat!\n"}}},
        Case{"EatAll", "Kitchen",
             {{"EAT ALL", Eat,
               "The apple slides down your throat, and your stomach quickly is full.\n"
               "The bread slides down your throat, and your stomach quickly is full.\n"}}},
        Case{"Poison", "Jail",
             {{"EAT MUSHROOM", Eat,
               "The mushroom slides down your throat, and your stomach quickly is full.\n"
               "After only a moment, you begin to sense a bitter taste,\n"
               "and your vision blurs. In only seconds, you slip to your\n"
               "knees and your throat closes. You gasp unsuccessfully\n"
               "for air.\n"}}},
        Case{"Drink", "Kitchen",
             {{"DRINK WINE", Drink, "The wine is not here to drink.\n"},
              {"DRINK APPLE", Drink, "You must be joking about drinking the apple!\n"},
              {"DRINK FOUNTAIN", Drink, "The fountain slides down your throat, and your stomach quickly is full.\n"},
              {"DRINK ALL", Drink, "The fountain slides down your throat, and your stomach quickly is full.\n"}}},
        Case{"NothingToDrink", "Jail", {{"DRINK ALL", Drink, "There's nothing here to drink!\n"}}}),
    case_name);

// READ prints a noun's own text if it has one, as the book does, and otherwise falls back on the
// description, with "it" or "them" to suit the noun. EXAMINE also lists what lies in the chest.
// EXAMINE DOOR has three answers: a general one in the Kitchen, the locked door in the Jail, and
// in the Pantry the description of a noun that is itself a door.
INSTANTIATE_TEST_SUITE_P(
    Reading, Senses,
    ::testing::Values(
        Case{"Read", "Kitchen",
             {{"READ BOOK", Read, "Chapter one: the kitchen.\n"},
              {"READ STATUE", Read,
               "It is somewhat difficult to read the statue...let me try to describe it.\n"
               "The statue shows a cook.\n"},
              {"READ CANDLES", Read,
               "It is somewhat difficult to read the candles...let me try to describe them.\nSome wax candles.\n"},
              {"READ DOG", Read, "It is somewhat difficult to read the dog...let me try to describe it.\nA brown dog.\n"},
              {"READ WINE", Read, "The wine is not here -- which makes it difficult to read!\n"},
              {"READ ALL", Read, "Not everything at once - one at a time!\n"}}},
        Case{"Examine", "Kitchen",
             {{"EXAMINE STATUE", Examine, "The statue shows a cook.\n"},
              {"LOOK AT CHEST", Examine, "A chest painted with flowers.\n    A silver spoon. (in the chest) \n"},
              {"EXAMINE WIZARD", Examine, "The wizard wears a pointed hat.\n"},
              {"EXAMINE COOK", Examine, "The cook isn't here.\n"},
              {"EXAMINE WINE", Examine, "I see no wine here.\n"},
              {"EXAMINE ALL", Examine, "Not everything at once! Pick one thing at a time!\n"},
              {"EXAMINE DOOR", Examine, "The doors here all look pretty much like doors.\n"}}},
        Case{"ExamineTheLockedDoor", "Jail",
             {{"EXAMINE DOOR", Examine, "It looks like a solid, locked door.\n"}}},
        Case{"ExamineADoorNoun", "Pantry", {{"EXAMINE DOOR", Examine, "A green door with a brass knob.\n"}}}),
    case_name);

// TURN hands a light source to these handlers with the verb TURN.
INSTANTIATE_TEST_SUITE_P(
    Light, Senses,
    ::testing::Values(
        Case{"LightAndExtinguish", "Kitchen",
             {{"LIGHT LAMP", Light, "The lamp is now lit!\n"},
              {"LIGHT LAMP", Light, "The lamp is already lit!\n"},
              {"EXTINGUISH LAMP", Extinguish, "The lamp is now extinguished!\n"},
              {"EXT LAMP", Extinguish, "The lamp is not even lit!\n"},
              {"LIGHT CANDLES", Light, "The candles are already lit!\n"},
              {"PUT OUT CANDLES", Extinguish, "The candles are now extinguished!\n"}}},
        Case{"TurnOnAndOff", "Kitchen",
             {{"TURN LAMP ON", Light, "The lamp is now on!\n"},
              {"TURN LAMP ON", Light, "The lamp is already on!\n"},
              {"TURN LAMP OFF", Extinguish, "The lamp is now off!\n"},
              {"TURN LAMP OFF", Extinguish, "The lamp is not even on!\n"}}},
        Case{"NotALightSource", "Kitchen",
             {{"LIGHT ROCK", Light, "Sorry, I don't know how to do that with the rock\n"},
              {"EXTINGUISH WIZARD", Extinguish, "Sorry, I don't know how to do that with the wizard\n"}}}),
    case_name);

// Food that can be used up goes to Nowhere, while a fixed thing can be consumed and still stay
// where it is.
TEST(SensesWorld, EatenThingsLeavePlayUnlessFixed) {
    VerbGame v(Fixture);
    World& w = v.game().world;
    const int kitchen = v.room("Kitchen");
    const int16_t in_kitchen = w.count_at(kitchen);
    v.run("EAT ALL", Eat);
    EXPECT_EQ(v.noun("APPLE").location, Nowhere);
    EXPECT_EQ(v.noun("BREAD").location, Nowhere);
    // Two things were eaten but the kitchen loses one, because the other did not count as lying in
    // the room.
    EXPECT_EQ(w.count_at(kitchen), in_kitchen - 1);
    EXPECT_EQ(w.count_at(Carried), 1);
    v.run("DRINK FOUNTAIN", Drink);
    // The fountain is fixed, so drinking from it leaves its location alone.
    EXPECT_EQ(v.noun("FOUNTAIN").location, kitchen);
    EXPECT_FALSE(w.player_dead);
}

// The cake comes first to show that eating a fixed thing neither removes it nor harms the player;
// the mushroom then does both.
TEST(SensesWorld, PoisonKillsTheEaterAndAFixedThingStays) {
    VerbGame v(Fixture);
    // The cake and the mushroom are in the Jail, so the player has to be there before the handler
    // will find them.
    v.enter("Jail");
    v.run("EAT CAKE", Eat);
    EXPECT_EQ(v.noun("CAKE").location, v.room("Jail"));
    EXPECT_FALSE(v.game().world.player_dead);
    v.run("EAT MUSHROOM", Eat);
    EXPECT_EQ(v.noun("MUSHROOM").location, Nowhere);
    // The one item still counted is the cake, as the mushroom has left play.
    EXPECT_EQ(v.game().world.count_at(v.room("Jail")), 1);
    // The handler sets this flag, and the game itself ends later, at the end of the turn.
    EXPECT_TRUE(v.game().world.player_dead);
}

// Follows the is_on flag through both handlers. The lamp is lit with LIGHT and put out with TURN,
// which shows that the two wordings work on the same state.
TEST(SensesWorld, LightSwitchesTheSource) {
    VerbGame v(Fixture);
    v.run("LIGHT LAMP", Light);
    EXPECT_TRUE(v.noun("LAMP").is_on);
    v.run("TURN LAMP OFF", Extinguish);
    EXPECT_FALSE(v.noun("LAMP").is_on);
    // A thing that is no light source is refused, and the refusal must leave its flag off.
    v.run("LIGHT ROCK", Light);
    EXPECT_FALSE(v.noun("ROCK").is_on);
}

}  // namespace
}  // namespace talvo::testing
