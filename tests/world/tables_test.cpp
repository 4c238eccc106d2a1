/*
 * Checks the built-in verb and token tables as they are before a game is loaded: the number of a
 * word, which words are verbs or directions, and how many parameters a token takes. table_world
 * builds a fresh World for each test, or for each pass of a loop, so changed entries do not carry
 * over.
 */
#include <gtest/gtest.h>

#include "world/tables.h"

namespace talvo {
namespace {

World table_world() {
    World w;
    init_verb_table(w);
    init_token_params(w);
    return w;
}

TEST(VerbTable, NumbersAndWords) {
    World w = table_world();
    EXPECT_EQ(w.verbs[0], "ANY");
    EXPECT_EQ(w.verbs[13], "SPECIAL");
    EXPECT_EQ(w.verbs[33], "GET");
    EXPECT_EQ(w.verbs[55], "MAGIC_WORD");
    EXPECT_EQ(w.verbs[56], "DUMMY_VERB1");
    EXPECT_EQ(w.verbs[57], "DUMMY_VERB26");
    // The dummy verbs are not in numerical order. The four places checked fit two interleaved
    // runs: 1 to 25 on the even numbers 56 to 104, and 26 to 50 on the odd numbers 57 to 105.
    EXPECT_EQ(w.verbs[104], "DUMMY_VERB25");
    EXPECT_EQ(w.verbs[105], "DUMMY_VERB50");
    EXPECT_EQ(w.last_verb, 105);
    EXPECT_EQ(w.verb_synonyms[7], "none");
    EXPECT_EQ(verb_number(w, "DUMMY_VERB26"), 57);
    EXPECT_EQ(verb_number(w, "EXTINGUISH"), 48);
    EXPECT_EQ(verb_number(w, "XYZZY"), 0);  // unknown words get the number of ANY
    EXPECT_EQ(verb_number(w, "get"), 0);    // compared exactly
}

// The direction words are the same whether the world's indexes answer or
// the table is scanned, also for a word that entry 0 holds as well.
TEST(VerbTable, VerbAndDirectionWords) {
    for (const bool indexed : {false, true}) {
        World w = table_world();
        // Entry 0 is no direction, so a lookup that stopped at the first UP would miss entry 9.
        w.verbs[0] = "UP";      // entry 0 and entry 9
        w.verbs[20] = "NORTH";  // entry 1 comes first
        // Built after the words are changed, as an earlier index would hold the old ones.
        if (indexed) build_indexes(w);
        ASSERT_EQ(w.words.answers_for("NORTH"), indexed);
        EXPECT_TRUE(is_verb_word(w, "VERB"));
        EXPECT_TRUE(is_verb_word(w, "DUMMY_VERB50"));
        EXPECT_FALSE(is_verb_word(w, "TAKE"));
        for (const char* word : {"NORTH", "SOUTHWEST", "UP", "ENTER", "EXIT", "SPECIAL"}) {
            EXPECT_TRUE(is_direction_word(w, word)) << word << (indexed ? ", indexed" : "");
        }
        for (const char* word : {"ANY", "THROW", "N", "north", "GET"}) {
            EXPECT_FALSE(is_direction_word(w, word)) << word << (indexed ? ", indexed" : "");
        }
    }
}

TEST(TokenTable, ParameterCounts) {
    World w = table_world();
    EXPECT_EQ(w.token_params[20], 2);
    EXPECT_EQ(w.token_params[21], 1);
    EXPECT_EQ(w.token_params[3], 0);
    EXPECT_EQ(w.token_params[90], 0);
    EXPECT_EQ(w.token_params[126], 0);
    EXPECT_EQ(w.token_params[171], 0);
    EXPECT_EQ(w.token_params[255], 0);
    // The named token table agrees with the parameter counts.
    for (int t = 0; t <= LastToken; ++t) {
        const TokenInfo* info = token_info(t);
        ASSERT_NE(info, nullptr) << t;
        EXPECT_EQ(info->number, t);
        EXPECT_EQ(info->operands, w.token_params[static_cast<std::size_t>(t)]) << info->name;
        // Pointers are compared, so both lookups must lead to the same entry.
        EXPECT_EQ(token_by_name(info->name), info) << info->name;
    }
    EXPECT_EQ(token_info(171), nullptr);
    EXPECT_EQ(token_by_name("NOT")->number, 90);
    EXPECT_EQ(token_by_name("OR")->number, 91);
    EXPECT_EQ(token_by_name("GO_TO_ROOM")->number, 92);
    EXPECT_EQ(token_by_name("END_TURN")->number, 170);
    EXPECT_EQ(token_by_name("done"), nullptr);
}

}  // namespace
}  // namespace talvo
