// ATTACK, FIRE and THROW on games/fighting.toml: every row of the shooting
// and throwing tables, and the refusals.
#include "verb_game.h"

namespace talvo::testing {
namespace {

// Checks the shooting, throwing and bare-handed verbs from two sides. The tables of cases go
// through play_case and compare what the player reads, each case with a starting room and a list
// of typed line, verb and expected text. The FightingWorld tests run the same kind of lines on a
// VerbGame and then read the world: locations, shots, attack counts and item counts. The outcome
// of a hit depends on whether the creature is hostile and whether the thing used is its weapon,
// and the tables are laid out along those two questions.
constexpr const char* Fixture = "fighting.toml";
// Expected both from THROW ROCK AT TROLL and from ATTACK TROLL WITH ROCK, so the two ways to throw
// cannot drift apart in their wording.
constexpr const char* RockBouncesOffTroll =
    "The rock soars through the air toward the troll.\n"
    "It's a direct hit!\n"
    "Unfortunately, the rock merely bounces off the troll's head,\n"
    "and appears to make him quite angry.\n";
// Shared by FIRE and by ATTACK with a gun. The pistol is not the troll's weapon, so the text tells
// of a wound and not of a death.
constexpr const char* PistolWoundsTroll =
    "You aim the pistol at the troll and pull the trigger.\n"
    "It's a direct hit!\n"
    "The troll screams angrily, and falls to the floor\n"
    "for a moment. Then he leaps up and eyes you quite\n"
    "angrily. Though wounded, he seems no less dangerous\n"
    "or hostile.\n";
// The space before the line break after "attack." and the empty last line belong to the expected
// text, so an editor that trims trailing blanks must leave them alone.
constexpr const char* BareHandsOnTroll =
    "[With your bare hands]\n"
    "You grab the troll with your hands and attempt to\n"
    "strangle him. He slips easily from your grasp and\n"
    "scowls at you, preparing to respond with an attack. \n"
    "You leap out of way just in time.\n"
    "\n";

// The body is empty because the parameter carries everything a case needs. Four instantiations
// share this suite, and their prefixes keep repeated case names apart: Refusals appears under
// Shooting, BareHands does without it, and both throwing tables have one of their own.
class Fighting : public ::testing::TestWithParam<Case> {};

TEST_P(Fighting, Transcript) { play_case(Fixture, GetParam()); }

// The first four cases cross hostile or not with its weapon or another gun. The pistol kills the
// vampire but wounds the troll and the dog, while the rifle kills the nun; a hostile creature goes
// in green smoke, a friendly one in white. The same line, FIRE RIFLE AT GHOST, is refused for the
// ghost in the Arena, where the rifle can be reached, and for the rifle in Elsewhere, where it
// cannot.
INSTANTIATE_TEST_SUITE_P(
    Shooting, Fighting,
    ::testing::Values(
        Case{"HostileWithItsWeapon", "Arena",
             {{"FIRE PISTOL AT VAMPIRE", Fire,
               "You aim the pistol at the vampire and pull the trigger.\n"
               "It's a direct hit!\n"
               "The vampire screams angrily, and writhes in agony and \n"
               "fades away in a cloud of green smoke.\n"}}},
        Case{"HostileWithAnotherGun", "Arena", {{"SHOOT TROLL WITH PISTOL", Fire, PistolWoundsTroll}}},
        // The rifle lies in the arena: it is picked up first.
        Case{"NotHostileWithItsWeapon", "Arena",
             {{"FIRE RIFLE AT NUN", Fire,
               "You reach down to get the rifle.  You fumble and almost drop it.\n"
               "You aim the rifle at the nun and pull the trigger.\n"
               "It's a direct hit!\n"
               "The nun screams and gives you a puzzled look\n"
               "as if she couldn't understand why you would want\n"
               "to hurt her. She writhes in agony and fades away in a cloud \n"
               "of white smoke, but never seems even a bit angry; only confused, upset,\n"
               "and perhaps betrayed.\n"}}},
        Case{"NotHostileWithAnotherGun", "Arena",
             {{"FIRE PISTOL AT DOG", Fire,
               "You aim the pistol at the dog and pull the trigger.\n"
               "It's a direct hit!\n"
               "The dog is knocked back by the force of the shot, and screeches\n"
               "as it falls to the floor. After a moment,\n"
               "it rises, wounded and confused by your unexpected actions.\n"
               "It retreats a few inches, watching you more carefully than \n"
               "before, but still doesn't seem hostile.\n"}}},
        // DRAGON names a creature elsewhere, but here the stone dragon noun.
        Case{"Refusals", "Arena",
             {{"FIRE ALL AT TROLL", Fire, "Not everything at once - one at a time!\n"},
              {"FIRE PISTOL AT ROCK", Fire,
               "It would really make more sense to specify some living\n"
               "creature. Hostility really requires a target of some sort.\n"},
              {"FIRE TROLL", Fire, "You need to specify what you want to use to shoot at the troll!\n"},
              {"FIRE TROLL WITH DOG", Fire, "Using the dog to kill the troll doesn't make much sense!\n"},
              {"FIRE ROCK AT TROLL", Fire, "You can't seem to get the rock to shoot!\n"},
              {"FIRE BLUNDERBUSS AT TROLL", Fire, "The blunderbuss seems to be empty!\n"},
              {"FIRE SHIELD AT TROLL", Fire, "Sorry, but there is no shield here.\n"},
              {"FIRE RIFLE AT GHOST", Fire, "There is no ghost here.\n"},
              {"FIRE PISTOL AT DRAGON", Fire, "There is no dragon here.\n"}}},
        Case{"GunsOutOfReach", "Elsewhere",
             {{"FIRE RIFLE AT GHOST", Fire, "Sorry, but there is no rifle here.\n"}}}),
    case_name);

// ATTACK picks its method from the word after WITH. A gun gives the text of FIRE, a thing such as
// the rock gives the text of THROW, and no tool at all gives the bare hands. DOORS is no usable
// tool either, so that line ends in the same bare-handed text and not in a refusal. KILL and HIT
// are run as the same verb.
INSTANTIATE_TEST_SUITE_P(
    BareHands, Fighting,
    ::testing::Values(
        Case{"Hostile", "Arena", {{"ATTACK TROLL", Attack, BareHandsOnTroll}}},
        Case{"NotHostile", "Arena",
             {{"KILL DOG", Attack,
               "[With your bare hands]\n"
               "You grab the dog with your hands and attempt to\n"
               "strangle it. It writhes in your fingers, and slips\n"
               "free, scratching you in the process. It crawls away\n"
               "from you, gasping for breath.\n"
               " The dog seems puzzled and confused by your\n"
               "actions, and seems upset, but not hostile.\n"}}},
        Case{"NoLivingThing", "Arena",
             {{"HIT ROCK", Attack,
               "It would really make more sense to specify some living thing\n"
               "to hit. Hostility really requires a target of some sort.\n"},
              {"ATTACK ALL", Attack, "Not everything at once - one at a time!\n"},
              {"ATTACK DRAGON", Attack, "There is no dragon here.\n"}}},
        Case{"WithAGunShoots", "Arena", {{"ATTACK TROLL WITH PISTOL", Attack, PistolWoundsTroll}}},
        Case{"WithAThingThrows", "Arena", {{"ATTACK TROLL WITH ROCK", Attack, RockBouncesOffTroll}}},
        Case{"WithNothingIsBareHanded", "Arena", {{"ATTACK TROLL WITH DOORS", Attack, BareHandsOnTroll}}}),
    case_name);

// A thing's role as the creature's weapon outranks its being a liquid: water soaks the troll and
// puzzles the nun, but it kills the witch with the same text as the sword does the troll. The rock
// likewise bounces off the troll and kills the dog. In Refusals the typed verb and preposition
// return in the message ("cast to"), and THROW ROCK comes last because it succeeds, with no
// target, and takes the rock out of the player's hands.
INSTANTIATE_TEST_SUITE_P(
    ThrowingAtCreatures, Fighting,
    ::testing::Values(
        Case{"HostileWithItsWeapon", "Arena",
             {{"THROW SWORD AT TROLL", Throw,
               "The sword soars through the air toward the troll.\n"
               "It's a direct hit!\n"
               "The troll screams angrily and writhes in agony as\n"
               "he fades away in a cloud of green smoke.\n"}}},
        Case{"HostileWithAnotherThing", "Arena", {{"THROW ROCK AT TROLL", Throw, RockBouncesOffTroll}}},
        Case{"HostileWithALiquid", "Arena",
             {{"THROW WATER AT TROLL", Throw,
               "The water soars through the air toward the troll.\n"
               "It's a direct hit!\n"
               "The water splashes against the troll soaking him and\n"
               "clearly angering him. Although the water evaporates quickly,\n"
               "the troll doesn't seem to like you.\n"}}},
        Case{"HostileWithALiquidThatIsItsWeapon", "Arena",
             {{"THROW WATER AT WITCH", Throw,
               "The water soars through the air toward the witch.\n"
               "It's a direct hit!\n"
               "The witch screams angrily and writhes in agony as\n"
               "she fades away in a cloud of green smoke.\n"}}},
        Case{"NotHostileWithItsWeapon", "Arena",
             {{"THROW ROCK AT DOG", Throw,
               "The rock soars through the air toward the dog.\n"
               "It's a direct hit!\n"
               "The dog screeches and gives you a puzzled look, as if\n"
               "it couldn't understand why you would want to hurt it.\n"
               "It writhes in agony and fades away in a cloud of white smoke,\n"
               "but never seems even a bit angry; only confused, upset, and perhaps betrayed.\n"}}},
        Case{"NotHostileWithAnotherThing", "Arena",
             {{"THROW SHIELD AT NUN", Throw,
               "The shield soars through the air toward the nun.\n"
               "It's a direct hit!\n"
               "The nun screams and gives you a puzzled look,\n"
               "clearly confused by your actions. She retreats a\n"
               "few inches, watching you more carefully than before, but\n"
               "still doesn't seem hostile.\n"}}},
        Case{"NotHostileWithALiquid", "Arena",
             {{"THROW WATER AT NUN", Throw,
               "The water soars through the air and splashes onto the nun.\n"
               "The nun shakes off the water, which evaporates quickly.\n"
               "The nun seems quite puzzled by your actions, but still doesn't\n"
               "seem hostile.\n"}}},
        Case{"Refusals", "Arena",
             {{"THROW ALL AT TROLL", Throw, "Not everything at once - one at a time!\n"},
              {"THROW RIFLE AT TROLL", Throw, "You don't have the rifle.\n"},
              {"THROW ROCK AT GHOST", Throw, "Sorry, but there is no ghost here to throw at.\n"},
              {"CAST ROCK TO DRAGON", Throw, "Sorry, but there is no dragon here to cast to.\n"},
              {"THROW ROCK OVER BOX", Throw, " I don't understand what you mean.\n"},
              {"THROW ROCK", Throw, "You throw the smooth rock.\n"}}}),
    case_name);

// With a noun as the target, the result turns on whether it is an open container. The rock lands
// in the open box, the sword lands beside the closed crate, and water evaporates in either case
// with a different text. The sword is refused as a target because the player is carrying it, and a
// thrown thing must already be in hand: the rifle on the floor is not picked up for a throw.
INSTANTIATE_TEST_SUITE_P(
    ThrowingAtNouns, Fighting,
    ::testing::Values(
        Case{"IntoAnOpenBox", "Arena",
             {{"THROW ROCK AT BOX", Throw,
               "The rock soars through the air toward the box, and lands\nin it with a \"thunk.\"\n"}}},
        Case{"NextToAClosedCrate", "Arena",
             {{"THROW SWORD AT CRATE", Throw,
               "The sword soars through the air toward the crate, and lands\nwith a \"thud\" next to it.\n"}}},
        Case{"LiquidIntoAnOpenBox", "Arena",
             {{"THROW WATER AT BOX", Throw,
               "The water soars through the air toward the box, and sloshes\n"
               "into and around it. For a moment, everything is soaked with water,\n"
               "but the liquid quickly evaporates.\n"}}},
        Case{"LiquidAgainstAClosedCrate", "Arena",
             {{"THROW WATER AT CRATE", Throw,
               "The water soars through the air toward the crate, and splashes\n"
               "against it. For a moment, everything is soaked with water,\n"
               "but the liquid quickly evaporates.\n"}}},
        Case{"Refusals", "Arena",
             {{"THROW BOX AT BOX", Throw, "Sorry, but it is impossible to throw the box at itself!\n"},
              {"THROW RIFLE AT BOX", Throw, "You don't have the rifle.\n"},
              {"THROW ROCK AT SWORD", Throw, "There is no sword here.\n"},
              {"THROW DOORS AT EXITS", Throw, "You don't have the doors.\n"}}}),
    case_name);

// The world after each outcome: where the thing went, the creature's fate,
// and the item counts at both ends.
class FightingWorld : public ::testing::Test {
protected:
    // The members below are initialised in the order they are declared, and each needs an earlier
    // one: w refers into the game held by v, arena is looked up in v, and the two counts are read
    // from w. Moving v down would make the others use a game that is not yet built.
    VerbGame v{Fixture};
    World& w = v.game().world;
    const int arena = v.room("Arena");
    // A copy taken before any line is run, so the tests can state results as differences, such as
    // one more in the arena, without knowing how many things the fixture game puts there.
    const int16_t in_arena = w.count_at(arena);
    const int16_t carried = w.count_at(Carried);
};

// The sword is the troll's weapon, so one throw is enough.
TEST_F(FightingWorld, AKilledCreatureLeavesPlayAndTheThingLands) {
    v.run("THROW SWORD AT TROLL", Throw);
    EXPECT_EQ(v.creature("TROLL").location, Nowhere);
    EXPECT_EQ(v.noun("SWORD").location, arena);
    EXPECT_EQ(w.count_at(Carried), carried - 1);
    EXPECT_EQ(w.count_at(arena), in_arena);  // the sword came, the troll went
}

// Water, rock and bare hands each add one to the troll's attack_count, which goes 1, 2, 3. None of
// them is its weapon, so it is still in the arena at the end.
TEST_F(FightingWorld, ALiquidEvaporatesAndAHitAngers) {
    v.run("THROW WATER AT TROLL", Throw);
    EXPECT_EQ(v.noun("WATER").location, Nowhere);
    EXPECT_EQ(v.creature("TROLL").attack_count, 1);
    EXPECT_EQ(w.count_at(Carried), carried - 1);
    // The water went to Nowhere and not to the floor, so the player has one thing less while the
    // arena gains nothing.
    EXPECT_EQ(w.count_at(arena), in_arena);
    v.run("THROW ROCK AT TROLL", Throw);
    v.run("ATTACK TROLL", Attack);
    EXPECT_EQ(v.creature("TROLL").attack_count, 3);
    EXPECT_EQ(v.noun("ROCK").location, arena);
    EXPECT_EQ(v.creature("TROLL").location, arena);
}

// A noun in a container has the container's thing number as its location, and count_at takes that
// same number. The box therefore reports 1 once the rock is in it.
TEST_F(FightingWorld, ThrownIntoABoxAndNextToACrate) {
    v.run("THROW ROCK AT BOX", Throw);
    EXPECT_EQ(v.noun("ROCK").location, v.thing("BOX"));
    EXPECT_EQ(w.count_at(v.thing("BOX")), 1);
    v.run("THROW SWORD AT CRATE", Throw);
    EXPECT_EQ(v.noun("SWORD").location, arena);
    // Two things were thrown but the arena gains one: the rock is counted under the box, the sword
    // under the room.
    EXPECT_EQ(w.count_at(arena), in_arena + 1);
    EXPECT_EQ(w.count_at(Carried), carried - 2);
}

TEST_F(FightingWorld, FirePicksUpTheGunAndUsesAShot) {
    v.run("FIRE RIFLE AT GHOST", Fire);  // refused: the rifle stays down
    EXPECT_EQ(v.noun("RIFLE").location, arena);
    v.run("FIRE RIFLE AT TROLL", Fire);
    EXPECT_EQ(v.noun("RIFLE").location, Carried);
    // Picking the gun up and shooting happen in the same command, so the noun has changed its
    // place and its shots together.
    EXPECT_EQ(v.noun("RIFLE").shots, 1);
    EXPECT_EQ(w.count_at(Carried), carried + 1);
    EXPECT_EQ(w.count_at(arena), in_arena - 1);
    EXPECT_EQ(v.creature("TROLL").attack_count, 1);
    v.run("FIRE PISTOL AT VAMPIRE", Fire);
    EXPECT_EQ(v.creature("VAMPIRE").location, Nowhere);
    EXPECT_EQ(v.noun("PISTOL").shots, 2);
    // The arena is two short of the start: the rifle was picked up, and then the vampire was
    // killed. Creatures are included in a room's count.
    EXPECT_EQ(w.count_at(arena), in_arena - 2);
}

// A refused command must not use a shot, move a thing or anger a creature, so the checks come
// after the whole series and compare with the starting state.
TEST_F(FightingWorld, RefusalsChangeNothing) {
    // Three different reasons to refuse: an empty gun, a thing that cannot shoot, and a target
    // that is not there.
    for (const char* line : {"FIRE BLUNDERBUSS AT TROLL", "FIRE ROCK AT TROLL", "FIRE PISTOL AT GHOST"}) {
        v.run(line, Fire);
    }
    v.run("THROW RIFLE AT TROLL", Throw);
    v.run("THROW BOX AT BOX", Throw);
    EXPECT_EQ(v.noun("BLUNDERBUSS").shots, 0);
    // The pistol is loaded and was aimed at an absent ghost. Its 3 shots show that the target is
    // settled before a shot is taken off.
    EXPECT_EQ(v.noun("PISTOL").shots, 3);
    EXPECT_EQ(v.creature("TROLL").attack_count, 0);
    EXPECT_EQ(w.count_at(arena), in_arena);
    EXPECT_EQ(w.count_at(Carried), carried);
}

}  // namespace
}  // namespace talvo::testing
