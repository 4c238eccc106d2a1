#include "world/save_image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "world/saved_game.h"

namespace talvo {
namespace {

// The saved fields in one order, each handed to `field` (a bool, an int16,
// an array of them, or a word): first the world's own, then each room's,
// noun's and creature's. The same walk writes and reads an image.
template <typename WorldT, typename Field>
void for_each_scalar_field(WorldT& w, Field&& field) {
    field(w.turn_count);
    field(w.save_count);
    field(w.restore_count);
    field(w.bonus_points);
    field(w.treasure_room);
    field(w.max_score);
    field(w.life_number);
    field(w.carried_count);
    field(w.worn_count);
    field(w.verbose_mode);
    field(w.current_room);
    field(w.flags);
    field(w.counters);
    field(w.variables);
}

template <typename RoomT, typename Field>
void for_each_room_field(RoomT& room, Field&& field) {
    field(room.exits);
    field(room.item_count);
    field(room.seen_flag);
}

template <typename NounT, typename Field>
void for_each_noun_field(NounT& noun, Field&& field) {
    field(noun.location);
    field(noun.item_count);
    field(noun.shots);
    field(noun.is_open);
    field(noun.is_on);
    field(noun.is_locked);
    field(noun.can_shoot);
    field(noun.position);
}

template <typename CreatureT, typename Field>
void for_each_creature_field(CreatureT& creature, Field&& field) {
    field(creature.location);
    field(creature.item_count);
    field(creature.attack_count);
    field(creature.anger);
    field(creature.follows_player);
}

template <typename WorldT, typename Field>
void for_each_saved_field(WorldT& w, Field&& field) {
    for_each_scalar_field(w, field);
    const int rooms = last_room(w), nouns = last_noun(w), creatures = last_creature(w);
    for (int r = FirstRoom; r <= rooms; ++r) for_each_room_field(w.rooms[static_cast<std::size_t>(r)], field);
    for (int n = FirstNoun; n <= nouns; ++n) {
        for_each_noun_field(w.nouns[static_cast<std::size_t>(n - FirstNoun)], field);
    }
    for (int c = FirstCreature; c <= creatures; ++c) {
        for_each_creature_field(w.creatures[static_cast<std::size_t>(c - FirstCreature)], field);
    }
}

// A word takes its length and its characters padded with zeros.
constexpr std::size_t WordBytes = WordStr::max_size + 1;

template <typename T>
constexpr std::size_t bytes_of() {
    if constexpr (std::is_same_v<T, WordStr>) {
        return WordBytes;
    } else {
        static_assert(std::is_trivially_copyable_v<T>);
        return sizeof(T);
    }
}

// The characters of a word (at most 22), in as few fixed-size copies as
// its length allows: two that overlap cover any length from n to 2n.
void copy_short(std::string_view text, unsigned char* out) {
    const std::size_t n = text.size();
    const char* in = text.data();
    if (n >= 16) {
        std::memcpy(out, in, 16);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(in[i]);
    }
}

// Writes one field at `at` and moves past it.
struct PutField {
    unsigned char*& at;
    template <typename T>
    void operator()(const T& value) const {
        if constexpr (std::is_same_v<T, WordStr>) {
            std::memset(at, 0, WordBytes);
            at[0] = static_cast<unsigned char>(value.size());
            copy_short(value.view(), at + 1);
        } else {
            std::memcpy(at, &value, sizeof(T));
        }
        at += bytes_of<T>();
    }
};

// The bytes that a walk covers (a constant once inlined: it depends on the
// fields' types alone).
template <typename Walk>
constexpr std::size_t walked_bytes(Walk&& walk) {
    std::size_t bytes = 0;
    walk([&bytes]<typename T>(const T&) { bytes += bytes_of<T>(); });
    return bytes;
}

// Where the parts of an image are, in bytes.
struct ImageLayout {
    std::size_t scalars = 0;                       // the world's own fields, from byte 0
    std::size_t room = 0, noun = 0, creature = 0;  // one record's
    std::size_t rooms_at = 0, nouns_at = 0, creatures_at = 0, end = 0;
    int last_room = 0, last_noun = 0, last_creature = 0;
};

ImageLayout image_layout(const World& w) {
    ImageLayout l;
    l.scalars = walked_bytes([&w](auto&& f) { for_each_scalar_field(w, f); });
    l.room = walked_bytes([&w](auto&& f) { for_each_room_field(w.rooms[0], f); });
    l.noun = walked_bytes([&w](auto&& f) { for_each_noun_field(w.nouns[0], f); });
    l.creature = walked_bytes([&w](auto&& f) { for_each_creature_field(w.creatures[0], f); });
    l.last_room = last_room(w);
    l.last_noun = last_noun(w);
    l.last_creature = last_creature(w);
    l.rooms_at = l.scalars;
    l.nouns_at = l.rooms_at + l.room * static_cast<std::size_t>(std::max(0, l.last_room - FirstRoom + 1));
    l.creatures_at = l.nouns_at + l.noun * static_cast<std::size_t>(std::max(0, l.last_noun - FirstNoun + 1));
    l.end = l.creatures_at + l.creature * static_cast<std::size_t>(std::max(0, l.last_creature - FirstCreature + 1));
    return l;
}

// Puts the words [first, end) of `work` into `image` where they differ,
// and each change into `delta`, which holds the changes of the words before
// `first` (the last of them may be `first` itself, a word two parts share).
void take_words(const SaveImage& work, std::size_t first, std::size_t end, SaveImage& image, ImageDelta& delta) {
    const uint64_t* from = work.data();
    uint64_t* to = image.data();
    // In blocks of 8 words (the world's own fields are 48, of which a turn
    // changes one or two); only a block that differs is gone over by word.
    constexpr std::size_t Block = 8;
    for (std::size_t start = first; start < end; start += Block) {
        const std::size_t stop = std::min(end, start + Block);
        if (std::memcmp(from + start, to + start, (stop - start) * sizeof(uint64_t)) == 0) continue;
        for (std::size_t i = start; i < stop; ++i) {
            const uint64_t bits = from[i] ^ to[i];
            if (bits == 0) continue;
            to[i] = from[i];
            if (!delta.empty() && delta.back().word == i) {
                delta.back().bits ^= bits;
                if (delta.back().bits == 0) delta.pop_back();
            } else {
                delta.push_back({static_cast<uint32_t>(i), bits});
            }
        }
    }
}

}  // namespace

void capture_image(const World& w, SaveImage& image) {
    const std::size_t words = (image_layout(w).end + 7) / 8;
    if (image.size() != words) image.assign(words, 0);
    image.back() = 0;  // the padding after the last field
    auto* at = reinterpret_cast<unsigned char*>(image.data());
    for_each_saved_field(w, PutField{at});
}

void update_image(World& w, SaveImage& image, SaveImage& work, ImageDelta& delta) {
    delta.clear();
    const ImageLayout l = image_layout(w);
    if (image.size() != (l.end + 7) / 8) {  // no image of this world yet: one is taken whole
        capture_image(w, image);
        work = image;
        w.written.clear();
        return;
    }
    if (work.size() != image.size()) work.resize(image.size());
    auto* bytes = reinterpret_cast<unsigned char*>(work.data());
    // One part: its words copied into `work` (they may hold the part's
    // neighbours too), its fields written over them, and the words that
    // changed taken into `image`.
    auto take = [&](std::size_t at, std::size_t size, auto&& walk) {
        const std::size_t first = at / 8, end = (at + size + 7) / 8;
        std::memcpy(work.data() + first, image.data() + first, (end - first) * sizeof(uint64_t));
        unsigned char* put = bytes + at;
        walk(PutField{put});
        take_words(work, first, end, image, delta);
    };
    take(0, l.scalars, [&w](const PutField& f) { for_each_scalar_field(std::as_const(w), f); });
    // The marked records in the order of the image: rooms, nouns, creatures.
    for (std::size_t k = 0; k < w.written.bits.size(); ++k) {
        uint64_t marks = w.written.bits[k];
        while (marks != 0) {
            const int n = static_cast<int>(k * 64) + std::countr_zero(marks);
            marks &= marks - 1;
            if (n >= FirstRoom && n <= l.last_room) {
                const Room& room = w.rooms[static_cast<std::size_t>(n)];
                take(l.rooms_at + l.room * static_cast<std::size_t>(n - FirstRoom), l.room,
                     [&room](const PutField& f) { for_each_room_field(room, f); });
            } else if (n >= FirstNoun && n <= l.last_noun) {
                const Noun& noun = w.nouns[static_cast<std::size_t>(n - FirstNoun)];
                take(l.nouns_at + l.noun * static_cast<std::size_t>(n - FirstNoun), l.noun,
                     [&noun](const PutField& f) { for_each_noun_field(noun, f); });
            } else if (n >= FirstCreature && n <= l.last_creature) {
                const Creature& creature = w.creatures[static_cast<std::size_t>(n - FirstCreature)];
                take(l.creatures_at + l.creature * static_cast<std::size_t>(n - FirstCreature), l.creature,
                     [&creature](const PutField& f) { for_each_creature_field(creature, f); });
            }
        }
    }
    w.written.clear();
}

bool image_is_current(const World& w, const SaveImage& image) {
    SaveImage now;
    capture_image(w, now);
    return now == image;
}

void apply_image(const SaveImage& image, World& w) {
    const auto* at = reinterpret_cast<const unsigned char*>(image.data());
    for_each_saved_field(w, [&at]<typename T>(T& value) {
        // An image changed by differences read from a file may hold any
        // bytes: a yes/no is any byte but 0, a word at most its slot.
        if constexpr (std::is_same_v<T, WordStr>) {
            value = std::string_view(reinterpret_cast<const char*>(at + 1),
                                     std::min<std::size_t>(at[0], WordStr::max_size));
        } else if constexpr (std::is_same_v<T, bool>) {
            value = at[0] != 0;
        } else if constexpr (std::is_same_v<T, std::array<bool, FlagCount>>) {
            for (std::size_t i = 0; i < value.size(); ++i) value[i] = at[i] != 0;
        } else {
            std::memcpy(&value, at, sizeof(T));
        }
        at += bytes_of<T>();
    });
}

void image_difference(const SaveImage& a, const SaveImage& b, ImageDelta& delta) {
    delta.clear();
    const std::size_t size = std::min(a.size(), b.size());
    // Blocks of 32 words are compared by memcmp (in wide steps); only a block
    // that differs is looked at word by word.
    constexpr std::size_t Block = 32;
    for (std::size_t start = 0; start < size; start += Block) {
        const std::size_t end = std::min(size, start + Block);
        if (std::memcmp(a.data() + start, b.data() + start, (end - start) * sizeof(uint64_t)) == 0) continue;
        for (std::size_t i = start; i < end; ++i) {
            if (a[i] != b[i]) delta.push_back({static_cast<uint32_t>(i), a[i] ^ b[i]});
        }
    }
}

void apply_difference(const ImageDelta& delta, SaveImage& image) {
    for (const ImageChange& change : delta) {
        if (change.word < image.size()) image[change.word] ^= change.bits;
    }
}

}  // namespace talvo
