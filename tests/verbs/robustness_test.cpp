// Every handler with every kind of word on games/oddities.toml, whose data
// no verb may trust: no handler may read outside a table (the record
// accessors throw for a number outside them; the sanitizers catch the rest),
// and none may hang.
#include <array>
#include <cstring>

#include "console/console.h"
#include "verb_game.h"

namespace talvo::testing {
namespace {

using Words = void (*)(Game&, const WordStr&, const WordStr&, const WordStr&);

constexpr std::array<Words, 19> AllHandlers{
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { get_noun(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { wear_noun(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { drop_noun(g, n); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { put_noun(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { open_noun(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { close_noun(g, n); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { lock_noun(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { unlock_noun(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { attack(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { fire(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr& p, const WordStr& o) { throw_thing(g, n, p, o); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr& o) { tell(g, n, o); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr& o) { ask(g, n, o); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { eat(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { drink(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { read_thing(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { examine(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { light(g, n); },
    [](Game& g, const WordStr& n, const WordStr&, const WordStr&) { extinguish(g, n); },
};

TEST(VerbRobustness, NoHandlerReadsOutsideATable) {
    const std::array<const char*, 11> words{"BOTTLE", "JAR", "RING", "IMP", "GUN", "SHADE", "NONE", "ALL",
                                             "DOOR", "7", ""};
    const std::array<const char*, 4> preps{"WITH", "AT", "IN", "ON"};
    // Numbers a parse could leave behind that name no thing of this game.
    const std::array<int16_t, 6> numbers{0, 150, 206, 299, 302, 1000};
    VerbGame v("oddities.toml");
    Game& g = v.game();
    for (std::size_t h = 0; h < AllHandlers.size(); ++h) {
        for (const char* noun : words) {
            for (const char* object : words) {
                for (const char* prep : preps) {
                    g.parse.noun_word = noun;
                    g.parse.noun_number = numbers[(h + std::strlen(noun)) % numbers.size()];
                    g.parse.typed_verb = "frob";
                    set_line_count(g, 0);
                    EXPECT_NO_THROW(AllHandlers[h](g, noun, prep, object)) << h << " " << noun << " " << prep << " " << object;
                }
            }
        }
        g.world.player_dead = false;
    }
    get_all(g);
    wear_all(g);
    drop_all(g);
    remove_all(g);
    show_inventory(g);
    EXPECT_FALSE(v.take_text().empty());
}

// A gender outside the tables speaks as "it"; a weapon that names no noun
// kills nothing.
TEST(VerbRobustness, OddCreatureData) {
    VerbGame v("oddities.toml");
    EXPECT_EQ(v.run("ATTACK SHADE", Attack),
              "[With your bare hands]\n"
              "You grab the shade with your hands and attempt to\n"
              "strangle it. It writhes in your fingers, and slips\n"
              "free, scratching you in the process. It crawls away\n"
              "from you, gasping for breath.\n"
              " The shade seems puzzled and confused by your\n"
              "actions, and seems upset, but not hostile.\n");
    v.run("FIRE GUN AT SHADE", Fire);
    EXPECT_EQ(v.creature("SHADE").location, v.room("Den"));
    EXPECT_EQ(v.run("TELL SHADE", Tell), "The shade just listens to you, but remains strangely silent.\n");
}

// The ALL forms call the single-noun handler with each noun's name; a noun
// named ALL is then one noun, not the ALL form over again.
TEST(VerbRobustness, ANounNamedAll) {
    VerbGame v("all_noun.toml");
    EXPECT_EQ(v.run("OPEN ALL", Open), "The mixed all is now open.\n");
    EXPECT_EQ(v.run("CLOSE ALL", Close), "The mixed all is now closed.\n");
    EXPECT_EQ(v.run("LOCK ALL WITH PIN", Lock), "You have now locked the mixed all securely with the pin.\n");
    EXPECT_EQ(v.run("UNLOCK ALL WITH PIN", Unlock), "You have now unlocked the mixed all, using the pin.\n");
    EXPECT_EQ(v.run("EAT ALL", Eat), "The all slides down your throat, and your stomach quickly is full.\n");
    EXPECT_EQ(v.run("DRINK ALL", Drink), "The all slides down your throat, and your stomach quickly is full.\n");
}

}  // namespace
}  // namespace talvo::testing
