// The compiler's working state, shared by its files: compiler.cpp (the
// run and the checks of the whole game), compile_objects.cpp (rooms,
// nouns, creatures, [game]), compile_texts.cpp (texts, messages,
// questions, word lists) and compile_commands.cpp (meta-commands).
#pragma once

#include <toml++/toml.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compiler.h"
#include "table_reader.h"

namespace talvo::source {

enum Kind : unsigned { KindRoom = 1, KindNoun = 2, KindCreature = 4, KindSpecial = 8 };

[[nodiscard]] const char* kind_word(Kind kind);

struct Object {
    int number;
    Kind kind;
    const toml::table* table;
    std::string id;
};

class Compiler {
public:
    Compiler(const toml::table& root, Diagnostics& diagnostics);
    void run(CompiledGame& out);

private:
    struct PendingText {
        DescrRange* range;
        std::vector<std::string> lines;
    };
    struct ExplicitRange {
        const toml::node* node;
        std::string what;
        DescrRange range;
    };
    struct Record {
        MetaCommand command;
        int line;              // of the command's table, or of its redirect target
        int source_number = 0;  // "command N": its place among the [[command]] tables
        int tokens_line = 0;   // of its tokens or slots (the table's line when it has none)
        int index = 0;         // the list it is filed under
    };
    using Lists = std::vector<std::pair<int, std::vector<Record>>>;  // in the order the source first names them

    // Runs `read`; a Failure it throws is filed as an error.
    void guard(const std::function<void()>& read);

    // compile_checks.cpp: the warnings
    void check_warnings(const CompiledGame& out);
    void check_operands(const CompiledGame& out, const Record& record);
    void check_reachable_rooms(const World& w);
    void check_things_in_play(const World& w);
    void check_matching();
    void check_command_words(const World& w, const Record& record);
    void check_creature_presence(const Record& record);
    [[nodiscard]] bool is_thing_word(const World& w, std::string_view word) const;
    [[nodiscard]] std::vector<std::string> thing_words(const World& w) const;
    // The parts of the game whose reading filed an error are not checked
    // for warnings: the objects with the messages and questions (for the
    // operands), the rooms' exits and the game's rooms (for the rooms that
    // nothing leads to), where the things are, and the commands.
    enum class Part { Objects, Exits, Places, Commands };
    [[nodiscard]] bool clean(Part part) const { return failed_.count(part) == 0; }
    // Runs `read` and notes the part failed when it filed an error.
    void read_part(Part part, const std::function<void()>& read);
    std::set<Part> failed_;
    [[nodiscard]] bool defined(int number, unsigned kinds) const;

    // compiler.cpp
    void check_player_rooms(const World& w, const toml::node* game);
    void check_top_level();
    const toml::array* array_of_tables(std::string_view key);
    void compute_counts(World& w);

    // compile_objects.cpp
    void collect_objects();
    static std::string context_of(const Object& object);
    int16_t reference(const toml::node* node, unsigned kinds, const std::string& what);
    int16_t ref_key(TableReader& t, std::string_view key, unsigned kinds, int16_t fallback = 0);
    std::vector<const Object*> objects_of(Kind kind) const;
    void read_rooms(World& w);
    void read_room(World& w, const Object& object);
    void read_exits(Room& room, const toml::node* node, const std::string& what);
    void warn_of_exits(const Room& room, const toml::node* exits, const std::string& what);
    void explicit_count(TableReader& t, int16_t& count, int number);
    void read_nouns(World& w);
    void read_noun(World& w, const Object& object);
    void read_synonyms_of(TableReader& t, LineStr& synonyms, bool& has_synonyms);
    void read_creatures(World& w);
    void read_creature(World& w, const Object& object);
    const toml::node* read_game(CompiledGame& out);
    int16_t maximum(TableReader& t, std::string_view key, int in_use, int none, int limit);
    std::vector<std::string> ids_of(unsigned kinds) const;

    // compile_texts.cpp
    void text(TableReader& t, std::string_view key, int order, DescrRange* range);
    void text_node(const toml::node* node, const std::string& what, int order, DescrRange* range);
    static std::vector<std::string> split_text(const toml::node* node, std::string_view text, const std::string& what);
    void read_raw_lines(CompiledGame& out);
    void lay_out_texts(CompiledGame& out);
    // Texts are laid out in this order, whatever the order of the source.
    static int order_of(int group, int number, int kind) { return (group * 1000 + number) * 8 + kind; }
    // A word list as stored: `one_line` for a list in NAME.DA1's lines, which
    // can hold no line break or Ctrl-Z (a record's string holds any byte).
    std::string synonym_line(const toml::node* node, const std::string& what, bool one_line);
    static std::vector<std::string> file_lines(const toml::node* node, const std::string& what);
    void read_synonyms(World& w);
    void read_questions(World& w);
    void read_messages();

    // compile_commands.cpp
    int list_index(const toml::node* node, const std::string& what, const World& verbs);
    std::array<int16_t, TokenSlots> token_slots(const toml::node* node, const std::string& what, bool& redirects);
    int16_t operand(const toml::node* node, const std::string& word, const std::string& what);
    std::array<int16_t, TokenSlots> raw_slots(const toml::node* node, const std::string& what);
    WordStr command_word(TableReader& t, std::string_view key, std::string_view fallback);
    void read_commands(World& w);
    void read_command(const toml::node& node, int number, bool raw_index, std::vector<Record>& in_order,
                      Lists& lists);
    Record redirect_target(const toml::node* node, const std::string& what, const World& verbs);
    void read_raw_index(World& w, const toml::node* node);
    std::vector<std::string> verb_words() const;

    const toml::table& root_;
    Diagnostics& diagnostics_;
    std::unique_ptr<World> verbs_;
    std::array<DescrRange, MessageCount + 1>* message_ranges_ = nullptr;
    std::map<std::string, int> by_id_;
    std::map<int, Object> by_number_;
    std::multimap<int, PendingText> pending_;
    std::vector<ExplicitRange> explicit_ranges_;
    std::set<int> explicit_counts_;
    const toml::node* meta_switch_ = nullptr;
    const toml::node* count_node_ = nullptr;
    int highest_room_ = 0;
    int highest_noun_ = 0;
    int highest_creature_ = 0;
    std::vector<Record> records_;  // the meta-command records, as laid out
};

}  // namespace talvo::source
