// The listings of the author's things: the nouns at a place with the
// contents of the open containers, the creatures in a room, the inventory.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "parser/parser.h"
#include "texts/texts.h"
#include "world/tables.h"

namespace talvo {
namespace {

// The nouns inside each noun, in the order of their numbers, made with one
// pass over the nouns when a listing first needs them, so that a nested
// listing does not go over every noun again at each level.
class Contents {
public:
    // Calls visit(n) for each noun at `location`, in order.
    template <typename Visit>
    void for_each_at(const World& w, int location, Visit&& visit) {
        const int last = std::min<int>(w.max_noun, LastNounSlot);
        if (!w.is_noun(location)) {
            for (int n = FirstNoun; n <= last; ++n) {
                if (w.noun(n).location == location) visit(n);
            }
            return;
        }
        if (!built_) build(w, last);
        for (int n = first_[slot(location)]; n != 0; n = next_[slot(n)]) visit(n);
    }

private:
    static std::size_t slot(int noun) { return static_cast<std::size_t>(noun - FirstNoun); }
    void build(const World& w, int last) {
        for (int n = last; n >= FirstNoun; --n) {
            const int at = w.noun(n).location;
            if (!w.is_noun(at)) continue;
            next_[slot(n)] = first_[slot(at)];
            first_[slot(at)] = static_cast<int16_t>(n);
        }
        built_ = true;
    }
    std::array<int16_t, LastNounSlot - FirstNoun + 1> first_{};
    std::array<int16_t, LastNounSlot - FirstNoun + 1> next_{};
    bool built_ = false;
};

// A line put together in place, cut where the buffer ends (no line of a
// listing comes near it).
class LineBuilder {
public:
    LineBuilder& operator<<(std::string_view text) {
        const std::size_t n = std::min(text.size(), buffer_.size() - size_);
        std::copy_n(text.data(), n, buffer_.data() + size_);
        size_ += n;
        return *this;
    }
    [[nodiscard]] std::string_view view() const { return std::string_view(buffer_.data(), size_); }

private:
    std::array<char, 256> buffer_{};
    std::size_t size_ = 0;
};

void list_nouns_at(Game& g, int location, int level, int depth, Contents& contents) {
    const World& w = g.world;
    if (w.count_at(location) < 1 || w.max_noun < FirstNoun) return;
    const std::string_view indent = std::string_view("                      ").substr(0, std::min(2 * level, 22));
    contents.for_each_at(w, location, [&](int n) {
        const Noun& noun = w.noun(n);
        page_break(g);
        LineBuilder line;
        line << indent << noun.short_descr.view();
        if (level == 1) {
            if (noun.position != "none") line << " (" << noun.position.view() << ")";
        } else {
            line << " (in the " << object_name(g, location).view() << ")";
        }
        line << " ";
        g.out.write_line(line.view());
        count_lines(g);
        // A container that holds itself, directly or through others, would
        // list for ever: the depth is bounded like every containment climb.
        if (noun.is_open && depth < MaxContainmentDepth) list_nouns_at(g, n, level + 1, depth + 1, contents);
    });
}

// One line of the inventory: two spaces, the adjective unless it is NO_ADJ,
// the name; cut to 22 characters and lower-cased.
void inventory_line(Game& g, int n, Contents& contents) {
    const Noun& noun = g.world.noun(n);
    LineBuilder text;
    text << "  ";
    if (noun.adjective != "NO_ADJ") text << noun.adjective.view() << " ";
    text << noun.name.view();
    std::array<char, WordStr::max_size> cut{};
    const std::string_view whole = text.view().substr(0, WordStr::max_size);
    std::transform(whole.begin(), whole.end(), cut.begin(), [](char c) { return ascii::lower(c); });
    g.out.write_line(std::string_view(cut.data(), whole.size()));
    if (noun.is_open) list_nouns_at(g, n, 2, 0, contents);
}

void list_at(Game& g, int16_t location, Contents& contents) {
    for (int n = FirstNoun; n <= g.world.max_noun && n <= LastNounSlot; ++n) {
        if (std::as_const(g.world).noun(n).location == location) inventory_line(g, n, contents);
    }
}

}  // namespace

void list_nouns(Game& g, int location, int level) {
    Contents contents;
    list_nouns_at(g, location, level, 0, contents);
}

void list_creatures(Game& g, int room) {
    const World& w = g.world;
    const int last = std::min<int>(w.max_creature, LastCreatureSlot);
    for (int n = FirstCreature; n <= last; ++n) {
        const Creature& creature = w.creatures[static_cast<std::size_t>(n - FirstCreature)];
        if (creature.location != room) continue;
        page_break(g);
        LineBuilder line;
        line << "  " << creature.short_descr.view();
        g.out.write_line(line.view());
        count_lines(g);
    }
}

void show_inventory(Game& g) {
    Contents contents;
    if (g.world.count_at(Carried) > 0) {
        g.out.write_line("You are carrying the following:");
        list_at(g, Carried, contents);
    } else {
        g.out.write_line("You aren't carrying anything.");
    }
    if (g.world.count_at(Worn) > 0) {
        g.out.write_line("You are wearing the following:");
        list_at(g, Worn, contents);
    }
}

WordStr object_name(const Game& g, int number) {
    const World& w = g.world;
    if (number < FirstNoun) {
        if (number < 0 || number > LastRoomSlot) return WordStr();
        return WordStr(ascii::lower_case(w.room(number).name.view().substr(0, WordStr::max_size)));
    }
    if (number <= LastNounSlot) return WordStr(ascii::lower_case(w.noun(number).name.view()));
    if (number <= LastCreatureSlot) return WordStr(ascii::lower_case(w.creature(number).name.view()));
    return WordStr();
}

}  // namespace talvo
