// The saved fields of a World (those of a SavedGame, less the game's name
// and fingerprint, which never change during play) as one flat block of
// 64-bit words, cheap enough to keep after every typed line; and the
// differences of two such blocks, which undo keeps in place of whole
// snapshots.
//
// The block's layout depends only on the world's numbers of rooms, nouns
// and creatures, so two images of one world compare word by word.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world.h"

namespace talvo {

using SaveImage = std::vector<uint64_t>;

// The saved fields of the world now, into `image` (sized on the first call;
// no allocation after that).
void capture_image(const World& world, SaveImage& image);

// Sets exactly the saved fields of the world from an image of it.
void apply_image(const SaveImage& image, World& world);

// One word that differs between two images: its place and the exclusive-or
// of the two, so that applying a difference turns either image into the
// other.
struct ImageChange {
    uint32_t word = 0;
    uint64_t bits = 0;
};
using ImageDelta = std::vector<ImageChange>;

// The words where `a` and `b` differ (both images of one world), into
// `delta` (cleared first, its capacity kept).
void image_difference(const SaveImage& a, const SaveImage& b, ImageDelta& delta);
// Turns the image into the other one of the pair the delta was taken from.
void apply_difference(const ImageDelta& delta, SaveImage& image);

// Brings `image` up to date with the world, given that it was the world's
// image when the world's written marks (World::written) were last cleared:
// the scalar fields and the marked records are read again, and only those.
// `delta` gets what image_difference of the old and the new image would
// give (the same words in the same order); `work` is scratch, sized to the
// image. An image of another size (none yet) is taken whole, with no delta.
// Clears the marks. Allocates nothing once the three are sized.
void update_image(World& world, SaveImage& image, SaveImage& work, ImageDelta& delta);

// Whether `image` is the image of the world now (a full capture compared):
// the check that no write left its record unmarked.
[[nodiscard]] bool image_is_current(const World& world, const SaveImage& image);

}  // namespace talvo
