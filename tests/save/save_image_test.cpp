#include "world/save_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "small_world.h"
#include "world/saved_game.h"

namespace talvo {
namespace {

using testing::make_small_world;
using testing::play_small_world;

const WordStr Dat = "SMALL.DAT";

// play_small_world changes every kind of saved field: an image of the
// played world applied to a fresh one must give it every saved field, and
// only those.
TEST(SaveImage, CarriesEverySavedFieldAndNothingElse) {
    World played;
    make_small_world(played);
    play_small_world(played);
    played.noun(201).position = "under the oak table...";  // the longest word: 22 characters
    SaveImage image;
    capture_image(played, image);

    World fresh;
    make_small_world(fresh);
    fresh.noun(200).near_noun = 201;  // not saved: keeps its value
    fresh.room(3).wins_game = true;
    ASSERT_NE(capture_saved_game(fresh, Dat), capture_saved_game(played, Dat));
    apply_image(image, fresh);
    EXPECT_EQ(capture_saved_game(fresh, Dat), capture_saved_game(played, Dat));
    EXPECT_EQ(fresh.noun(202).position, " on the BOX");
    EXPECT_EQ(fresh.noun(201).position, "under the oak table...");
    EXPECT_EQ(fresh.noun(200).near_noun, 201);
    EXPECT_TRUE(fresh.room(3).wins_game);
}

TEST(SaveImage, DifferencesGoBothWaysAndAreEmptyForNoChange) {
    World w;
    make_small_world(w);
    SaveImage before, after, again;
    capture_image(w, before);
    capture_image(w, again);
    ImageDelta delta;
    image_difference(before, again, delta);
    EXPECT_TRUE(delta.empty());

    play_small_world(w);
    capture_image(w, after);
    image_difference(before, after, delta);
    ASSERT_FALSE(delta.empty());
    EXPECT_LT(delta.size(), after.size());

    SaveImage image = before;
    apply_difference(delta, image);
    EXPECT_EQ(image, after);
    apply_difference(delta, image);
    EXPECT_EQ(image, before);
}

// One changed position (a word) or one changed flag shows as a difference.
TEST(SaveImage, SeesAChangeOfOneWordOrOneFlag) {
    World w;
    make_small_world(w);
    SaveImage before, after;
    ImageDelta delta;
    capture_image(w, before);
    w.noun(201).position = "nonf";
    capture_image(w, after);
    image_difference(before, after, delta);
    EXPECT_EQ(delta.size(), 1u);
    w.noun(201).position = "none";
    w.flags[255] = true;
    capture_image(w, after);
    image_difference(before, after, delta);
    EXPECT_EQ(delta.size(), 1u);
}

// update_image reads the scalars and the marked records only, and gives the
// delta a whole new image would: the same words in the same order, a word
// that two parts share once, nothing for a record written back unchanged.
TEST(SaveImage, UpdateFromTheMarksGivesTheWholeDifference) {
    struct Case {
        const char* what;
        void (*write)(World&);
    };
    const Case cases[] = {
        {"nothing written", [](World&) {}},
        {"written back unchanged", [](World& w) { w.noun(201).position = w.noun(201).position; }},
        {"the last variable and the first room share a word",
         [](World& w) {
             w.variables[25] = 9;
             w.room(2).exits[0] = 3;
         }},
        {"neighbouring records",
         [](World& w) {
             w.room(3).seen_flag = true;
             w.room(4).item_count = 7;
             w.noun(200).is_on = true;
             w.noun(201).position = "under the oak table...";
             w.creature(300).anger = 2;
         }},
        {"the played world", play_small_world},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        make_small_world(w);
        SaveImage image, work, whole;
        capture_image(w, image);
        const SaveImage before = image;
        w.written.clear();
        c.write(w);
        ImageDelta marked, full;
        update_image(w, image, work, marked);
        capture_image(w, whole);
        image_difference(before, whole, full);
        EXPECT_EQ(image, whole);
        ASSERT_EQ(marked.size(), full.size());
        for (std::size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(marked[i].word, full[i].word);
            EXPECT_EQ(marked[i].bits, full[i].bits);
        }
        EXPECT_TRUE(std::all_of(w.written.bits.begin(), w.written.bits.end(), [](uint64_t b) { return b == 0; }));
    }
}

// A write that bypasses the marks is not read again: the check sees it.
TEST(SaveImage, TheCheckSeesAnUnmarkedWrite) {
    World w;
    make_small_world(w);
    SaveImage image, work;
    ImageDelta delta;
    capture_image(w, image);
    w.written.clear();
    w.nouns[1].is_open = true;  // noun 201, through the array
    update_image(w, image, work, delta);
    EXPECT_TRUE(delta.empty());
    EXPECT_FALSE(image_is_current(w, image));
}

}  // namespace
}  // namespace talvo
