#include "world/save_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "world/saved_game.h"

namespace talvo {
namespace {

// Every saved field in one order, each handed to `field` (a bool, an int16,
// an array of them, or a word). The same walk writes and reads an image.
template <typename WorldT, typename Field>
void for_each_saved_field(WorldT& w, Field&& field) {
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
    const int rooms = last_room(w), nouns = last_noun(w), creatures = last_creature(w);
    for (int r = FirstRoom; r <= rooms; ++r) {
        auto& room = w.rooms[static_cast<std::size_t>(r)];
        field(room.exits);
        field(room.item_count);
        field(room.seen_flag);
    }
    for (int n = FirstNoun; n <= nouns; ++n) {
        auto& noun = w.nouns[static_cast<std::size_t>(n - FirstNoun)];
        field(noun.location);
        field(noun.item_count);
        field(noun.shots);
        field(noun.is_open);
        field(noun.is_on);
        field(noun.is_locked);
        field(noun.can_shoot);
        field(noun.position);
    }
    for (int c = FirstCreature; c <= creatures; ++c) {
        auto& creature = w.creatures[static_cast<std::size_t>(c - FirstCreature)];
        field(creature.location);
        field(creature.item_count);
        field(creature.attack_count);
        field(creature.anger);
        field(creature.follows_player);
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

std::size_t image_bytes(const World& w) {
    std::size_t bytes = 0;
    for_each_saved_field(w, [&bytes]<typename T>(const T&) { bytes += bytes_of<T>(); });
    return bytes;
}

}  // namespace

void capture_image(const World& w, SaveImage& image) {
    const std::size_t words = (image_bytes(w) + 7) / 8;
    if (image.size() != words) image.assign(words, 0);
    image.back() = 0;  // the padding after the last field
    auto* at = reinterpret_cast<unsigned char*>(image.data());
    for_each_saved_field(w, [&at]<typename T>(const T& value) {
        if constexpr (std::is_same_v<T, WordStr>) {
            std::memset(at, 0, WordBytes);
            at[0] = static_cast<unsigned char>(value.size());
            copy_short(value.view(), at + 1);
        } else {
            std::memcpy(at, &value, sizeof(T));
        }
        at += bytes_of<T>();
    });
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
