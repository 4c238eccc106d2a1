// The world's word index answers every look-up as the scans of the records
// do: for names, synonyms, verbs and verb synonyms, words the game does not
// know, words with blanks, with the things moved about and after a restore.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "parser/parser.h"
#include "parser_game.h"
#include "world/indexes.h"
#include "world/saved_game.h"
#include "world/tables.h"

namespace talvo {
namespace {

using parser_test::ParserGame;

constexpr std::array<std::string_view, 26> Words{
    "LAMP", "BALL", "COAT", "JACKET", "ANORAK", "BOB",    "ROBERT",   "TROLL",  "GRAB",  "DISCARD", "XYZZY", "PLUGH",
    "SNATCH", "GET", "DROP", "EXAMINE", "VERB", "none",   "NONE",     "",       "FROB",  "OLD",     "RED LAMP",
    "BOB ROBERT", " LAMP", "42"};
constexpr std::array<std::string_view, 5> Adjectives{"", "RED", "BRASS", "OLD", "UGLY"};

// Every noun and creature put somewhere: a room, carried, worn, inside
// another thing (loops too) or an odd code.
void move_things(World& w, std::mt19937& rng) {
    static constexpr std::array<int16_t, 12> places{2, 3, Carried, Worn, Nowhere, 204, 207, 210, 300, 301, 250, -3};
    for (int t = FirstNoun; t <= w.max_noun; ++t) {
        w.noun(t).location = places[rng() % places.size()];
        w.noun(t).is_open = rng() % 2 == 0;
    }
    for (int t = FirstCreature; t <= w.max_creature; ++t) w.creature(t).location = places[rng() % 2];
}

struct Answer {
    int16_t found;
    bool ambiguous;
    int candidates;
    bool noun_word, creature_word, verb;
    std::string normalised, typed_verb, adjective;
    bool operator==(const Answer&) const = default;
};

Answer answer(Game& g, std::string_view word, std::string_view adjective) {
    Answer a{};
    g.parse.noun_word.clear();
    g.parse.object_word.clear();
    g.parse.lookup_adjective = adjective;
    a.found = find_object(g, word);
    a.ambiguous = g.parse.ambiguous;
    a.candidates = a.ambiguous ? g.parse.candidate_count : 0;
    a.noun_word = is_noun_word(g, word);
    a.creature_word = is_creature_word(g, word);
    a.verb = is_verb(g, word);
    WordList words;
    words.push_back(word);
    normalise_verb(g, words);
    a.normalised = words[1].str();
    a.typed_verb = g.parse.typed_verb.str();
    WordList pair;
    pair.push_back(adjective);
    pair.push_back(word);
    a.adjective = take_adjective(g, pair, 1).str();
    return a;
}

TEST(WordIndex, AnswersAsTheRecords) {
    ParserGame indexed, records;
    records.game().world.words = WordIndex();
    ASSERT_FALSE(indexed.game().world.words.empty());
    const SavedGame start = capture_saved_game(indexed.game().world, indexed.game().files.dat_file_name);
    std::mt19937 rng(16);
    for (int round = 0; round < 60; ++round) {
        std::mt19937 copy = rng;
        move_things(indexed.game().world, rng);
        move_things(records.game().world, copy);
        if (round == 30) {
            apply_saved_game(start, indexed.game().world);
            apply_saved_game(start, records.game().world);
        }
        for (std::string_view word : Words) {
            for (std::string_view adjective : Adjectives) {
                EXPECT_EQ(answer(indexed.game(), word, adjective), answer(records.game(), word, adjective))
                    << "round " << round << ", \"" << word << "\" with \"" << adjective << "\"";
            }
        }
    }
}

// The look-ups the index answers, by hand: the last verb whose synonyms hold
// a word wins, a thing with synonyms is not known by its name, and a word
// names the things in lookup order.
TEST(WordIndex, WhatItHolds) {
    ParserGame pg;
    const World& w = pg.game().world;
    const WordIndex& index = w.words;
    EXPECT_EQ(index.synonym_of(index.find("DISCARD")), verb_number(w, "DUMMY_VERB3")) << "it comes after DROP";
    EXPECT_EQ(index.synonym_of(index.find("GRAB")), verb_number(w, "GET"));
    EXPECT_EQ(index.verb(index.find("GET")), verb_number(w, "GET"));
    EXPECT_TRUE(index.things(index.find("COAT")).empty());
    const auto lamps = index.things(index.find("LAMP"));
    EXPECT_EQ(std::vector<int16_t>(lamps.begin(), lamps.end()), (std::vector<int16_t>{200, 201}));
    const auto bob = index.things(index.find("ROBERT"));
    EXPECT_EQ(std::vector<int16_t>(bob.begin(), bob.end()), (std::vector<int16_t>{300}));
    EXPECT_EQ(index.find("FROB"), NoWord);
    EXPECT_EQ(index.find("LAM"), NoWord);
    EXPECT_EQ(index.find("LAMPS"), NoWord);
    // Every word is found at its own number, in the words' sorted order.
    ASSERT_GT(index.size(), 50);
    for (int n = 0; n < index.size(); ++n) {
        EXPECT_EQ(index.find(index.word(n)), n) << index.word(n);
        if (n > 0) {
            EXPECT_LT(index.word(n - 1), index.word(n));
        }
    }
    EXPECT_FALSE(index.answers_for("RED LAMP"));
}

}  // namespace
}  // namespace talvo
