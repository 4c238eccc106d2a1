/*
 * Finds the known name closest to a mistyped word and phrases it as a hint. nearest_name sets the
 * number of edits it accepts by the word's length and passes candidates to distance, which fills a
 * table of edit counts; did_you_mean adds the wording, or returns nothing when no name is close
 * enough.
 */
#include "suggest.h"

#include <algorithm>

#include "platform/ascii.h"

namespace talvo::source {

namespace {

// Edits (insert, delete, replace, swap of two neighbours) from a to b.
std::size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = ascii::lower(a[i - 1]) == ascii::lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // With this step "nroth" to "north" costs 1 instead of two replacements.
            if (i > 1 && j > 1 && ascii::lower(a[i - 1]) == ascii::lower(b[j - 2]) &&
                ascii::lower(a[i - 2]) == ascii::lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearest_name(std::string_view word, const std::vector<std::string>& names) {
    if (word.empty() || word.size() > 64) return {};
    // One edit in short names, about one in three in longer ones.
    std::size_t limit = std::max<std::size_t>(1, word.size() / 3);
    std::string best;
    std::size_t best_distance = limit + 1;
    for (const std::string& name : names) {
        // Lengths that differ by more than limit need more than limit edits. Adding on both sides
        // avoids unsigned wraparound.
        if (name.size() > word.size() + limit || name.size() + limit < word.size()) continue;
        std::size_t d = distance(word, name);
        // Strictly less, so the earliest name wins a tie.
        if (d < best_distance) {
            best_distance = d;
            best = name;
        }
    }
    return best;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& names) {
    std::string name = nearest_name(word, names);
    if (name.empty()) return {};
    return "; did you mean \"" + name + "\"?";
}

}  // namespace talvo::source
