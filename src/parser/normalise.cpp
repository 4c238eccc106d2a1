// Input normalisation: the typed line cleaned, the addressee taken off its
// front, each command split into words and its verb made a table verb.
#include <algorithm>
#include <array>
#include <string>

#include "parser/parser.h"

namespace talvo {

// ---------------------------------------------------------------------------
// The word list.

// Slot 0 is never used, so it is always empty.
const WordStr& WordList::operator[](int k) const {
    return slots_[k >= 1 && k <= count_ ? static_cast<std::size_t>(k) : 0];
}

// Replaces an existing word only; it cannot lengthen the list, and on an empty list it does
// nothing.
void WordList::set(int k, std::string_view word) {
    if (k >= 1 && k <= count_) slots_[static_cast<std::size_t>(k)] = word;
}

void WordList::push_back(std::string_view word) {
    // The count rises before it is used as the position, so slot 0 stays unused. A word beyond
    // MaxWords is dropped without a sign; split_words reports that case itself.
    if (count_ < MaxWords) slots_[static_cast<std::size_t>(++count_)] = word;
}

void WordList::remove(int k) {
    if (k < 1 || k > count_) return;
    for (int i = k; i < count_; ++i) slots_[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(i + 1)];
    slots_[static_cast<std::size_t>(count_)].clear();
    --count_;
}

// On a full list the count stays and the last word is pushed out. The shift runs from the back so
// that each word is copied before its slot is overwritten.
void WordList::insert_front(std::string_view word) {
    if (count_ < MaxWords) ++count_;
    for (int i = count_; i > 1; --i) slots_[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(i - 1)];
    slots_[1] = word;
}

void WordList::clear() {
    for (WordStr& w : slots_) w.clear();
    count_ = 0;
}

// ---------------------------------------------------------------------------
// The whole line.

namespace {

// Whether the line holds a pattern of the passes below: each holds a comma
// or a semicolon, or is two blanks or one of the phrases checked here. A
// line that holds none is left as it is by every pass.
bool may_normalise(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ',' || c == ';') return true;
        if (c != ' ' || i + 1 == line.size()) continue;
        const std::string_view from = line.substr(i);
        switch (line[i + 1]) {
            case ' ': return true;
            case 'A': if (from.starts_with(" AND ")) return true; break;
            case 'I': if (from.starts_with(" IN TO ")) return true; break;
            case 'N': if (from.starts_with(" NEAR BY ") || from.starts_with(" NEXT TO ")) return true; break;
            default: break;
        }
    }
    return false;
}

}  // namespace

void normalise_line(Game&, LineStr& line) {
    if (!may_normalise(line.view())) return;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> passes{{
        {",", " AND "},
        {";", " AND "},
        {"  ", " "},
        {" AND AND ", " AND "},
        {" AND THEN ", " AND "},
        {" IN TO ", " INTO "},
        {" NEAR BY ", " BY "},
        {" NEXT TO ", " NEAR "},
    }};
    for (const auto& [pattern, replacement] : passes) replace_all(pattern, replacement, line, false);
}

void take_addressee(Game& g, LineStr& line) {
    ParseState& p = g.parse;
    WordStr name = first_word(line.view());
    int16_t n = find_creature(g, name.view());
    // The group words are tested after the lookup and override it, even if a creature bears such a
    // name.
    if (name == "ANYONE" || name == "ANYBODY") n = AnyoneAddressee;
    if (name == "EVERYONE" || name == "EVERYBODY") n = EveryoneAddressee;
    // Without an addressee the line is left whole, so its first word is still there to be read as
    // the verb.
    if (n == 0) {
        p.addressee_name.clear();
        p.addressee = 0;
        return;
    }
    p.addressee = n;
    std::string shown = ascii::lower_case(name.view());
    if (!shown.empty()) shown[0] = ascii::upper(shown[0]);
    p.addressee_name = shown;
    line = rest_after_first_word(line.view());
    // normalise_line turns the comma of "BOB, GO NORTH" into AND; that AND is dropped here so the
    // command starts at GO.
    if (first_word(line.view()) == "AND") line = rest_after_first_word(line.view());
}

// ---------------------------------------------------------------------------
// Words of one command.

void remove_word(WordList& words, int k) { words.remove(k); }

bool is_noise_word(std::string_view word) {
    static constexpr std::array<std::string_view, 7> noise_words{"THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY"};
    for (std::string_view noise : noise_words) {
        if (word == noise) return true;
    }
    return false;
}

void split_words(Game& g, std::string_view text, WordList& words) {
    words.clear();
    std::size_t pos = skip_separators(text, 0);
    while (pos < text.size() && words.count() < MaxWords) {
        std::size_t start = pos;
        // Inside a word an apostrophe goes on: DON'T is one word.
        while (pos < text.size() && (is_word_char(text[pos]) || text[pos] == '\'')) ++pos;
        words.push_back(text.substr(start, pos - start));
        pos = skip_separators(text, pos);
    }
    // Trailing separators are already skipped, so exactly MaxWords words pass and only further
    // text fails. Noise words are still in the list at this point and count towards the limit.
    if (words.count() == MaxWords && pos < text.size()) {
        g.out.write_line("Too many words in sentence");
        g.parse.parse_failed = true;
    }
    // After a removal k stays, because the next word has moved into its place: in "THE A LAMP" the
    // A is tested at position 1 as well.
    for (int k = 1; k <= words.count();) {
        if (is_noise_word(words[k].view())) {
            remove_word(words, k);
        } else {
            ++k;
        }
    }
}

bool is_verb(const Game& g, std::string_view word) {
    if (word.empty()) return false;
    if (word == "VERB") return true;
    const WordIndex& index = g.world.words;
    // Verb number 0 counts as a verb here, whereas synonym_verb keeps 0 for no match.
    if (index.answers_for(word)) return index.verb(index.find(word)) >= 0;
    int last = std::min<int>(g.world.last_verb, VerbCount - 1);
    for (int i = 0; i <= last; ++i) {
        if (g.world.verbs[static_cast<std::size_t>(i)] == word) return true;
    }
    return false;
}

namespace {

// Single letters and short forms that stand for a verb.
std::string_view expand_abbreviation(std::string_view w) {
    // This runs before the verb groups, so a short form can begin a two-word verb: "L AT" becomes
    // "LOOK AT" and then EXAMINE.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> table{{
        {"E", "EAST"}, {"S", "SOUTH"}, {"N", "NORTH"}, {"W", "WEST"}, {"U", "UP"},
        {"D", "DOWN"}, {"L", "LOOK"}, {"I", "INVENTORY"}, {"H", "HELP"}, {"Q", "QUIT"},
        {"EX", "EXAMINE"}, {"NE", "NORTHEAST"}, {"SE", "SOUTHEAST"}, {"NW", "NORTHWEST"}, {"SW", "SOUTHWEST"},
        {"EXT", "EXTINGUISH"}, {"LEAVE", "EXIT"},
    }};
    for (const auto& [typed, verb] : table) {
        if (w == typed) return verb;
    }
    return w;
}

// A verb of two words ("PICK UP"), or one of a group of words with the
// same meaning. Only the first row that fits applies.
struct VerbGroup {
    std::array<std::string_view, 4> first;  // W1 is one of these
    std::array<std::string_view, 2> second;  // and W2 one of these; none = any W2
    std::string_view verb;
    std::string_view typed;                  // typed_verb; empty = W1 as it stood
};

// Since the first fitting row wins, two-word rows must stand above the general row for the same
// word. With TAKE/GET placed first, "TAKE OFF HAT" would become GET and leave OFF among the words.
constexpr std::array<VerbGroup, 18> verb_groups{{
    {{"PICK"}, {"UP"}, "GET", "PICK UP"},
    {{"TAKE"}, {"OFF"}, "REMOVE", "TAKE OFF"},
    {{"TAKE", "GET"}, {}, "GET", ""},
    {{"THROW", "CAST", "DUMP"}, {}, "THROW", ""},
    {{"SCREAM", "YELL", "SHOUT"}, {}, "YELL", ""},
    {{"EXAMINE", "INSPECT", "CHECK"}, {}, "EXAMINE", ""},
    {{"KILL", "ATTACK", "HIT", "FIGHT"}, {}, "ATTACK", ""},
    {{"PUSH", "TOUCH"}, {}, "PUSH", ""},
    {{"SHOOT", "FIRE"}, {}, "FIRE", ""},
    {{"CLOSE", "SHUT"}, {}, "CLOSE", ""},
    {{"LOOK"}, {"AT", "IN"}, "EXAMINE", "LOOK AT"},
    {{"GO"}, {"IN", "INTO"}, "ENTER", "GO INTO"},
    {{"TALK"}, {"TO"}, "TELL", "TALK TO"},
    {{"TALK"}, {"WITH"}, "TELL", "TALK WITH"},
    {{"PUT"}, {"DOWN"}, "DROP", "PUT DOWN"},
    {{"PUT"}, {"ON"}, "WEAR", "PUT ON"},
    {{"PUT"}, {"OUT"}, "EXTINGUISH", "PUT OUT"},
    {{"PUT", "PLACE"}, {}, "PUT", ""},
}};

// The items of a list come first; an empty one ends it.
bool one_of(std::string_view w, const auto& list) {
    for (std::string_view item : list) {
        if (item.empty()) return false;
        if (w == item) return true;
    }
    return false;
}

void apply_verb_group(Game& g, WordList& words) {
    const std::string_view w1 = words[1].view();
    for (const VerbGroup& row : verb_groups) {
        if (!one_of(w1, row.first)) continue;
        bool two_words = !row.second[0].empty();
        if (two_words && !one_of(words[2].view(), row.second)) continue;
        // The typed word is set before word 1 is replaced: w1 views it.
        g.parse.typed_verb = row.typed.empty() ? w1 : row.typed;
        words.set(1, row.verb);
        if (two_words) remove_word(words, 2);
        return;
    }
}

// The last verb whose synonym line holds the word; 0 for none.
int synonym_verb(const World& w, std::string_view word) {
    if (w.words.answers_for(word)) return w.words.synonym_of(w.words.find(word));
    int verb = 0;
    // There is no early exit, so a word listed under verbs 3 and 9 gives 9. Starting at 1 leaves 0
    // free to mean none.
    for (int i = 1; i < VerbCount; ++i) {
        if (list_holds(w.verb_synonyms[static_cast<std::size_t>(i)].view(), word)) verb = i;
    }
    return verb;
}

}  // namespace

bool normalise_verb(Game& g, WordList& words) {
    ParseState& p = g.parse;
    World& w = g.world;
    p.typed_verb = " ";
    if (words.count() >= 1) {
        words.set(1, expand_abbreviation(words[1].view()));
        apply_verb_group(g, words);

        // The game's synonyms, then the room's own verb words. An empty word
        // never matches, whatever blanks a list holds.
        const WordStr typed = words[1];
        if (!typed.empty()) {
            if (const int verb = synonym_verb(w, typed.view()); verb != 0) {
                words.set(1, w.verbs[static_cast<std::size_t>(verb)].view());
                p.typed_verb = typed;
            }
            if (w.is_room(w.current_room)) {
                const Room& room = w.room(w.current_room);
                if (list_holds(room.replace_list.view(), typed.view())) {
                    words.set(1, room.replace_word.view());
                    p.typed_verb = typed;
                }
            }
        }
        if (words[1] == "CHANGE_LOCATION") words.set(1, "CHANGE_LOCATIONS");
    }
    bool known = is_verb(g, words[1].view());
    if (known) {
        if (p.typed_verb == " ") p.typed_verb = words[1];
    } else {
        p.typed_verb = p.previous_verb;
    }
    for (std::size_t i = 0; i < p.typed_verb.size(); ++i) p.typed_verb.set_char(i, ascii::lower(p.typed_verb[i]));
    return known;
}

}  // namespace talvo
