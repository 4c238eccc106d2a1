// The dumper's working state, shared by its files: dumper.cpp (reading a
// game and checking its dump), dump_objects.cpp (ids, [game], rooms, nouns,
// creatures), dump_texts.cpp (TOML strings, texts, messages, questions,
// synonyms) and dump_commands.cpp (meta-commands).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dumper.h"

namespace talvo::dump {

// ---- TOML text ----

// Game text (code page 437) as the inside of a TOML string.
[[nodiscard]] std::string escaped(std::string_view bytes, bool multi_line);
[[nodiscard]] std::string toml_string(std::string_view bytes);
// A text of several lines as the compiler reads it back.
[[nodiscard]] std::string text_value(const std::vector<std::string>& lines);
// " A B C " as ["A", "B", "C"] when the compiler makes that line of them.
[[nodiscard]] std::optional<std::string> word_list(std::string_view line);
[[nodiscard]] std::string words_value(std::string_view line);

class Dumper {
public:
    Dumper(const GameImage& image, bool raw_texts, bool raw_commands);
    std::string run();
    // The ids the dump gives rooms, nouns and creatures, by number.
    std::map<int, std::string> ids() {
        make_ids();
        return ids_;
    }

private:
    // A reference: an id where the number names an object the dump holds,
    // a location word, or the number.
    enum Kinds : unsigned { Rooms = 1, Nouns = 2, Creatures = 4, Places = 8, Anything = 15 };

    struct TextSlot {
        const DescrRange* range;
        int order;
    };

    // dump_objects.cpp
    bool is_empty_room(int r) const;
    bool is_empty_noun(int n) const;
    bool is_empty_creature(int c) const;
    static bool no_text(const DescrRange& r) { return r.first == 0 && r.lines == 0; }
    void make_ids();
    [[nodiscard]] int16_t count(int location) const;
    void compute_counts();
    static unsigned kind_of(int number);
    std::string ref(int number, unsigned kinds) const;
    void synonyms_of(std::string_view key, std::string_view synonyms, bool has_synonyms);
    void header(const char* table, int number, int& previous);
    int first_room() const;
    int highest(int first, int last, int none) const;
    void game();
    void rooms();
    void nouns();
    void creatures();

    // dump_texts.cpp
    std::vector<TextSlot> text_slots() const;
    bool canonical_texts() const;
    std::string text_of(const DescrRange& r) const;
    void text(std::string_view key, const DescrRange& r);
    void raw_lines();
    static std::string file_text(const std::vector<std::string>& lines);
    void synonyms();
    void questions();
    void messages();

    // dump_commands.cpp
    static unsigned operand_kind(int token, int p);
    std::string operand_text(int token, int p, int16_t value) const;
    std::optional<std::string> token_text(const std::array<int16_t, TokenSlots>& slots) const;
    static bool has_redirect(const std::array<int16_t, TokenSlots>& slots);
    static std::string slots_text(const std::array<int16_t, TokenSlots>& slots);
    std::string list_name(int index) const;
    void tokens_of(const MetaCommand& c, bool tokens_allowed);
    bool canonical_commands(std::vector<std::pair<int, int>>& owner) const;
    void commands();
    void redirect(const MetaCommand& t);

    // output helpers
    void line(const std::string& text) { out_ += text + "\n"; }
    void number(std::string_view key, int value, int fallback = 0) {
        if (value != fallback) line(std::string(key) + " = " + std::to_string(value));
    }
    void flag(std::string_view key, bool value) {
        if (value) line(std::string(key) + " = true");
    }
    void word(std::string_view key, std::string_view value, std::string_view fallback = "") {
        if (value != fallback) line(std::string(key) + " = " + toml_string(value));
    }
    void reference(std::string_view key, int value, unsigned kinds) {
        if (value != 0) line(std::string(key) + " = " + ref(value, kinds));
    }

    const GameImage& g_;
    std::unique_ptr<World> verbs_;
    const World& w_;
    bool raw_texts_;
    bool raw_commands_;
    bool texts_ok_ = false;
    std::map<int, std::string> ids_;
    std::map<int, int> counts_;
    std::string out_;
};

}  // namespace talvo::dump
