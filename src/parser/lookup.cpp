// Object lookup and scope: which thing a word means, where a thing really
// is, and whether the player can reach it.
#include <algorithm>
#include <array>
#include <string>

#include "parser/parser.h"
#include "world/int16.h"

namespace talvo {

bool name_matches(const Game& g, int thing, std::string_view word) {
    const World& w = g.world;
    bool has_synonyms = w.is_creature(thing) ? w.creature(thing).has_synonyms : w.noun(thing).has_synonyms;
    if (!has_synonyms) return w.thing_name(thing) == word;
    const LineStr& synonyms = w.is_creature(thing) ? w.creature(thing).synonyms : w.noun(thing).synonyms;
    return list_holds(synonyms.view(), word);
}

int16_t find_object(Game& g, std::string_view word) {
    ParseState& p = g.parse;
    const std::string w = ascii::trim_upcase(word);
    p.ambiguous = false;
    if (w.empty()) return 0;
    if (p.noun_word.view() == w && p.noun_number != 0) return p.noun_number;
    if (p.object_word.view() == w && p.object_number != 0) return p.object_number;

    // First scan: count the namesakes; one with the wanted adjective wins.
    // No adjective wanted is no preference, even for a thing without one.
    const bool wanted = !is_blank(p.lookup_adjective.view());
    int count = 0;
    int first = 0;
    int chosen = 0;
    for_each_thing_named(g, w, FirstNoun, [&](int t) {
        ++count;
        if (first == 0) first = t;
        if (wanted && g.world.thing_adjective(t) == p.lookup_adjective) {
            chosen = t;
            return false;
        }
        return true;
    });
    if (chosen != 0) return static_cast<int16_t>(chosen);
    if (count <= 1) return static_cast<int16_t>(first);

    // Second scan: of several namesakes, those in reach are the candidates;
    // the last of them is the answer until the player is asked.
    p.candidate_count = 0;
    auto keep = [&](int t) {
        ++p.candidate_count;
        if (p.candidate_count <= MaxCandidates) {
            Candidate& c = p.candidates[static_cast<std::size_t>(p.candidate_count - 1)];
            c.number = static_cast<int16_t>(t);
            c.adjective = g.world.thing_adjective(t);
            c.name = g.world.thing_name(t);
        }
    };
    if (is_present(g, first)) keep(first);
    int result = first;
    for_each_thing_named(g, w, first + 1, [&](int t) {
        if (is_present(g, t)) {
            keep(t);
            result = t;
        }
        return true;
    });
    p.ambiguous = p.candidate_count >= 2;
    return static_cast<int16_t>(result);
}

int16_t find_creature(Game& g, std::string_view word) {
    int16_t found = find_object(g, word);
    return g.world.is_creature(found) ? found : int16_t{0};
}

int16_t effective_location(const Game& g, int thing) {
    const World& w = g.world;
    if (!w.is_thing(thing)) return Nowhere;
    int16_t location = w.is_creature(thing) ? w.creature(thing).location : w.noun(thing).location;
    for (int depth = 0; depth < MaxContainmentDepth; ++depth) {
        if (!w.is_noun(location) || !w.noun(location).is_open) return location;
        location = w.noun(location).location;
    }
    return location;  // a loop of open containers: in one of them, out of reach
}

int16_t outer_location(const Game& g, int thing) {
    int value = thing;
    for (int depth = 0; depth < MaxContainmentDepth; ++depth) {
        if (value < FirstNoun || value == Worn) return static_cast<int16_t>(value);
        value = effective_location(g, value);
    }
    return Nowhere;  // a containment loop: nowhere the player can be
}

bool is_present(const Game& g, int thing) {
    int16_t location = effective_location(g, thing);
    if (location == Carried || location == Worn) return true;
    return g.world.is_room(location) && location == g.world.current_room;
}

namespace {

// The outermost places of all nouns and creatures at once: each chain of
// locations is climbed once, and every thing on it gets the chain's end,
// so a sum over all nouns costs the number of things, not the square of
// the depth. A chain that runs into a loop never ends: nowhere, as
// outer_location has it once its bound is reached.
class OuterPlaces {
public:
    explicit OuterPlaces(const Game& g) : g_(g) {}

    // `thing` must be a noun or creature.
    int16_t of(int thing) {
        const World& w = g_.world;
        const int16_t location = w.is_creature(thing) ? w.creature(thing).location : w.noun(thing).location;
        if (!w.is_thing(location)) return end_of(location);  // most things: in a room, carried or worn
        const std::size_t at = slot(thing);
        if (state_[at] == Unknown) climb(thing);
        return outer_[at];
    }

private:
    enum : uint8_t { Unknown, Climbing, Known };

    // Where a climb ends at a number that is no thing: a room, carried, worn
    // or another number below the things; a number above them is nowhere.
    static int16_t end_of(int value) {
        return value < FirstNoun || value == Worn ? static_cast<int16_t>(value) : Nowhere;
    }

    static std::size_t slot(int thing) {
        return static_cast<std::size_t>(thing >= FirstCreature ? thing - FirstCreature + 100 : thing - FirstNoun);
    }

    void climb(int thing) {
        const World& w = g_.world;
        std::array<int16_t, 200> path;
        std::size_t length = 0;
        int value = thing;
        int16_t end = Nowhere;
        while (true) {
            if (!w.is_thing(value)) {
                end = end_of(value);
                break;
            }
            const std::size_t at = slot(value);
            if (state_[at] == Known) {
                end = outer_[at];
                break;
            }
            if (state_[at] == Climbing) break;  // a loop: nowhere
            state_[at] = Climbing;
            path[length++] = static_cast<int16_t>(value);
            value = w.is_creature(value) ? w.creature(value).location : w.noun(value).location;
        }
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t at = slot(path[i]);
            state_[at] = Known;
            outer_[at] = end;
        }
    }

    const Game& g_;
    std::array<uint8_t, 200> state_{};
    std::array<int16_t, 200> outer_{};
};

template <typename F>
int carried_sum(const Game& g, F&& field) {
    const World& w = g.world;
    OuterPlaces places(g);
    int16_t total = 0;
    const int last = std::min<int>(w.max_noun, LastNounSlot);
    for (int t = FirstNoun; t <= last; ++t) {
        const Noun& noun = w.nouns[static_cast<std::size_t>(t - FirstNoun)];
        // Most nouns are in a room, carried or worn: only those inside a
        // thing climb.
        const bool carried = w.is_thing(noun.location) ? places.of(t) == Carried : noun.location == Carried;
        if (carried) total = wrap16(total + field(noun));
    }
    return total;
}

}  // namespace

int carried_weight(const Game& g) {
    return carried_sum(g, [](const Noun& n) { return n.weight; });
}

int carried_size(const Game& g) {
    return carried_sum(g, [](const Noun& n) { return n.size; });
}

WordStr adjective_of(const Game& g, int thing) {
    std::string text = g.world.is_thing(thing) ? ascii::lower_case(g.world.thing_adjective(thing).view()) : " ";
    if (text == " ") return WordStr();
    return WordStr(text);
}

namespace {

// One word of the presence check; true when it passes.
bool present_or_unknown(Game& g, const WordStr& word) {
    int16_t n = find_object(g, word.view());
    if (n == 0 || word.empty() || is_present(g, n)) return true;
    // "What lamp?  There is no lamp here.", put together in place: a word
    // is at most 22 characters, so the line fits.
    std::array<char, 96> text{};
    std::size_t size = 0;
    auto add = [&](std::string_view part, bool lower) {
        for (char c : part.substr(0, text.size() - size)) text[size++] = lower ? ascii::lower(c) : c;
    };
    add("What ", false);
    add(word.view(), true);
    add("?  There ", false);
    add(is_word(g.world, n), false);
    add(" no ", false);
    add(word.view(), true);
    add(" here.", false);
    g.out.write_line(std::string_view(text.data(), size));
    return false;
}

}  // namespace

bool check_presence(Game& g, const WordStr& noun, const WordStr& object) {
    return present_or_unknown(g, noun) && present_or_unknown(g, object);
}

}  // namespace talvo
