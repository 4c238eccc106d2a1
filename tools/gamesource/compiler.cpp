#include "compiler.h"

#include <toml++/toml.h>

#include <map>
#include <memory>
#include <set>

#include "platform/files.h"
#include "game_text.h"
#include "world/tables.h"

namespace talvo {

std::string CompileError::text() const {
    std::string where = file;
    if (line > 0) where += ":" + std::to_string(line);
    return where + ": " + message;
}

namespace {

// A world holding only the built-in verb table, for looking words up.
std::unique_ptr<World> verb_world() {
    auto world = std::make_unique<World>();
    init_verb_table(*world);
    return world;
}

struct Failure {
    int line;
    std::string message;
};

[[noreturn]] void fail(const toml::node* at, std::string message) {
    int line = at != nullptr ? static_cast<int>(at->source().begin.line) : 0;
    throw Failure{line, std::move(message)};
}

[[noreturn]] void fail_line(int line, std::string message) { throw Failure{line, std::move(message)}; }

enum Kind : unsigned { KindRoom = 1, KindNoun = 2, KindCreature = 4, KindSpecial = 8 };

struct Object {
    int number;
    Kind kind;
    const toml::table* table;
    std::string id;
};

const char* kind_word(Kind kind) {
    switch (kind) {
    case KindRoom: return "room";
    case KindNoun: return "noun";
    case KindCreature: return "creature";
    default: return "place";
    }
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Game text in the source is UTF-8; the game files hold code page 437.
std::string to_game_text(const toml::node* at, std::string_view text, const std::string& what) {
    std::size_t bad = 0;
    std::optional<std::string> bytes = utf8_to_game_text(text, &bad);
    if (!bytes) fail(at, what + ": the character at position " + std::to_string(bad + 1) + " has no code page 437 form");
    return *bytes;
}

// One line of text for a file of lines: no line breaks, no Ctrl-Z.
void check_single_line(const toml::node* at, std::string_view text, const std::string& what) {
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\x1A') fail(at, what + ": a line break or Ctrl-Z cannot be stored here");
    }
}

// Reads the keys of one table, and reports those it did not use.
class TableReader {
public:
    TableReader(const toml::table& table, std::string context) : table_(table), context_(std::move(context)) {}

    const toml::node* get(std::string_view key) {
        used_.insert(std::string(key));
        return table_.get(key);
    }
    [[nodiscard]] bool has(std::string_view key) const { return table_.contains(key); }
    [[nodiscard]] const std::string& context() const { return context_; }
    [[nodiscard]] const toml::table& table() const { return table_; }
    [[nodiscard]] std::string what(std::string_view key) const { return context_ + std::string(key); }

    bool boolean(std::string_view key, bool fallback) {
        const toml::node* node = get(key);
        if (node == nullptr) return fallback;
        if (!node->is_boolean()) fail(node, what(key) + " must be true or false");
        return node->as_boolean()->get();
    }

    long integer(std::string_view key, long fallback, long low, long high) {
        const toml::node* node = get(key);
        if (node == nullptr) return fallback;
        if (!node->is_integer()) fail(node, what(key) + " must be a whole number");
        int64_t value = node->as_integer()->get();
        if (value < low || value > high) {
            fail(node, what(key) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
        }
        return static_cast<long>(value);
    }
    int16_t int16(std::string_view key, int16_t fallback = 0) {
        return static_cast<int16_t>(integer(key, fallback, -32768, 32767));
    }

    // A string of at most `max` characters of game text.
    std::optional<std::string> word(std::string_view key, std::size_t max) {
        const toml::node* node = get(key);
        if (node == nullptr) return std::nullopt;
        if (!node->is_string()) fail(node, what(key) + " must be a string");
        std::string text = to_game_text(node, node->as_string()->get(), what(key));
        if (text.size() > max) {
            fail(node, what(key) + " is " + std::to_string(text.size()) + " characters long; at most " +
                           std::to_string(max) + " fit");
        }
        return text;
    }

    void finish() const {
        // A nested table's context ends in "." ("exits."): say "exits: ".
        std::string where = context_;
        if (!where.empty() && where.back() == '.') where.replace(where.size() - 1, 1, ": ");
        for (auto&& [key, node] : table_) {
            if (used_.count(std::string(key.str())) == 0) {
                fail(&node, where + "unknown key " + in_quotes(key.str()));
            }
        }
    }

private:
    const toml::table& table_;
    std::string context_;
    std::set<std::string> used_;
};

class Compiler {
public:
    explicit Compiler(const toml::table& root) : root_(root) {}

    void run(CompiledGame& out) {
        check_top_level();
        collect_objects();
        World& w = out.world;
        message_ranges_ = &w.message_descr;
        w.verb_synonyms.fill(LineStr());
        for (int q = 1; q <= QuestionCount; ++q) {
            w.questions[static_cast<std::size_t>(q)] = "NONE";
            w.answers[static_cast<std::size_t>(q)] = "NONE";
        }
        w.command_start.fill(0);
        w.command_end.fill(-1);
        read_raw_lines(out);
        read_rooms(w);
        read_nouns(w);
        read_creatures(w);
        const toml::node* start_node = read_game(out);
        read_synonyms(w);
        read_questions(w);
        read_messages();
        read_commands(w);
        lay_out_texts(out);
        compute_counts(w);
        check_player_rooms(w, start_node);
    }

private:
    // The player always stands in a room: the game needs one to start in, and
    // one to come back to while resurrections are on offer.
    void check_player_rooms(const World& w, const toml::node* game) const {
        const toml::table* t = game != nullptr ? game->as_table() : nullptr;
        auto at = [&](std::string_view key) { return t != nullptr && t->get(key) != nullptr ? t->get(key) : game; };
        if (!w.is_room(w.start_room)) {
            fail(at("start_room"), highest_room_ > 0 ? "game: start_room must be a room of the game"
                                                     : "the game has no room: add a [[room]]");
        }
        if (w.max_lives > 0 && !w.is_room(w.resurrection_room)) {
            fail(at("resurrection_room"), "game: resurrection_room must be a room of the game");
        }
    }

    // ---- top level and objects ----

    void check_top_level() {
        static const std::set<std::string> known{"game",  "synonyms", "messages", "question",   "room",
                                                 "noun",  "creature", "command",  "descriptions", "command_index"};
        for (auto&& [key, node] : root_) {
            if (known.count(std::string(key.str())) == 0) fail(&node, "unknown section " + in_quotes(key.str()));
        }
    }

    const toml::array* array_of_tables(std::string_view key) {
        const toml::node* node = root_.get(key);
        if (node == nullptr) return nullptr;
        const toml::array* array = node->as_array();
        if (array == nullptr || !array->is_array_of_tables()) {
            fail(node, "[[" + std::string(key) + "]] must be written as an array of tables");
        }
        return array;
    }

    void collect_objects() {
        struct Range {
            const char* key;
            Kind kind;
            int first;
            int last;
        };
        for (Range range : {Range{"room", KindRoom, FirstRoom, LastRoomSlot},
                            Range{"noun", KindNoun, FirstNoun, LastNounSlot},
                            Range{"creature", KindCreature, FirstCreature, LastCreatureSlot}}) {
            const toml::array* array = array_of_tables(range.key);
            int next = range.first;
            if (array == nullptr) continue;
            for (const toml::node& node : *array) {
                const toml::table& table = *node.as_table();
                int number = next;
                if (const toml::node* n = table.get("number")) {
                    if (!n->is_integer()) fail(n, std::string(range.key) + ": number must be a whole number");
                    number = static_cast<int>(n->as_integer()->get());
                }
                if (number < range.first || number > range.last) {
                    fail(&node, std::string(range.key) + " number " + std::to_string(number) + " is outside " +
                                    std::to_string(range.first) + ".." + std::to_string(range.last));
                }
                if (by_number_.count(number) != 0) {
                    fail(&node, std::string(range.key) + " number " + std::to_string(number) + " is used twice");
                }
                std::string id;
                if (const toml::node* idn = table.get("id")) {
                    if (!idn->is_string()) fail(idn, std::string(range.key) + ": id must be a string");
                    id = idn->as_string()->get();
                    if (id.empty()) fail(idn, std::string(range.key) + ": id is empty");
                    if (id == "nowhere" || id == "carried" || id == "worn") {
                        fail(idn, "the id " + in_quotes(id) + " is reserved for a location");
                    }
                    if (by_id_.count(id) != 0) fail(idn, "the id " + in_quotes(id) + " is used twice");
                    by_id_[id] = number;
                }
                by_number_[number] = Object{number, range.kind, &table, id};
                next = number + 1;
            }
        }
    }

    static std::string context_of(const Object& object) {
        std::string name = object.id.empty() ? std::to_string(object.number) : in_quotes(object.id);
        return std::string(kind_word(object.kind)) + " " + name + ": ";
    }

    // A room, noun or creature by id or number, or a location word.
    int16_t reference(const toml::node* node, unsigned kinds, const std::string& what) {
        if (node->is_integer()) {
            int64_t value = node->as_integer()->get();
            if (value < -32768 || value > 32767) fail(node, what + " is beyond the range of a number");
            return static_cast<int16_t>(value);
        }
        if (!node->is_string()) fail(node, what + " must be an id or a number");
        const std::string& name = node->as_string()->get();
        if ((kinds & KindSpecial) != 0) {
            if (name == "nowhere") return Nowhere;
            if (name == "carried") return Carried;
            if (name == "worn") return Worn;
        }
        auto found = by_id_.find(name);
        if (found == by_id_.end()) {
            std::string wanted;
            for (Kind k : {KindRoom, KindNoun, KindCreature}) {
                if ((kinds & k) != 0) wanted += wanted.empty() ? kind_word(k) : std::string(" or ") + kind_word(k);
            }
            fail(node, what + ": no " + wanted + " has the id " + in_quotes(name));
        }
        const Object& object = by_number_.at(found->second);
        if ((kinds & object.kind) == 0) {
            fail(node, what + ": " + in_quotes(name) + " is a " + kind_word(object.kind) + ", which does not fit here");
        }
        return static_cast<int16_t>(object.number);
    }

    int16_t ref_key(TableReader& t, std::string_view key, unsigned kinds, int16_t fallback = 0) {
        const toml::node* node = t.get(key);
        if (node == nullptr) return fallback;
        return reference(node, kinds, t.what(key));
    }

    // ---- texts ----

    struct PendingText {
        DescrRange* range;
        std::vector<std::string> lines;
    };

    // A text: a string whose lines become description lines (one final
    // line break dropped; "" is no text), or { first, lines } naming lines
    // of the [descriptions] section.
    void text(TableReader& t, std::string_view key, int order, DescrRange* range) {
        const toml::node* node = t.get(key);
        if (node == nullptr) return;
        text_node(node, t.what(key), order, range);
    }

    void text_node(const toml::node* node, const std::string& what, int order, DescrRange* range) {
        if (const toml::table* explicit_range = node->as_table()) {
            TableReader r(*explicit_range, what + ".");
            range->first = r.int16("first");
            range->lines = r.int16("lines");
            r.finish();
            explicit_ranges_.push_back({node, what, *range});
            return;
        }
        if (!node->is_string()) fail(node, what + " must be a string of text");
        pending_.emplace(order, PendingText{range, split_text(node, node->as_string()->get(), what)});
    }

    static std::vector<std::string> split_text(const toml::node* node, std::string_view text,
                                               const std::string& what) {
        std::vector<std::string> lines;
        if (text.empty()) return lines;
        std::string bytes = to_game_text(node, text, what);
        if (bytes.back() == '\n') bytes.pop_back();
        std::size_t start = 0;
        while (true) {
            std::size_t end = bytes.find('\n', start);
            std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > 80) {
                fail(node, what + ": line " + std::to_string(lines.size() + 1) + " is " + std::to_string(line.size()) +
                               " characters long; at most 80 fit");
            }
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    void read_raw_lines(CompiledGame& out) {
        const toml::node* node = root_.get("descriptions");
        if (node == nullptr) {
            out.descr_lines.emplace_back();  // record 0 starts no text
            return;
        }
        if (!node->is_table()) fail(node, "[descriptions] must be a table");
        TableReader t(*node->as_table(), "descriptions: ");
        const toml::node* lines = t.get("lines");
        t.finish();
        if (lines == nullptr) {
            out.descr_lines.emplace_back();
            return;
        }
        if (!lines->is_array()) fail(lines, "descriptions: lines must be an array of strings");
        for (const toml::node& line : *lines->as_array()) {
            if (!line.is_string()) fail(&line, "descriptions: lines must be an array of strings");
            std::string bytes = to_game_text(&line, line.as_string()->get(), "descriptions: line");
            if (bytes.size() > 80) fail(&line, "descriptions: a line is longer than 80 characters");
            out.descr_lines.emplace_back(bytes);
        }
        if (out.descr_lines.empty()) out.descr_lines.emplace_back();
    }

    void lay_out_texts(CompiledGame& out) {
        for (auto& [order, text] : pending_) {
            if (text.lines.empty()) continue;
            if (out.descr_lines.size() + text.lines.size() > 32767) {
                fail_line(0, "the texts need more than 32767 description lines");
            }
            text.range->first = static_cast<int16_t>(out.descr_lines.size());
            text.range->lines = static_cast<int16_t>(text.lines.size());
            for (const std::string& line : text.lines) out.descr_lines.emplace_back(line);
        }
        auto total = static_cast<long>(out.descr_lines.size());
        for (const auto& e : explicit_ranges_) {
            if (e.range.first > 0 && e.range.lines > 0 && e.range.first + static_cast<long>(e.range.lines) > total) {
                fail(e.node, e.what + " runs past the end of the description lines (" + std::to_string(total) + ")");
            }
        }
    }

    // Texts are laid out in this order, whatever the order of the source.
    static int order_of(int group, int number, int kind) { return (group * 1000 + number) * 8 + kind; }

    // ---- records ----

    std::string synonym_line(const toml::node* node, const std::string& what) {
        if (node->is_string()) {
            std::string raw = to_game_text(node, node->as_string()->get(), what);
            if (raw.size() > 80) fail(node, what + " is longer than 80 characters");
            check_single_line(node, raw, what);
            return raw;
        }
        if (!node->is_array()) fail(node, what + " must be an array of words (or a string kept as it is)");
        std::string line = " ";
        for (const toml::node& word : *node->as_array()) {
            if (!word.is_string()) fail(&word, what + ": every word must be a string");
            std::string bytes = to_game_text(&word, word.as_string()->get(), what);
            if (bytes.empty() || bytes.find(' ') != std::string::npos) fail(&word, what + ": a word holds no blanks");
            check_single_line(&word, bytes, what);
            line += bytes + " ";
        }
        if (line.size() > 80) fail(node, what + " makes a line of " + std::to_string(line.size()) + " characters; at most 80 fit");
        if (line == " ") line.clear();
        return line;
    }

    std::vector<const Object*> objects_of(Kind kind) const {
        std::vector<const Object*> list;
        for (const auto& [number, object] : by_number_) {
            if (object.kind == kind) list.push_back(&object);
        }
        return list;
    }

    void read_rooms(World& w) {
        for (int r = FirstRoom; r <= LastRoomSlot; ++r) w.room(r).name = "none";
        for (const Object* object : objects_of(KindRoom)) {
            TableReader t(*object->table, context_of(*object));
            t.get("id");
            t.get("number");
            Room& room = w.room(object->number);
            auto i = static_cast<std::size_t>(object->number);
            auto name = t.word("name", 30);
            if (!name) fail(object->table, t.context() + "a room needs a name");
            room.name = *name;
            room.replace_word = t.word("replace_word", 22).value_or("");
            if (const toml::node* list = t.get("replace_list")) room.replace_list = synonym_line(list, t.what("replace_list"));
            if (const toml::node* exits = t.get("exits")) read_exits(room, exits, t.what("exits"));
            room.special_room = ref_key(t, "special_room", KindRoom);
            room.seen_flag = t.boolean("seen", false);
            room.key_noun = ref_key(t, "key_noun", KindNoun);
            room.locked_door = t.boolean("locked_door", false);
            explicit_count(t, room.item_count, object->number);
            room.points = t.int16("points");
            room.light = ref_key(t, "light", KindNoun);
            room.ends_game = t.boolean("ends_game", false);
            room.wins_game = t.boolean("wins_game", false);
            room.death_room = t.boolean("death_room", false);
            text(t, "description", order_of(2, object->number, 0), &w.room_descr[i]);
            text(t, "help", order_of(2, object->number, 1), &w.help_and_noun_descr[i]);
            text(t, "special", order_of(2, object->number, 2), &w.special_descr[i]);
            t.finish();
            highest_room_ = std::max(highest_room_, object->number);
        }
    }

    void read_exits(Room& room, const toml::node* node, const std::string& what) {
        static constexpr std::array<const char*, ExitCount> Directions{
            "north", "south", "east", "west", "northeast", "northwest", "southeast", "southwest",
            "up",    "down",  "enter", "exit"};
        if (!node->is_table()) fail(node, what + " must be a table of directions");
        TableReader t(*node->as_table(), what + ".");
        for (std::size_t d = 0; d < Directions.size(); ++d) room.exits[d] = ref_key(t, Directions[d], KindRoom);
        t.finish();
    }

    void explicit_count(TableReader& t, int16_t& count, int number) {
        if (t.has("item_count")) {
            count = t.int16("item_count");
            explicit_counts_.insert(number);
        }
    }

    void read_nouns(World& w) {
        for (int n = FirstNoun; n <= LastNounSlot; ++n) {
            w.noun(n).name = "none";
            w.noun(n).position = "none";
        }
        for (const Object* object : objects_of(KindNoun)) {
            TableReader t(*object->table, context_of(*object));
            t.get("id");
            t.get("number");
            Noun& noun = w.noun(object->number);
            auto i = static_cast<std::size_t>(object->number);
            auto name = t.word("name", 22);
            if (!name) fail(object->table, t.context() + "a noun needs a name");
            noun.name = *name;
            noun.short_descr = t.word("short", 80).value_or("");
            noun.adjective = t.word("adjective", 22).value_or("");
            noun.plural = t.boolean("plural", false);
            noun.position = t.word("position", 22).value_or("none");
            noun.has_positioned_nouns = t.boolean("has_positioned_nouns", false);
            noun.near_noun = ref_key(t, "near_noun", KindNoun);
            read_synonyms_of(t, noun.synonyms, noun.has_synonyms);
            noun.location = ref_key(t, "location", KindRoom | KindNoun | KindCreature | KindSpecial);
            noun.weight = t.int16("weight");
            noun.size = t.int16("size");
            noun.key = ref_key(t, "key", KindNoun);
            struct Flag {
                const char* key;
                bool Noun::*member;
            };
            for (Flag flag : {Flag{"pushable", &Noun::pushable}, Flag{"pullable", &Noun::pullable},
                              Flag{"turnable", &Noun::turnable}, Flag{"playable", &Noun::playable},
                              Flag{"readable", &Noun::readable}, Flag{"is_on", &Noun::is_on},
                              Flag{"closable", &Noun::closable}, Flag{"is_open", &Noun::is_open},
                              Flag{"lockable", &Noun::lockable}, Flag{"is_locked", &Noun::is_locked},
                              Flag{"edible", &Noun::edible}, Flag{"wearable", &Noun::wearable},
                              Flag{"drinkable", &Noun::drinkable}, Flag{"poisonous", &Noun::poisonous},
                              Flag{"movable", &Noun::movable}, Flag{"light_source", &Noun::light_source},
                              Flag{"can_shoot", &Noun::can_shoot}}) {
                noun.*flag.member = t.boolean(flag.key, false);
            }
            noun.shots = t.int16("shots");
            noun.points = t.int16("points");
            explicit_count(t, noun.item_count, object->number);
            noun.spare = static_cast<uint8_t>(t.integer("spare", 0, 0, 255));
            text(t, "description", order_of(3, object->number, 0), &w.help_and_noun_descr[i]);
            text(t, "push", order_of(3, object->number, 1), &w.push_descr[i]);
            text(t, "pull", order_of(3, object->number, 2), &w.pull_descr[i]);
            text(t, "text", order_of(3, object->number, 3), &w.text_descr[i]);
            text(t, "turn", order_of(3, object->number, 4), &w.turn_descr[i]);
            text(t, "play", order_of(3, object->number, 5), &w.play_descr[i]);
            t.finish();
            highest_noun_ = std::max(highest_noun_, object->number);
        }
    }

    void read_synonyms_of(TableReader& t, LineStr& synonyms, bool& has_synonyms) {
        const toml::node* node = t.get("synonyms");
        if (node != nullptr) synonyms = synonym_line(node, t.what("synonyms"));
        has_synonyms = t.boolean("has_synonyms", !synonyms.empty());
    }

    void read_creatures(World& w) {
        for (int c = FirstCreature; c <= LastCreatureSlot; ++c) w.creature(c).name = "none";
        for (const Object* object : objects_of(KindCreature)) {
            TableReader t(*object->table, context_of(*object));
            t.get("id");
            t.get("number");
            Creature& creature = w.creature(object->number);
            auto name = t.word("name", 22);
            if (!name) fail(object->table, t.context() + "a creature needs a name");
            creature.name = *name;
            creature.short_descr = t.word("short", 80).value_or("");
            creature.adjective = t.word("adjective", 22).value_or("");
            read_synonyms_of(t, creature.synonyms, creature.has_synonyms);
            creature.follows_player = t.boolean("follows_player", false);
            creature.location = ref_key(t, "location", KindRoom | KindNoun | KindCreature | KindSpecial);
            creature.weapon = ref_key(t, "weapon", KindNoun);
            creature.hostile = t.boolean("hostile", false);
            creature.points = t.int16("points");
            explicit_count(t, creature.item_count, object->number);
            creature.attack_count = t.int16("attack_count");
            creature.attack_limit = t.int16("attack_limit");
            creature.patience = t.int16("patience");
            creature.anger = t.int16("anger");
            if (const toml::node* gender = t.get("gender")) {
                if (gender->is_string()) {
                    const std::string& g = gender->as_string()->get();
                    if (g == "it") creature.gender = 0;
                    else if (g == "she") creature.gender = 1;
                    else if (g == "he") creature.gender = 2;
                    else fail(gender, t.what("gender") + " must be \"it\", \"she\" or \"he\"");
                } else {
                    creature.gender = static_cast<uint8_t>(t.integer("gender", 0, 0, 255));
                }
            }
            text(t, "description", order_of(4, object->number, 0),
                 &w.creature_descr[static_cast<std::size_t>(object->number)]);
            t.finish();
            highest_creature_ = std::max(highest_creature_, object->number);
        }
    }

    // ---- game, synonyms, questions, messages ----

    // Returns the [game] table's node (nullptr when there is none).
    const toml::node* read_game(CompiledGame& out) {
        World& w = out.world;
        const toml::node* node = root_.get("game");
        toml::table empty;
        if (node != nullptr && !node->is_table()) fail(node, "[game] must be a table");
        TableReader t(node != nullptr ? *node->as_table() : empty, "game: ");
        int16_t first_room = highest_room_ > 0 ? static_cast<int16_t>(objects_of(KindRoom).front()->number) : 0;
        w.start_room = ref_key(t, "start_room", KindRoom, first_room);
        w.current_room = w.start_room;
        w.treasure_room = ref_key(t, "treasure_room", KindRoom);
        w.resurrection_room = ref_key(t, "resurrection_room", KindRoom, w.start_room);
        w.max_lives = t.int16("max_lives");
        w.max_score = t.int16("max_score");
        w.max_room = maximum(t, "max_room", highest_room_, 1, LastRoomSlot);
        w.max_noun = maximum(t, "max_noun", highest_noun_, 199, LastNounSlot);
        w.max_creature = maximum(t, "max_creature", highest_creature_, 0, LastCreatureSlot);
        if (t.has("carried_count")) {
            w.carried_count = t.int16("carried_count");
            explicit_counts_.insert(Carried);
        }
        if (t.has("worn_count")) {
            w.worn_count = t.int16("worn_count");
            explicit_counts_.insert(Worn);
        }
        meta_switch_ = t.get("has_meta_commands");
        count_node_ = t.get("command_count");
        text(t, "intro", order_of(0, 0, 0), &w.intro_descr);
        if (const toml::node* title = t.get("title")) out.title = file_lines(title, "game: title");
        if (const toml::node* ins = t.get("instructions")) out.instructions = file_lines(ins, "game: instructions");
        t.finish();
        return node;
    }

    // A highest object number: the highest in use (`none` when there is
    // none), or a higher one given in [game].
    int16_t maximum(TableReader& t, std::string_view key, int in_use, int none, int limit) {
        int fallback = in_use > 0 ? in_use : none;
        long value = t.integer(key, fallback, -32768, limit);
        if (in_use > 0 && value < in_use) {
            fail(t.get(key), t.what(key) + " is below the highest number in use, " + std::to_string(in_use));
        }
        return static_cast<int16_t>(value);
    }

    static std::vector<std::string> file_lines(const toml::node* node, const std::string& what) {
        if (!node->is_string()) fail(node, what + " must be a string of text");
        std::vector<std::string> lines;
        std::string_view text = node->as_string()->get();
        if (text.empty()) return lines;
        std::string bytes = to_game_text(node, text, what);
        if (bytes.back() == '\n') bytes.pop_back();
        std::size_t start = 0;
        while (true) {
            std::size_t end = bytes.find('\n', start);
            std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    void read_synonyms(World& w) {
        const toml::node* node = root_.get("synonyms");
        if (node == nullptr) return;
        if (!node->is_table()) fail(node, "[synonyms] must be a table");
        const World& table = *verbs_;
        for (auto&& [key, value] : *node->as_table()) {
            std::string verb(key.str());
            int number = verb_number(table, verb);
            if (number == 0 && verb != "ANY") fail(&value, "synonyms: " + in_quotes(verb) + " is not a verb of the verb table");
            w.verb_synonyms[static_cast<std::size_t>(number)] = synonym_line(&value, "synonyms: " + verb);
        }
    }

    void read_questions(World& w) {
        const toml::array* array = array_of_tables("question");
        if (array == nullptr) return;
        int next = 1;
        std::set<int> seen;
        for (const toml::node& node : *array) {
            TableReader t(*node.as_table(), "question: ");
            int number = static_cast<int>(t.integer("number", next, 1, QuestionCount));
            if (number > QuestionCount) fail(&node, "more than 25 questions");
            if (!seen.insert(number).second) fail(&node, "question " + std::to_string(number) + " is given twice");
            std::string context = "question " + std::to_string(number) + ": ";
            auto question = t.word("text", 80);
            if (!question) fail(&node, context + "text is missing");
            check_single_line(&node, *question, context + "text");
            std::string answer = t.word("answer", 80).value_or("");
            check_single_line(&node, answer, context + "answer");
            w.questions[static_cast<std::size_t>(number)] = *question;
            w.answers[static_cast<std::size_t>(number)] = answer;
            t.finish();
            next = number + 1;
        }
    }

    void read_messages() {
        const toml::node* node = root_.get("messages");
        if (node == nullptr) return;
        if (!node->is_table()) fail(node, "[messages] must be a table");
        for (auto&& [key, value] : *node->as_table()) {
            std::string number_text(key.str());
            int number = 0;
            for (char c : number_text) {
                if (c < '0' || c > '9' || number > 1000) {
                    number = -1;
                    break;
                }
                number = number * 10 + (c - '0');
            }
            if (number < 1 || number > MessageCount) {
                fail(&value, "messages: " + in_quotes(number_text) + " is not a message number 1..250");
            }
            text_node(&value, "message " + number_text, order_of(1, number, 0),
                      &message_ranges_->at(static_cast<std::size_t>(number)));
        }
    }

    // ---- meta-commands ----

    struct Record {
        MetaCommand command;
        int line;
    };

    int list_index(const toml::node* node, const std::string& what, const World& verbs) {
        if (node->is_integer()) {
            int64_t value = node->as_integer()->get();
            if (value < 0 || value >= IndexCount) fail(node, what + " must be a list number 0..399");
            return static_cast<int>(value);
        }
        if (!node->is_string()) fail(node, what + " must be a verb word, ANYONE, EVERYONE or a creature id");
        const std::string& name = node->as_string()->get();
        if (name == "ANYONE") return IndexAnyone;
        if (name == "EVERYONE") return IndexEveryone;
        int number = verb_number(verbs, name);
        if (number != 0 || name == "ANY") return number;
        auto found = by_id_.find(name);
        if (found != by_id_.end() && by_number_.at(found->second).kind == KindCreature) return found->second;
        fail(node, what + ": " + in_quotes(name) + " is neither a verb word, ANYONE, EVERYONE nor a creature id");
    }

    std::array<int16_t, TokenSlots> token_slots(const toml::node* node, const std::string& what, bool& redirects) {
        std::array<int16_t, TokenSlots> slots{};
        if (!node->is_string()) fail(node, what + " must be a string of token names and operands");
        std::vector<std::string> words;
        std::string_view text = node->as_string()->get();
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
            std::size_t start = i;
            while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
            if (i > start) words.emplace_back(text.substr(start, i - start));
        }
        std::size_t slot = 0;
        auto put = [&](int16_t value) {
            if (slot >= slots.size()) fail(node, what + " need more than 30 slots; a command holds at most 30");
            slots[slot++] = value;
        };
        redirects = false;
        for (std::size_t w = 0; w < words.size(); ++w) {
            const TokenInfo* token = token_by_name(words[w]);
            if (token == nullptr) fail(node, what + ": " + in_quotes(words[w]) + " is not a token name");
            if (token->number == TokenRedirect) redirects = true;
            put(static_cast<int16_t>(token->number));
            for (int k = 0; k < token->operands; ++k) {
                if (w + 1 >= words.size() || token_by_name(words[w + 1]) != nullptr) {
                    fail(node, what + ": " + std::string(token->name) + " takes " + std::to_string(token->operands) +
                                   (token->operands == 1 ? " operand" : " operands"));
                }
                put(operand(node, words[++w], what + ": " + std::string(token->name)));
            }
        }
        return slots;
    }

    int16_t operand(const toml::node* node, const std::string& word, const std::string& what) {
        std::size_t i = 0;
        bool negative = word[0] == '-';
        if (negative || word[0] == '+') i = 1;
        if (i < word.size() && word.find_first_not_of("0123456789", i) == std::string::npos) {
            long value = 0;
            for (; i < word.size(); ++i) {
                value = value * 10 + (word[i] - '0');
                if (value > 32768) break;
            }
            if (negative) value = -value;
            if (value < -32768 || value > 32767) fail(node, what + ": " + word + " is beyond the range of a number");
            return static_cast<int16_t>(value);
        }
        if (word == "nowhere") return Nowhere;
        if (word == "carried") return Carried;
        if (word == "worn") return Worn;
        auto found = by_id_.find(word);
        if (found == by_id_.end()) fail(node, what + ": " + in_quotes(word) + " is neither a number nor an id");
        return static_cast<int16_t>(found->second);
    }

    std::array<int16_t, TokenSlots> raw_slots(const toml::node* node, const std::string& what) {
        std::array<int16_t, TokenSlots> slots{};
        if (!node->is_array() || node->as_array()->size() > slots.size()) {
            fail(node, what + " must be an array of at most 30 numbers");
        }
        std::size_t k = 0;
        for (const toml::node& value : *node->as_array()) {
            if (!value.is_integer() || value.as_integer()->get() < -32768 || value.as_integer()->get() > 32767) {
                fail(&value, what + " must hold numbers from -32768 to 32767");
            }
            slots[k++] = static_cast<int16_t>(value.as_integer()->get());
        }
        return slots;
    }

    WordStr command_word(TableReader& t, std::string_view key, std::string_view fallback) {
        auto word = t.word(key, 22);
        return word ? WordStr(*word) : WordStr(fallback);
    }

    void read_commands(World& w) {
        const World& verbs = *verbs_;
        const toml::node* raw_index = root_.get("command_index");
        std::map<int, std::vector<Record>> lists;  // canonical layout: by list number
        std::vector<Record> in_order;              // explicit layout: source order
        const toml::array* array = array_of_tables("command");
        int number = 0;
        if (array != nullptr) {
            for (const toml::node& node : *array) {
                ++number;
                TableReader t(*node.as_table(), "command " + std::to_string(number) + ": ");
                int index = 0;
                const toml::node* under = t.get("under");
                if (raw_index == nullptr) {
                    if (under == nullptr) fail(&node, t.context() + "under is missing: the verb, ANYONE, EVERYONE or creature it is filed under");
                    index = list_index(under, t.what("under"), verbs);
                } else if (under != nullptr) {
                    fail(under, t.context() + "under cannot be used with an explicit [command_index]");
                }
                std::string default_verb = index <= LastVerb && under != nullptr ? std::string(builtin_verb(index)) : "ANY";
                Record record{MetaCommand{}, static_cast<int>(node.source().begin.line)};
                MetaCommand& c = record.command;
                c.verb_code = static_cast<int16_t>(t.integer("verb_code", index, -32768, 32767));
                c.verb = command_word(t, "verb", default_verb);
                c.noun = command_word(t, "noun", "ANY");
                c.object = command_word(t, "object", "ANY");
                const toml::node* tokens = t.get("tokens");
                const toml::node* slots = t.get("slots");
                bool redirects = false;
                if (tokens != nullptr && slots != nullptr) fail(slots, t.context() + "give tokens or slots, not both");
                if (tokens != nullptr) c.tokens = token_slots(tokens, t.what("tokens"), redirects);
                if (slots != nullptr) c.tokens = raw_slots(slots, t.what("slots"));
                const toml::node* redirect = t.get("redirect");
                if (redirects && redirect == nullptr && raw_index == nullptr) {
                    fail(tokens, t.context() + "REDIRECT needs a redirect = { ... } target");
                }
                if (redirect != nullptr && tokens != nullptr && !redirects) {
                    fail(redirect, t.context() + "a redirect target is given, but no REDIRECT token");
                }
                t.finish();
                std::vector<Record>& list = raw_index == nullptr ? lists[index] : in_order;
                list.push_back(record);
                if (redirect != nullptr) list.push_back(redirect_target(redirect, t.what("redirect"), verbs));
            }
        }
        std::vector<Record> records;
        if (raw_index == nullptr) {
            for (auto& [index, list] : lists) {
                w.command_start[static_cast<std::size_t>(index)] = static_cast<int16_t>(records.size() + 1);
                for (Record& r : list) records.push_back(r);
                w.command_end[static_cast<std::size_t>(index)] = static_cast<int16_t>(records.size());
            }
        } else {
            records = in_order;
            read_raw_index(w, raw_index);
        }
        if (records.size() > static_cast<std::size_t>(MaxCommands)) {
            fail_line(records[MaxCommands].line, "more than 400 meta-command records (REDIRECT targets count too)");
        }
        for (std::size_t k = 0; k < records.size(); ++k) w.commands[k + 1] = records[k].command;
        w.command_count = static_cast<int16_t>(records.size());
        w.has_meta_commands = !records.empty();
        if (meta_switch_ != nullptr) {
            if (!meta_switch_->is_boolean()) fail(meta_switch_, "game: has_meta_commands must be true or false");
            bool value = meta_switch_->as_boolean()->get();
            if (!value && !records.empty()) fail(meta_switch_, "game: has_meta_commands is false, but there are commands");
            w.has_meta_commands = value;
        }
        if (count_node_ != nullptr) {
            if (!records.empty()) fail(count_node_, "game: command_count is computed when there are commands");
            if (!count_node_->is_integer() || count_node_->as_integer()->get() < 0 ||
                count_node_->as_integer()->get() > MaxCommands) {
                fail(count_node_, "game: command_count must be from 0 to 400");
            }
            w.command_count = static_cast<int16_t>(count_node_->as_integer()->get());
        }
        if (raw_index != nullptr && !w.has_meta_commands) {
            fail(raw_index, "[command_index] is given, but the game has no meta-commands");
        }
    }

    Record redirect_target(const toml::node* node, const std::string& what, const World& verbs) {
        if (!node->is_table()) fail(node, what + " must be a table: { verb, noun, object, under }");
        TableReader t(*node->as_table(), what + ".");
        Record record{MetaCommand{}, static_cast<int>(node->source().begin.line)};
        MetaCommand& c = record.command;
        c.verb = command_word(t, "verb", "VERB");
        c.noun = command_word(t, "noun", "NOUN");
        c.object = command_word(t, "object", "OBJECT");
        int index = 0;
        if (const toml::node* under = t.get("under")) {
            index = list_index(under, t.what("under"), verbs);
        } else if (is_verb_word(verbs, c.verb.view()) && c.verb != "VERB") {
            index = verb_number(verbs, c.verb.view());
        } else {
            fail(node, what + ": give under, the list to go on with (the verb is " + in_quotes(c.verb.view()) + ")");
        }
        c.verb_code = static_cast<int16_t>(2000 + index);
        if (const toml::node* slots = t.get("slots")) c.tokens = raw_slots(slots, t.what("slots"));
        t.finish();
        return record;
    }

    void read_raw_index(World& w, const toml::node* node) {
        if (!node->is_table()) fail(node, "[command_index] must be a table");
        TableReader t(*node->as_table(), "command_index: ");
        const toml::node* entries = t.get("entries");
        t.finish();
        if (entries == nullptr) return;
        if (!entries->is_array()) fail(entries, "command_index: entries must be an array of [list, start, end]");
        for (const toml::node& entry : *entries->as_array()) {
            const toml::array* triple = entry.as_array();
            if (triple == nullptr || triple->size() != 3 || !triple->get(0)->is_integer() ||
                !triple->get(1)->is_integer() || !triple->get(2)->is_integer()) {
                fail(&entry, "command_index: every entry is [list, start, end]");
            }
            int64_t index = triple->get(0)->as_integer()->get();
            if (index < 0 || index >= IndexCount) fail(&entry, "command_index: the list number must be 0..399");
            for (int k = 1; k <= 2; ++k) {
                int64_t v = triple->get(static_cast<std::size_t>(k))->as_integer()->get();
                if (v < -32768 || v > 32767) fail(&entry, "command_index: a number is beyond the range of a number");
            }
            w.command_start[static_cast<std::size_t>(index)] =
                static_cast<int16_t>(triple->get(1)->as_integer()->get());
            w.command_end[static_cast<std::size_t>(index)] = static_cast<int16_t>(triple->get(2)->as_integer()->get());
        }
    }

    // ---- counts ----

    void compute_counts(World& w) {
        std::map<int, int> counts;
        for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) ++counts[w.noun(n).location];
        for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
            ++counts[w.creature(c).location];
        }
        auto count = [&](int location) { return static_cast<int16_t>(counts.count(location) ? counts[location] : 0); };
        if (explicit_counts_.count(Carried) == 0) w.carried_count = count(Carried);
        if (explicit_counts_.count(Worn) == 0) w.worn_count = count(Worn);
        for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) {
            if (explicit_counts_.count(r) == 0) w.room(r).item_count = count(r);
        }
        for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
            if (explicit_counts_.count(n) == 0) w.noun(n).item_count = count(n);
        }
        for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
            if (explicit_counts_.count(c) == 0) w.creature(c).item_count = count(c);
        }
    }

    struct ExplicitRange {
        const toml::node* node;
        std::string what;
        DescrRange range;
    };

    const toml::table& root_;
    std::unique_ptr<World> verbs_ = verb_world();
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
};

}  // namespace

std::variant<CompiledGame, CompileError> compile_source(std::string_view source, std::string_view file_name) {
    std::string name(file_name);
    toml::table root;
    try {
        root = toml::parse(source, name);
    } catch (const toml::parse_error& e) {
        return CompileError{name, static_cast<int>(e.source().begin.line), std::string(e.description())};
    }
    try {
        auto game = std::make_unique<CompiledGame>();
        Compiler compiler(root);
        compiler.run(*game);
        return std::move(*game);
    } catch (const Failure& f) {
        return CompileError{name, f.line, f.message};
    }
}

GameFileSet game_files(const CompiledGame& game) {
    GameFileSet files = encode_game(game.world, game.descr_lines);
    if (game.title) files.ttl = dos_text(*game.title);
    if (game.instructions) files.ins = dos_text(*game.instructions);
    return files;
}

std::optional<std::string> compile_file(const std::string& source_path, const std::string& directory,
                                        const std::string& game_name) {
    // The player cuts a longer name, and then finds none of the files.
    if (game_name.empty() || game_name.size() > MaxGameNameLength) {
        return "game name \"" + game_name + "\" is " + std::to_string(game_name.size()) +
               " characters long; it must have 1 to " + std::to_string(MaxGameNameLength) +
               " (give one with -n)";
    }
    std::optional<std::string> source = platform::read_file(source_path);
    if (!source) return source_path + ": cannot be read";
    auto result = compile_source(*source, source_path);
    if (auto* error = std::get_if<CompileError>(&result)) return error->text();
    return write_game_files(directory, game_name, game_files(std::get<CompiledGame>(result)));
}

}  // namespace talvo
