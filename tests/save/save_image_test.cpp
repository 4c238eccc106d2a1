#include "world/save_image.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace talvo
