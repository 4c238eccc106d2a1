// Printing the author's texts from the description file, with their
// placeholders and paging.
#include "texts/texts.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "parser/parser.h"

namespace talvo {
namespace {

// "#VAR" and "#CTR": the characters after the marker are dropped one by one
// until a digit comes; then every "#VAR#" (or "#CTR#": `hash_form`) shows
// that value. A marker with nothing after it is dropped as well, so the loop always ends:
// every round makes the line shorter or replaces a marker by digits.
template <std::size_t N>
void substitute_numbers(LineStr& line, std::string_view marker, std::string_view hash_form,
                        const std::array<int16_t, N>& values) {
    for (std::size_t at = line.view().find(marker); at != std::string_view::npos; at = line.view().find(marker)) {
        std::size_t next = at + marker.size();
        if (next >= line.size()) {
            line.erase(at, marker.size());
            continue;
        }
        char c = line[next];
        line.erase(next, 1);
        if (c >= '0' && c <= '9') {
            const std::string value = std::to_string(values[static_cast<std::size_t>(c - '0')]);
            replace_all(hash_form, value, line, false);
        }
    }
}

const DescrRange* find_range(const World& w, DescrKind kind, int number) {
    // Entries outside a table hold no text. HELP and NOUN_DESCR share one
    // table: rooms' help below 200, nouns' descriptions from 200.
    auto at = [number](const auto& table) -> const DescrRange* {
        if (number < 0 || number >= static_cast<int>(table.size())) return nullptr;
        return &table[static_cast<std::size_t>(number)];
    };
    switch (kind) {
        case DescrKind::None: return nullptr;
        case DescrKind::RoomDescr: return at(w.room_descr);
        case DescrKind::Help: return at(w.help_and_noun_descr);
        case DescrKind::Special: return at(w.special_descr);
        case DescrKind::NounDescr: return at(w.help_and_noun_descr);
        case DescrKind::PushDescr: return at(w.push_descr);
        case DescrKind::PullDescr: return at(w.pull_descr);
        case DescrKind::Text: return at(w.text_descr);
        case DescrKind::TurnDescr: return at(w.turn_descr);
        case DescrKind::PlayDescr: return at(w.play_descr);
        case DescrKind::CreatureDescr: return at(w.creature_descr);
        case DescrKind::Message: return at(w.message_descr);
        case DescrKind::Intro: return &w.intro_descr;
    }
    return nullptr;
}

}  // namespace

LineStr substitute_line(Game& g, LineStr line) {
    substitute_in_place(g, line);
    return line;
}

void substitute_in_place(Game& g, LineStr& line) {
    // Most lines hold neither a number's marker nor a word's.
    if (line.view().find('#') != std::string_view::npos) {
        substitute_numbers(line, "#VAR", "#VAR#", g.world.variables);
        substitute_numbers(line, "#CTR", "#CTR#", g.world.counters);
    }
    if (line.view().find('$') != std::string_view::npos) {
        const ParseState& p = g.parse;
        if (line.view().find("$ADJECTIVE$") != std::string_view::npos) {
            int16_t thing = find_object(g, p.noun_word.view());
            replace_all("$ADJECTIVE$", adjective_of(g, thing), line, false);
        }
        replace_all("$PREPOSITION$", p.prep_word, line, true);
        replace_all("$NOUN$", p.noun_word, line, true);
        replace_all("$VERB$", p.typed_verb, line, true);
        replace_all("$OBJECT$", p.object_word, line, true);
        replace_all("$NAME$", p.addressee_name, line, false);
    }
}

void print_description(Game& g, DescrKind kind, int number) {
    World& w = g.world;
    const DescrRange* range = find_range(w, kind, number);
    if (range == nullptr || range->first <= 0) {
        if (w.is_noun(number)) {
            g.out.write_line(w.noun(number).short_descr.view());
        } else if (w.is_creature(number)) {
            g.out.write_line(w.creature(number).short_descr.view());
        } else {
            g.out.write_line("Sorry, I can't describe that.");
        }
    } else {
        // Each line is built in the texts' buffer, which keeps its storage
        // from one text to the next.
        LineStr text = std::move(g.texts.line);
        for (int i = 0; i < range->lines; ++i) {
            page_break(g);
            if (!w.descr_file.read(range->first + i, text)) {
                // The loader checks every range against the file, so this is
                // a file that changed or failed under the game: say so, and
                // leave out the rest of the text.
                g.out.write_line("*** The game's text cannot be read: " + w.descr_file.error() + " ***");
                break;
            }
            substitute_in_place(g, text);
            g.out.write_line(text.view());
            count_lines(g);
        }
        g.texts.line = std::move(text);
    }
    if (w.is_noun(number) && w.noun(number).is_open) list_nouns(g, number, 2);
}
}  // namespace talvo
