// The parser: the typed line cleaned and split into verb, noun, preposition
// and object; object lookup and scope; the text routines everything uses.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/ascii.h"
#include "world/bounded_string.h"

namespace talvo {

// ---------------------------------------------------------------------------
// Text routines. Words are compared in upper case (case and trimming:
// platform/ascii.h). Word characters are "0" (48) to "z" (122); everything
// else separates words.

[[nodiscard]] inline bool is_word_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= '0' && u <= 'z';
}
// Empty, or spaces only: how a thing without an adjective stores it.
[[nodiscard]] bool is_blank(std::string_view text);
// The first run of word characters (an apostrophe ends it), cut to 22.
[[nodiscard]] WordStr first_word(std::string_view text);
// The text after the first word, then one space; " " when there is no word.
[[nodiscard]] LineStr rest_after_first_word(std::string_view text);
// The first position at or after `position` that holds a word character,
// or text.size() when there is none. Positions count from 0.
[[nodiscard]] std::size_t skip_separators(std::string_view text, std::size_t position);
// Whether " word " occurs in the blank-separated list.
[[nodiscard]] bool list_holds(std::string_view list, std::string_view word);
// Replaces every occurrence of the pattern, each time at the first one
// left, until none is left; the line keeps at most 80 characters. The
// pattern and the replacement are words: each is cut to 22 characters. With
// `lower` the replacement is lower-cased first. A replacement that holds
// its own pattern is applied in one left-to-right pass, so it cannot loop.
void replace_all(std::string_view pattern, std::string_view replacement, LineStr& line, bool lower);

// ---------------------------------------------------------------------------
// Input normalisation.

inline constexpr int MaxWords = 12;
inline constexpr int16_t AnyoneAddressee = 106;
inline constexpr int16_t EveryoneAddressee = 107;

// The words of one command, numbered 1..count; slots past the count are empty.
class WordList {
public:
    [[nodiscard]] int count() const { return count_; }
    // Word k, or an empty word when k is not 1..count.
    [[nodiscard]] const WordStr& operator[](int k) const;
    void set(int k, std::string_view word);  // k in 1..count
    void push_back(std::string_view word);   // ignored when full
    void remove(int k);                      // later words move down one
    void insert_front(std::string_view word);  // a full list loses its last word
    void clear();

private:
    std::array<WordStr, MaxWords + 1> slots_{};  // slot 0 unused: always empty
    int count_ = 0;
};

// Commas and semicolons become " AND ", runs of spaces one space, and a
// few phrases merge ("IN TO" -> "INTO", "NEXT TO" -> "NEAR").
void normalise_line(Game& g, LineStr& line);
// A creature (or ANYONE, EVERYONE ...) named first becomes the addressee
// and is taken off the line, with an AND after it.
void take_addressee(Game& g, LineStr& line);
// At most 12 words, noise words dropped. More prints "Too many words in
// sentence" and sets parse_failed; the first 12 stay.
void split_words(Game& g, std::string_view text, WordList& words);
// Rewrites word 1 into a verb of the verb table (abbreviations, two-word
// verbs, verb groups, the game's synonyms, the room's own verb words) and
// sets typed_verb. True when word 1 is then a verb.
bool normalise_verb(Game& g, WordList& words);
[[nodiscard]] bool is_verb(const Game& g, std::string_view word);
[[nodiscard]] bool is_noise_word(std::string_view word);
// Deletes word k; the later words move down one.
void remove_word(WordList& words, int k);

// ---------------------------------------------------------------------------
// Sentence analysis of one command: sets the parsed-sentence fields of
// g.parse and parse_failed, printing the parser's messages. The prompt loop
// tells what it knows of the line the command was cut from: the rest of the
// line, where GET LAMP AND BOOK or PUT BALL AND CUBE IN BOX finds a
// preposition and object, and whether the line was cut (at AND or THEN).
void parse_command(Game& g, const LineStr& text, std::string_view rest_of_line = {}, bool line_cut = false);

// The changes other layers ask of the parsed sentence:
// - a new line: no command before it to go on from (previous_verb " ");
void start_line(Game& g);
// - the command done: the next piece of the line may go on with its verb;
void remember_verb(Game& g);
// - the verb word replaced (LOOK after a screen redrawn; a QUIT taken back);
void set_verb_word(Game& g, const WordStr& verb);
// - a standard verb that could not make sense of its command: the rest of
//   the line is dropped, as after a command the parser refused;
void drop_rest_of_line(Game& g);
// - the typed verb in upper case without its outer spaces (the room's magic
//   word, shown as typed);
void upcase_typed_verb(Game& g);
// - the ALL forms: the single-noun handlers act on exactly this noun, as if
//   the player had named it (noun_number, lookup_adjective, noun_word).
void name_exactly(Game& g, int noun);

[[nodiscard]] bool is_noun_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_creature_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_noun_or_creature_word(const Game& g, std::string_view word);
[[nodiscard]] bool is_preposition(std::string_view word);
[[nodiscard]] bool needs_prep_and_object(std::string_view verb);
[[nodiscard]] bool is_pronoun(std::string_view word);

// Word k taken as the adjective of word k + 1 when some thing has that
// adjective and that name; it is then removed from the list. Else empty.
WordStr take_adjective(const Game& g, WordList& words, int k);
// A preposition and the noun after it, looked for in `text` (the rest of
// the typed line). Sets parse_failed when either is missing.
void prep_and_object_from(Game& g, std::string_view text, WordStr& prep, WordStr& object);

enum class Which { Noun, Object };
// The "Which ...?" question about an ambiguous noun or object; a useless
// answer (or too many candidates) gives the "Please repeat" lines and
// sets parse_failed.
void ask_which_one(Game& g, Which which);

// ---------------------------------------------------------------------------
// Object lookup and scope.

// Climbs through containers stop after this many steps, so a containment
// loop in the data (or made by the author's actions) can never hang the
// game. It is well above the 200 nouns and creatures a game can have, so a
// real chain of containers always ends first.
inline constexpr int MaxContainmentDepth = 400;

// Whether the word is the thing's name (or, for a thing with synonyms, one
// of its synonyms). `thing` must be a noun or creature.
[[nodiscard]] bool name_matches(const Game& g, int thing, std::string_view word);

// Calls visit(t) for every noun and then every creature from number `start`
// on whose name (or synonym) the word is, in that order, until visit
// returns false. Uses the world's word index when it answers for the word.
template <typename F>
void for_each_thing_named(const Game& g, std::string_view word, int start, F&& visit) {
    const World& w = g.world;
    if (w.words.answers_for(word)) {
        for (int16_t t : w.words.things(w.words.find(word))) {
            if (t >= start && !visit(static_cast<int>(t))) return;
        }
        return;
    }
    for (int t = std::max(start, FirstNoun); t <= w.max_noun && t <= LastNounSlot; ++t) {
        if (name_matches(g, t, word) && !visit(t)) return;
    }
    for (int t = std::max(start, FirstCreature); t <= w.max_creature && t <= LastCreatureSlot; ++t) {
        if (name_matches(g, t, word) && !visit(t)) return;
    }
}

int16_t find_object(Game& g, std::string_view word);
int16_t find_creature(Game& g, std::string_view word);
// The location looked through open containers: a room, 0, 1, 1000, a
// closed container or a creature. 0 for anything that is not a thing.
[[nodiscard]] int16_t effective_location(const Game& g, int thing);
// The outermost place, through closed containers too: a room, 0, 1 or 1000.
[[nodiscard]] int16_t outer_location(const Game& g, int thing);
[[nodiscard]] bool is_present(const Game& g, int thing);
[[nodiscard]] int carried_weight(const Game& g);
[[nodiscard]] int carried_size(const Game& g);
// The thing's adjective in lower case, empty when it has none.
[[nodiscard]] WordStr adjective_of(const Game& g, int thing);
// The check before a standard verb: each word must be empty, name nothing,
// or name something present. The first that fails prints "What lamp?
// There is no lamp here." and gives false: the command ends there.
[[nodiscard]] bool check_presence(Game& g, const WordStr& noun, const WordStr& object);

}  // namespace talvo
