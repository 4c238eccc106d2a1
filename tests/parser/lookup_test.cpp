// Object lookup and scope: which thing a word means, where it is, whether
// it is in reach, what is carried, and the presence check.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "parser/parser.h"
#include "parser_game.h"

namespace talvo {
namespace {

using parser_test::ParserGame;

constexpr int Hall = 2, Cellar = 3;
constexpr int Lamp = 200, RedLamp = 201, Ball = 202, Box = 204, Coin = 205, Coat = 206, Chest = 207, Gem = 208,
              Keys = 209, Bag = 210, Stone = 211, Hat = 212, Bob = 300, Troll = 301;

class Lookup : public ::testing::Test {
protected:
    Game& g() { return pg.game(); }
    Noun& noun(int n) { return g().world.noun(n); }
    // Where the two lamps are, then what LAMP means.
    int lamp_with(int brass_at, int red_at, std::string_view adjective = "") {
        noun(Lamp).location = static_cast<int16_t>(brass_at);
        noun(RedLamp).location = static_cast<int16_t>(red_at);
        g().parse.lookup_adjective = adjective;
        return find_object(g(), "LAMP");
    }
    ParserGame pg;
};

TEST_F(Lookup, NamesAndSynonyms) {
    EXPECT_EQ(find_object(g(), "BALL"), Ball);
    EXPECT_EQ(find_object(g(), " ball "), Ball);  // trimmed and upper-cased
    // A thing with synonyms answers only to them.
    EXPECT_EQ(find_object(g(), "COAT"), 0);
    EXPECT_EQ(find_object(g(), "JACKET"), Coat);
    EXPECT_EQ(find_object(g(), "ANORAK"), Coat);
    EXPECT_FALSE(is_noun_word(g(), "COAT"));
    EXPECT_TRUE(is_noun_word(g(), "JACKET"));
    EXPECT_EQ(find_object(g(), "ROBERT"), Bob);
    EXPECT_EQ(find_object(g(), "FROB"), 0);
    EXPECT_EQ(find_object(g(), ""), 0);
    EXPECT_EQ(find_object(g(), "42"), 0);
    EXPECT_EQ(find_creature(g(), "BOB"), Bob);
    EXPECT_EQ(find_creature(g(), "TROLL"), Troll);
    EXPECT_EQ(find_creature(g(), "BALL"), 0);
    EXPECT_TRUE(is_creature_word(g(), "ROBERT"));
    EXPECT_FALSE(is_creature_word(g(), "BALL"));
    for (const char* w : {"ALL", "EXITS", "DOORS", "GAME", "IT", "HER", "VERB", "NOUN", "ANY", "DOOR", "7", "123"}) {
        EXPECT_TRUE(is_noun_word(g(), w)) << w;
    }
    EXPECT_FALSE(is_noun_word(g(), "4X"));
}

TEST_F(Lookup, NamesakesInAndOutOfReach) {
    struct Case {
        const char* what;
        int brass_at, red_at;
        const char* adjective;
        int result;
        bool ambiguous;
    };
    const Case cases[] = {
        {"carried beats elsewhere", Cellar, Carried, "", RedLamp, false},
        {"worn beats elsewhere", Worn, Cellar, "", Lamp, false},
        {"here beats elsewhere", Cellar, Hall, "", RedLamp, false},
        {"both elsewhere: the lower", Cellar, Cellar, "", Lamp, false},
        {"both here: the higher, and ask", Hall, Carried, "", RedLamp, true},
        {"the adjective wins over presence", Hall, Cellar, "RED", RedLamp, false},
        {"the adjective picks one of two here", Hall, Hall, "BRASS", Lamp, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lamp_with(c.brass_at, c.red_at, c.adjective), c.result) << c.what;
        EXPECT_EQ(g().parse.ambiguous, c.ambiguous) << c.what;
    }
    lamp_with(Hall, Hall);
    ASSERT_EQ(g().parse.candidate_count, 2);
    EXPECT_EQ(g().parse.candidates[0].number, Lamp);
    EXPECT_EQ(g().parse.candidates[0].adjective, "BRASS");
    EXPECT_EQ(g().parse.candidates[0].name, "LAMP");
    EXPECT_EQ(g().parse.candidates[1].number, RedLamp);
}

TEST_F(Lookup, ContainersOpenAndClosed) {
    // The coin is in the open box in the hall; the gem in the closed chest.
    EXPECT_EQ(effective_location(g(), Coin), Hall);
    EXPECT_TRUE(is_present(g(), Coin));
    EXPECT_EQ(effective_location(g(), Gem), Chest);
    EXPECT_FALSE(is_present(g(), Gem));
    noun(Chest).is_open = true;
    EXPECT_TRUE(is_present(g(), Gem));
    // A closed box inside the open chest holds the coin.
    noun(Box).location = Chest;
    noun(Box).is_open = false;
    EXPECT_EQ(effective_location(g(), Coin), Box);
    noun(Box).is_open = true;
    EXPECT_EQ(effective_location(g(), Coin), Hall);
    // The box carried and open: the coin is in reach.
    noun(Box).location = Carried;
    EXPECT_EQ(effective_location(g(), Coin), Carried);
    EXPECT_TRUE(is_present(g(), Coin));
    // With a creature a thing stays with it, out of reach.
    noun(Coin).location = Bob;
    EXPECT_EQ(effective_location(g(), Coin), Bob);
    EXPECT_FALSE(is_present(g(), Coin));
    EXPECT_EQ(outer_location(g(), Coin), Hall);
    // Things elsewhere or nowhere.
    EXPECT_FALSE(is_present(g(), Keys));
    noun(Keys).location = Nowhere;
    EXPECT_FALSE(is_present(g(), Keys));
    EXPECT_TRUE(is_present(g(), Hat));
    EXPECT_TRUE(is_present(g(), Bob));
    EXPECT_FALSE(is_present(g(), Troll));
    EXPECT_EQ(effective_location(g(), 0), 0);
}

TEST_F(Lookup, CarriedClosedBagCountsTowardTheLoad) {
    // The stone is in the closed bag that is carried: out of reach, but
    // carried. The worn hat does not count; the coat and bag do.
    EXPECT_FALSE(is_present(g(), Stone));
    EXPECT_EQ(effective_location(g(), Stone), Bag);
    EXPECT_EQ(outer_location(g(), Stone), Carried);
    EXPECT_EQ(outer_location(g(), Hat), Worn);
    EXPECT_EQ(outer_location(g(), Coin), Hall);
    EXPECT_EQ(carried_weight(g()), 4 + 1 + 7);
    EXPECT_EQ(carried_size(g()), 6 + 2 + 3);
    // A closed box inside the worn hat: not carried either.
    noun(Bag).location = Hat;
    EXPECT_EQ(outer_location(g(), Stone), Worn);
    EXPECT_EQ(carried_weight(g()), 4);
}

TEST_F(Lookup, ContainmentLoopsEnd) {
    // The box and the chest inside each other, both open, and the bag
    // inside itself: every climb stops.
    noun(Box).location = Chest;
    noun(Chest).location = Box;
    noun(Chest).is_open = true;
    noun(Bag).location = Bag;
    noun(Bag).is_open = true;
    for (int thing : {Coin, Box, Chest, Gem, Bag, Stone}) {
        EXPECT_FALSE(is_present(g(), thing)) << thing;
        EXPECT_EQ(outer_location(g(), thing), Nowhere) << thing;
    }
    EXPECT_EQ(carried_weight(g()), 4);
    EXPECT_EQ(carried_size(g()), 6);
}

// The load is the sum over the nouns whose outermost place is carried, for
// any web of locations: chains through open and closed containers and
// creatures, loops, odd codes.
TEST_F(Lookup, LoadIsTheSumOverTheCarriedNouns) {
    static constexpr std::array<int16_t, 11> places{Hall, Carried, Worn, Nowhere, Box, Bag, Chest, Stone, Bob, 250, -2};
    std::mt19937 rng(16);
    World& w = g().world;
    for (int round = 0; round < 500; ++round) {
        for (int t = FirstNoun; t <= w.max_noun; ++t) {
            noun(t).location = places[rng() % places.size()];
            noun(t).is_open = rng() % 2 == 0;
        }
        w.creature(Bob).location = places[rng() % 4];
        int weight = 0, size = 0;
        for (int t = FirstNoun; t <= w.max_noun; ++t) {
            if (outer_location(g(), t) != Carried) continue;
            weight += noun(t).weight;
            size += noun(t).size;
        }
        ASSERT_EQ(carried_weight(g()), weight) << "round " << round;
        ASSERT_EQ(carried_size(g()), size) << "round " << round;
    }
}

TEST_F(Lookup, OddLocationCodesAreNowhere) {
    for (int16_t code : {int16_t{-5}, int16_t{150}, int16_t{250}, int16_t{399}, int16_t{5000}}) {
        noun(Coin).location = code;
        EXPECT_FALSE(is_present(g(), Coin)) << code;
        EXPECT_NE(outer_location(g(), Coin), Carried) << code;
    }
}

TEST_F(Lookup, AdjectiveForMessages) {
    EXPECT_EQ(adjective_of(g(), Lamp), "brass");
    EXPECT_EQ(adjective_of(g(), Bob), "old");
    EXPECT_EQ(adjective_of(g(), Keys), "");
    noun(Keys).adjective = " ";
    EXPECT_EQ(adjective_of(g(), Keys), "");
    EXPECT_EQ(adjective_of(g(), Hall), "");
    EXPECT_EQ(adjective_of(g(), 0), "");
}

TEST_F(Lookup, PresenceCheck) {
    struct Case {
        const char* noun;
        const char* object;
        bool passes;
        const char* said;
    };
    const Case cases[] = {
        {"BALL", "BOX", true, ""},
        {"", "", true, ""},
        {"FROB", "42", true, ""},           // naming nothing is for the verb to judge
        {"JACKET", "BOB", true, ""},
        {"TROLL", "", false, "What troll?  There is no troll here.\n"},
        {"KEYS", "", false, "What keys?  There are no keys here.\n"},
        {"BALL", "GEM", false, "What gem?  There is no gem here.\n"},
        {"GEM", "KEYS", false, "What gem?  There is no gem here.\n"},  // one message
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_presence(g(), c.noun, c.object), c.passes) << c.noun << " " << c.object;
        EXPECT_EQ(pg.said(), c.said) << c.noun << " " << c.object;
    }
}

TEST_F(Lookup, TwoLampsElsewhereFailThePresenceCheck) {
    noun(Lamp).location = Cellar;
    pg.type_line("GET LAMP");
    EXPECT_EQ(g().parse.noun_number, Lamp);
    EXPECT_FALSE(check_presence(g(), g().parse.noun_word, g().parse.object_word));
    EXPECT_EQ(pg.said(), "What lamp?  There is no lamp here.\n");
    // The red lamp named, and elsewhere, while the brass one is here.
    noun(Lamp).location = Hall;
    pg.type_line("GET RED LAMP");
    EXPECT_EQ(g().parse.noun_number, RedLamp);
    EXPECT_FALSE(check_presence(g(), g().parse.noun_word, g().parse.object_word));
    EXPECT_EQ(pg.said(), "What lamp?  There is no lamp here.\n");
}

TEST_F(Lookup, PresenceCheckUsesTheThingTheParserFound) {
    // JACKET became the coat's own name, COAT, which alone names nothing;
    // the check still means the coat, which is elsewhere.
    noun(Coat).location = Cellar;
    pg.type_line("GET JACKET");
    EXPECT_EQ(g().parse.noun_word, "COAT");
    EXPECT_FALSE(check_presence(g(), g().parse.noun_word, g().parse.object_word));
    EXPECT_EQ(pg.said(), "What coat?  There is no coat here.\n");
}

}  // namespace
}  // namespace talvo
