// TOML strings, texts and the raw description lines, [synonyms],
// [[question]] and [messages].
#include <cstdio>

#include "dump_impl.h"
#include "game_text.h"
#include "world/tables.h"

namespace talvo::dump {

std::string escaped(std::string_view bytes, bool multi_line) {
    std::string utf8 = game_text_to_utf8(bytes);
    std::string out;
    for (char c : utf8) {
        // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would be negative,
        // pass the u < 0x20 test and be torn into escapes.
        auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\n' && multi_line) {
            out += '\n';
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string toml_string(std::string_view bytes) { return "\"" + escaped(bytes, false) + "\""; }

// A text of several lines as the compiler reads it back.
std::string text_value(const std::vector<std::string>& lines) {
    if (lines.size() == 1 && !lines[0].empty()) return toml_string(lines[0]);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    // An empty last line needs a line break of its own: {"A", ""} gives A and two breaks, while
    // {"A", "B"} ends right after B. The break after the opening quotes does not count, since TOML
    // drops it.
    if (lines.back().empty()) joined += '\n';
    return "\"\"\"\n" + escaped(joined, true) + "\"\"\"";
}

// " A B C " as ["A", "B", "C"] when the compiler makes that line of them.
std::optional<std::string> word_list(std::string_view line) {
    if (line.size() < 3 || line.front() != ' ' || line.back() != ' ') return std::nullopt;
    std::string out = "[";
    std::size_t i = 1;
    bool first = true;
    while (i < line.size()) {
        // The blank at the end of the line guarantees a hit even for the last word; i then equals
        // line.size() and the loop ends.
        std::size_t end = line.find(' ', i);
        if (end == i) return std::nullopt;  // two blanks in a row
        std::string_view word = line.substr(i, end - i);
        out += (first ? "" : ", ") + toml_string(word);
        first = false;
        i = end + 1;
    }
    return out + "]";
}

std::string words_value(std::string_view line) {
    if (auto list = word_list(line)) return *list;
    return toml_string(line);
}
// The order of the slots is the layout that canonical_texts tests against, so moving a loop
// changes which games pass. The slots point into w_. help_descr is indexed by room numbers and by
// noun numbers.
std::vector<Dumper::TextSlot> Dumper::text_slots() const {
    std::vector<TextSlot> slots;
    slots.push_back({&w_.intro_descr, 0});
    for (int m = 1; m <= MessageCount; ++m) slots.push_back({&w_.message_descr[static_cast<std::size_t>(m)], 0});
    for (int r = FirstRoom; r <= w_.max_room; ++r) {
        auto i = static_cast<std::size_t>(r);
        for (const DescrRange* range : {&w_.room_descr[i], &w_.help_descr[i], &w_.special_descr[i]}) {
            slots.push_back({range, 0});
        }
    }
    for (int n = FirstNoun; n <= w_.max_noun; ++n) {
        auto i = static_cast<std::size_t>(n);
        for (const DescrRange* range : {&w_.help_descr[i], &w_.push_descr[i], &w_.pull_descr[i],
                                        &w_.text_descr[i], &w_.turn_descr[i], &w_.play_descr[i]}) {
            slots.push_back({range, 0});
        }
    }
    if (w_.max_creature > 0) {
        for (int c = FirstCreature; c <= w_.max_creature; ++c) {
            slots.push_back({&w_.creature_descr[static_cast<std::size_t>(c)], 0});
        }
    }
    return slots;
}

bool Dumper::canonical_texts() const {
    if (g_.descr_lines.empty() || !g_.descr_lines[0].empty()) return false;
    long next = 1;
    for (const TextSlot& slot : text_slots()) {
        const DescrRange& r = *slot.range;
        if (no_text(r)) continue;
        if (r.first != next || r.lines <= 0) return false;
        next += r.lines;
    }
    // Lines left over after the last text belong to no slot and would be lost from the readable
    // form, so they count against it.
    return next == static_cast<long>(g_.descr_lines.size());
}

std::string Dumper::text_of(const DescrRange& r) const {
    if (!texts_ok_) return "{ first = " + std::to_string(r.first) + ", lines = " + std::to_string(r.lines) + " }";
    std::vector<std::string> lines;
    for (int k = 0; k < r.lines; ++k) lines.push_back(g_.descr_lines[static_cast<std::size_t>(r.first + k)].str());
    return text_value(lines);
}

void Dumper::text(std::string_view key, const DescrRange& r) {
    if (no_text(r)) return;
    line(std::string(key) + " = " + text_of(r));
}

void Dumper::raw_lines() {
    if (texts_ok_) return;
    out_ += "\n[descriptions]\nlines = [\n";
    for (const LineStr& l : g_.descr_lines) out_ += "    " + toml_string(l.view()) + ",\n";
    out_ += "]\n";
}

std::string Dumper::file_text(const std::vector<std::string>& lines) {
    // text_value reads the last line and so needs at least one. No lines give an empty string,
    // while a single empty line gives a line break.
    if (lines.empty()) return "\"\"";
    return text_value(lines);
}

void Dumper::synonyms() {
    bool any = false;
    for (int v = 0; v <= LastVerb; ++v) {
        const LineStr& s = w_.verb_synonyms[static_cast<std::size_t>(v)];
        if (s.empty()) continue;
        if (!any) line("\n[synonyms]");
        any = true;
        line(std::string(builtin_verb(v)) + " = " + words_value(s.view()));
    }
}

void Dumper::questions() {
    int previous = 0;
    for (int q = 1; q <= QuestionCount; ++q) {
        auto i = static_cast<std::size_t>(q);
        if (w_.questions[i] == "NONE" && w_.answers[i] == "NONE") continue;
        line("\n[[question]]");
        // The number is written only after a gap: with questions 1, 2 and 4 in use, 4 alone gets
        // one.
        if (q != previous + 1) line("number = " + std::to_string(q));
        previous = q;
        line("text = " + toml_string(w_.questions[i].view()));
        line("answer = " + toml_string(w_.answers[i].view()));
    }
}

void Dumper::messages() {
    bool any = false;
    for (int m = 1; m <= MessageCount; ++m) {
        const DescrRange& r = w_.message_descr[static_cast<std::size_t>(m)];
        if (no_text(r)) continue;
        if (!any) line("\n[messages]");
        any = true;
        line(std::to_string(m) + " = " + text_of(r));
    }
}

}  // namespace talvo::dump
