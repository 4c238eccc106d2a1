#include "dumper.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "compiler.h"
#include "game_text.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "world/game_files.h"
#include "world/game_writer.h"
#include "world/loader.h"
#include "world/record_codec.h"
#include "world/tables.h"

namespace talvo {

std::optional<std::string> read_game_image(const std::filesystem::path& directory, std::string_view name,
                                           GameImage& image) {
    GameFiles files;
    set_game_name(files, directory, name);
    std::string base = files.game_name.str();
    init_verb_table(image.world);
    init_token_params(image.world);
    if (auto error = decode_game(image.world, base, directory_source(files))) return error->message();
    auto descr_path = find_game_file(files, base + ".D$$");
    std::optional<std::string> descr = descr_path ? platform::read_file(*descr_path) : std::nullopt;
    if (!descr) return base + ".D$$: cannot be read";
    for (std::size_t at = 0; at + LineRecordSize <= descr->size(); at += LineRecordSize) {
        image.descr_lines.push_back(decode_line(std::string_view(*descr).substr(at, LineRecordSize)));
    }
    if (auto ttl = find_game_file(files, base + ".TTL")) image.title = platform::read_text_lines(*ttl);
    if (auto ins = find_game_file(files, base + ".INS")) image.instructions = platform::read_text_lines(*ins);
    return std::nullopt;
}

namespace {

// A world holding only the built-in verb table, for looking words up.
std::unique_ptr<World> verb_world() {
    auto world = std::make_unique<World>();
    init_verb_table(*world);
    return world;
}

// ---- TOML text ----

std::string escaped(std::string_view bytes, bool multi_line) {
    std::string utf8 = game_text_to_utf8(bytes);
    std::string out;
    for (char c : utf8) {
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

class Dumper {
public:
    Dumper(const GameImage& image, bool raw_texts, bool raw_commands)
        : g_(image), w_(image.world), raw_texts_(raw_texts), raw_commands_(raw_commands) {}

    std::string run() {
        make_ids();
        compute_counts();
        texts_ok_ = !raw_texts_ && canonical_texts();
        game();
        synonyms();
        questions();
        messages();
        raw_lines();
        rooms();
        nouns();
        creatures();
        commands();
        return out_;
    }

private:
    // ---- ids and references ----

    bool is_empty_room(int r) const {
        Room empty;
        empty.name = "none";
        empty.item_count = count(r);
        auto i = static_cast<std::size_t>(r);
        return encode_room(w_.room(r)) == encode_room(empty) && no_text(w_.room_descr[i]) &&
               no_text(w_.help_and_noun_descr[i]) && no_text(w_.special_descr[i]);
    }
    bool is_empty_noun(int n) const {
        Noun empty;
        empty.name = "none";
        empty.position = "none";
        empty.item_count = count(n);
        auto i = static_cast<std::size_t>(n);
        return encode_noun(w_.noun(n)) == encode_noun(empty) && no_text(w_.help_and_noun_descr[i]) &&
               no_text(w_.push_descr[i]) && no_text(w_.pull_descr[i]) && no_text(w_.text_descr[i]) &&
               no_text(w_.turn_descr[i]) && no_text(w_.play_descr[i]);
    }
    bool is_empty_creature(int c) const {
        Creature empty;
        empty.name = "none";
        empty.item_count = count(c);
        return encode_creature(w_.creature(c)) == encode_creature(empty) &&
               no_text(w_.creature_descr[static_cast<std::size_t>(c)]);
    }
    static bool no_text(const DescrRange& r) { return r.first == 0 && r.lines == 0; }

    void make_ids() {
        std::set<std::string> used{"nowhere", "carried", "worn"};
        auto add = [&](int number, std::string_view name, const char* prefix) {
            std::string id;
            for (char c : name) {
                if (c >= 'A' && c <= 'Z') id += static_cast<char>(c - 'A' + 'a');
                else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) id += c;
                else if (!id.empty() && id.back() != '_') id += '_';
            }
            while (!id.empty() && id.back() == '_') id.pop_back();
            if (id.empty() || (id[0] >= '0' && id[0] <= '9')) id = prefix + id;
            if (used.count(id) != 0) id += "_" + std::to_string(number);
            used.insert(id);
            ids_[number] = id;
        };
        for (int r = FirstRoom; r <= w_.max_room; ++r) {
            if (!is_empty_room(r)) add(r, w_.room(r).name.view(), "room");
        }
        for (int n = FirstNoun; n <= w_.max_noun; ++n) {
            if (!is_empty_noun(n)) add(n, w_.noun(n).name.view(), "noun");
        }
        for (int c = FirstCreature; c <= w_.max_creature; ++c) {
            if (!is_empty_creature(c)) add(c, w_.creature(c).name.view(), "creature");
        }
    }

    [[nodiscard]] int16_t count(int location) const {
        auto it = counts_.find(location);
        return it == counts_.end() ? int16_t{0} : static_cast<int16_t>(it->second);
    }

    void compute_counts() {
        for (int n = FirstNoun; n <= w_.max_noun; ++n) ++counts_[w_.noun(n).location];
        for (int c = FirstCreature; c <= w_.max_creature; ++c) ++counts_[w_.creature(c).location];
    }

    // A reference: an id where the number names an object the dump holds,
    // a location word, or the number.
    enum Kinds : unsigned { Rooms = 1, Nouns = 2, Creatures = 4, Places = 8, Anything = 15 };

    static unsigned kind_of(int number) {
        if (number >= FirstRoom && number <= LastRoomSlot) return Rooms;
        if (number >= FirstNoun && number <= LastNounSlot) return Nouns;
        if (number >= FirstCreature && number <= LastCreatureSlot) return Creatures;
        return 0;
    }

    std::string ref(int number, unsigned kinds) const {
        if ((kinds & Places) != 0 && number == Carried) return "\"carried\"";
        if ((kinds & Places) != 0 && number == Worn) return "\"worn\"";
        auto it = ids_.find(number);
        if (it != ids_.end() && (kind_of(number) & kinds) != 0) return toml_string(it->second);
        return std::to_string(number);
    }

    // ---- texts ----

    struct TextSlot {
        const DescrRange* range;
        int order;
    };

    std::vector<TextSlot> text_slots() const {
        std::vector<TextSlot> slots;
        slots.push_back({&w_.intro_descr, 0});
        for (int m = 1; m <= MessageCount; ++m) slots.push_back({&w_.message_descr[static_cast<std::size_t>(m)], 0});
        for (int r = FirstRoom; r <= w_.max_room; ++r) {
            auto i = static_cast<std::size_t>(r);
            for (const DescrRange* range : {&w_.room_descr[i], &w_.help_and_noun_descr[i], &w_.special_descr[i]}) {
                slots.push_back({range, 0});
            }
        }
        for (int n = FirstNoun; n <= w_.max_noun; ++n) {
            auto i = static_cast<std::size_t>(n);
            for (const DescrRange* range : {&w_.help_and_noun_descr[i], &w_.push_descr[i], &w_.pull_descr[i],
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

    // Do the texts lie in the description file as the compiler lays them out?
    bool canonical_texts() const {
        if (g_.descr_lines.empty() || !g_.descr_lines[0].empty()) return false;
        long next = 1;
        for (const TextSlot& slot : text_slots()) {
            const DescrRange& r = *slot.range;
            if (no_text(r)) continue;
            if (r.first != next || r.lines <= 0) return false;
            next += r.lines;
        }
        return next == static_cast<long>(g_.descr_lines.size());
    }

    std::string text_of(const DescrRange& r) const {
        if (!texts_ok_) return "{ first = " + std::to_string(r.first) + ", lines = " + std::to_string(r.lines) + " }";
        std::vector<std::string> lines;
        for (int k = 0; k < r.lines; ++k) lines.push_back(g_.descr_lines[static_cast<std::size_t>(r.first + k)].str());
        return text_value(lines);
    }

    void text(std::string_view key, const DescrRange& r) {
        if (no_text(r)) return;
        line(std::string(key) + " = " + text_of(r));
    }

    void raw_lines() {
        if (texts_ok_) return;
        out_ += "\n[descriptions]\nlines = [\n";
        for (const LineStr& l : g_.descr_lines) out_ += "    " + toml_string(l.view()) + ",\n";
        out_ += "]\n";
    }

    // ---- output helpers ----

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
    void synonyms_of(std::string_view key, std::string_view synonyms, bool has_synonyms) {
        if (!synonyms.empty()) line(std::string(key) + " = " + words_value(synonyms));
        if (has_synonyms != !synonyms.empty()) line(std::string("has_synonyms = ") + (has_synonyms ? "true" : "false"));
    }
    void header(const char* table, int number, int& previous) {
        line("");
        line(std::string("[[") + table + "]]");
        auto it = ids_.find(number);
        if (it != ids_.end()) line("id = " + toml_string(it->second));
        if (number != previous + 1) line("number = " + std::to_string(number));
        previous = number;
    }

    // ---- sections ----

    int first_room() const {
        for (int r = FirstRoom; r <= w_.max_room; ++r) {
            if (ids_.count(r) != 0) return r;
        }
        return 0;
    }
    int highest(int first, int last, int none) const {
        int high = none;
        for (int n = first; n <= last; ++n) {
            if (ids_.count(n) != 0) high = n;
        }
        return high;
    }

    void game() {
        line("[game]");
        if (w_.start_room != first_room()) line("start_room = " + ref(w_.start_room, Rooms));
        reference("treasure_room", w_.treasure_room, Rooms);
        if (w_.resurrection_room != w_.start_room) line("resurrection_room = " + ref(w_.resurrection_room, Rooms));
        number("max_lives", w_.max_lives);
        number("max_score", w_.max_score);
        number("max_room", w_.max_room, highest(FirstRoom, w_.max_room, 1));
        number("max_noun", w_.max_noun, highest(FirstNoun, w_.max_noun, 199));
        number("max_creature", w_.max_creature, highest(FirstCreature, w_.max_creature, 0));
        number("carried_count", w_.carried_count, count(Carried));
        number("worn_count", w_.worn_count, count(Worn));
        int commands = w_.has_meta_commands ? w_.command_count : 0;
        if (w_.has_meta_commands != (commands > 0)) {
            line(std::string("has_meta_commands = ") + (w_.has_meta_commands ? "true" : "false"));
        }
        if (!w_.has_meta_commands) number("command_count", w_.command_count);
        text("intro", w_.intro_descr);
        if (g_.title) line("title = " + file_text(*g_.title));
        if (g_.instructions) line("instructions = " + file_text(*g_.instructions));
    }

    static std::string file_text(const std::vector<std::string>& lines) {
        if (lines.empty()) return "\"\"";
        return text_value(lines);
    }

    void synonyms() {
        bool any = false;
        for (int v = 0; v <= LastVerb; ++v) {
            const LineStr& s = w_.verb_synonyms[static_cast<std::size_t>(v)];
            if (s.empty()) continue;
            if (!any) line("\n[synonyms]");
            any = true;
            line(std::string(builtin_verb(v)) + " = " + words_value(s.view()));
        }
    }

    void questions() {
        int previous = 0;
        for (int q = 1; q <= QuestionCount; ++q) {
            auto i = static_cast<std::size_t>(q);
            if (w_.questions[i] == "NONE" && w_.answers[i] == "NONE") continue;
            line("\n[[question]]");
            if (q != previous + 1) line("number = " + std::to_string(q));
            previous = q;
            line("text = " + toml_string(w_.questions[i].view()));
            line("answer = " + toml_string(w_.answers[i].view()));
        }
    }

    void messages() {
        bool any = false;
        for (int m = 1; m <= MessageCount; ++m) {
            const DescrRange& r = w_.message_descr[static_cast<std::size_t>(m)];
            if (no_text(r)) continue;
            if (!any) line("\n[messages]");
            any = true;
            line(std::to_string(m) + " = " + text_of(r));
        }
    }

    void rooms() {
        static constexpr std::array<const char*, ExitCount> Directions{
            "north", "south", "east", "west", "northeast", "northwest", "southeast", "southwest",
            "up",    "down",  "enter", "exit"};
        int previous = FirstRoom - 1;
        for (int n = FirstRoom; n <= w_.max_room; ++n) {
            if (ids_.count(n) == 0) continue;
            const Room& r = w_.room(n);
            auto i = static_cast<std::size_t>(n);
            header("room", n, previous);
            line("name = " + toml_string(r.name.view()));
            text("description", w_.room_descr[i]);
            text("help", w_.help_and_noun_descr[i]);
            text("special", w_.special_descr[i]);
            std::string exits;
            for (std::size_t d = 0; d < Directions.size(); ++d) {
                if (r.exits[d] == 0) continue;
                exits += (exits.empty() ? "" : ", ") + std::string(Directions[d]) + " = " + ref(r.exits[d], Rooms);
            }
            if (!exits.empty()) line("exits = { " + exits + " }");
            reference("special_room", r.special_room, Rooms);
            flag("seen", r.seen_flag);
            reference("key_noun", r.key_noun, Nouns);
            flag("locked_door", r.locked_door);
            number("item_count", r.item_count, count(n));
            number("points", r.points);
            if (r.light != 0) line("light = " + ref(r.light, Nouns));
            flag("ends_game", r.ends_game);
            flag("wins_game", r.wins_game);
            flag("death_room", r.death_room);
            word("replace_word", r.replace_word.view());
            if (!r.replace_list.empty()) line("replace_list = " + words_value(r.replace_list.view()));
        }
    }

    void nouns() {
        int previous = FirstNoun - 1;
        for (int n = FirstNoun; n <= w_.max_noun; ++n) {
            if (ids_.count(n) == 0) continue;
            const Noun& o = w_.noun(n);
            auto i = static_cast<std::size_t>(n);
            header("noun", n, previous);
            line("name = " + toml_string(o.name.view()));
            word("adjective", o.adjective.view());
            word("short", o.short_descr.view());
            text("description", w_.help_and_noun_descr[i]);
            text("push", w_.push_descr[i]);
            text("pull", w_.pull_descr[i]);
            text("text", w_.text_descr[i]);
            text("turn", w_.turn_descr[i]);
            text("play", w_.play_descr[i]);
            reference("location", o.location, Anything);
            synonyms_of("synonyms", o.synonyms.view(), o.has_synonyms);
            flag("plural", o.plural);
            word("position", o.position.view(), "none");
            flag("has_positioned_nouns", o.has_positioned_nouns);
            reference("near_noun", o.near_noun, Nouns);
            number("weight", o.weight);
            number("size", o.size);
            reference("key", o.key, Nouns);
            struct Flag {
                const char* key;
                bool value;
            };
            for (Flag f : {Flag{"pushable", o.pushable}, Flag{"pullable", o.pullable}, Flag{"turnable", o.turnable},
                           Flag{"playable", o.playable}, Flag{"readable", o.readable}, Flag{"is_on", o.is_on},
                           Flag{"closable", o.closable}, Flag{"is_open", o.is_open}, Flag{"lockable", o.lockable},
                           Flag{"is_locked", o.is_locked}, Flag{"edible", o.edible}, Flag{"wearable", o.wearable},
                           Flag{"drinkable", o.drinkable}, Flag{"poisonous", o.poisonous},
                           Flag{"movable", o.movable}, Flag{"light_source", o.light_source},
                           Flag{"can_shoot", o.can_shoot}}) {
                flag(f.key, f.value);
            }
            number("shots", o.shots);
            number("points", o.points);
            number("item_count", o.item_count, count(n));
            number("spare", o.spare);
        }
    }

    void creatures() {
        int previous = FirstCreature - 1;
        for (int n = FirstCreature; n <= w_.max_creature; ++n) {
            if (ids_.count(n) == 0) continue;
            const Creature& c = w_.creature(n);
            header("creature", n, previous);
            line("name = " + toml_string(c.name.view()));
            word("adjective", c.adjective.view());
            word("short", c.short_descr.view());
            text("description", w_.creature_descr[static_cast<std::size_t>(n)]);
            reference("location", c.location, Anything);
            synonyms_of("synonyms", c.synonyms.view(), c.has_synonyms);
            flag("follows_player", c.follows_player);
            reference("weapon", c.weapon, Nouns);
            flag("hostile", c.hostile);
            number("points", c.points);
            number("item_count", c.item_count, count(n));
            number("attack_count", c.attack_count);
            number("attack_limit", c.attack_limit);
            number("patience", c.patience);
            number("anger", c.anger);
            static constexpr std::array<const char*, 3> Genders{"it", "she", "he"};
            if (c.gender != 0) {
                line(std::string("gender = ") +
                     (c.gender < 3 ? toml_string(Genders[c.gender]) : std::to_string(c.gender)));
            }
        }
    }

    // ---- meta-commands ----

    // Which operands of a token name a thing, a location or a room, so the
    // dump can show them by id (p = 1 or 2); 0 for plain numbers.
    static unsigned operand_kind(int token, int p) {
        constexpr unsigned Thing = Rooms | Nouns | Creatures;
        constexpr unsigned Location = Anything;
        if (p == 1 && ((token >= 13 && token <= 31) || token == 79 || token == 80 || token == 81 || token == 98 ||
                       (token >= 101 && token <= 104) || token == 112 || token == 113 || token == 118 ||
                       (token >= 120 && token <= 124) || (token >= 129 && token <= 132) || token == 145)) {
            return Thing;
        }
        if (p == 2 && (token == 20 || token == 120 || token == 121)) return Thing;
        if ((p == 2 && (token == 19 || token == 113)) ||
            (p == 1 && (token == 38 || token == 82 || (token >= 115 && token <= 117) || token == 128))) {
            return Location;
        }
        if ((token == 0 && p == 1) || token == 92 || token == 93 || (token == 125 && p == 1)) return Rooms;
        return 0;
    }

    std::string operand_text(int token, int p, int16_t value) const {
        unsigned kinds = operand_kind(token, p);
        if (kinds == 0 || value == 0) return std::to_string(value);
        std::string text = ref(value, kinds);
        if (text.front() == '"') text = text.substr(1, text.size() - 2);  // ids stand bare in a token string
        return text;
    }

    // The token names of a command's slots, when the compiler makes the
    // same slots of them.
    std::optional<std::string> token_text(const std::array<int16_t, TokenSlots>& slots) const {
        std::string text;
        std::size_t k = 0;
        while (k < slots.size()) {
            bool rest_zero = true;
            for (std::size_t j = k; j < slots.size(); ++j) rest_zero = rest_zero && slots[j] == 0;
            if (rest_zero) break;
            const TokenInfo* token = token_info(slots[k]);
            if (token == nullptr || k + static_cast<std::size_t>(token->operands) >= slots.size()) return std::nullopt;
            text += (text.empty() ? "" : " ") + std::string(token->name);
            for (int p = 1; p <= token->operands; ++p) {
                text += " " + operand_text(token->number, p, slots[k + static_cast<std::size_t>(p)]);
            }
            k += 1 + static_cast<std::size_t>(token->operands);
        }
        return text;
    }

    static bool has_redirect(const std::array<int16_t, TokenSlots>& slots) {
        std::size_t k = 0;
        while (k < slots.size()) {
            const TokenInfo* token = token_info(slots[k]);
            if (token == nullptr) return false;
            if (token->number == TokenRedirect) return true;
            k += 1 + static_cast<std::size_t>(token->operands);
        }
        return false;
    }

    static std::string slots_text(const std::array<int16_t, TokenSlots>& slots) {
        std::size_t used = slots.size();
        while (used > 0 && slots[used - 1] == 0) --used;
        std::string text = "[";
        for (std::size_t k = 0; k < used; ++k) text += (k == 0 ? "" : ", ") + std::to_string(slots[k]);
        return text + "]";
    }

    std::string list_name(int index) const {
        if (index >= 0 && index <= LastVerb) return toml_string(builtin_verb(index));
        if (index == IndexAnyone) return "\"ANYONE\"";
        if (index == IndexEveryone) return "\"EVERYONE\"";
        if (index >= FirstCreature && ids_.count(index) != 0) return toml_string(ids_.at(index));
        return std::to_string(index);
    }

    void tokens_of(const MetaCommand& c, bool tokens_allowed) {
        std::optional<std::string> text = tokens_allowed ? token_text(c.tokens) : std::nullopt;
        if (text) {
            if (!text->empty()) line("tokens = " + toml_string(*text));
        } else {
            line("slots = " + slots_text(c.tokens));
        }
    }

    // The lists as the compiler files them: ascending list numbers, each
    // list's records back to back, a REDIRECT target right after its command.
    bool canonical_commands(std::vector<std::pair<int, int>>& owner) const {
        int next = 1;
        owner.assign(static_cast<std::size_t>(w_.command_count + 1), {-1, 0});
        for (int index = 0; index < IndexCount; ++index) {
            int start = w_.command_start[static_cast<std::size_t>(index)];
            int end = w_.command_end[static_cast<std::size_t>(index)];
            if (end < 0) {
                if (start != 0 || end != -1) return false;
                continue;
            }
            if (start != next || end < start || end > w_.command_count) return false;
            for (int i = start; i <= end; ++i) {
                const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
                if (c.verb_code >= 2000) {
                    // A target must follow a command of its list that redirects.
                    if (i == start || owner[static_cast<std::size_t>(i - 1)].second != 0) return false;
                    if (!has_redirect(w_.commands[static_cast<std::size_t>(i - 1)].tokens)) return false;
                    owner[static_cast<std::size_t>(i)] = {index, 1};
                } else {
                    owner[static_cast<std::size_t>(i)] = {index, 0};
                }
            }
            next = end + 1;
        }
        if (next != w_.command_count + 1) return false;
        // A redirecting command needs its target after it.
        for (int i = 1; i <= w_.command_count; ++i) {
            const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
            if (c.verb_code < 2000 && has_redirect(c.tokens) && token_text(c.tokens)) {
                if (i == w_.command_count || owner[static_cast<std::size_t>(i + 1)].second != 1) return false;
            }
        }
        return true;
    }

    void commands() {
        if (!w_.has_meta_commands) return;
        std::vector<std::pair<int, int>> owner;
        if (!raw_commands_ && canonical_commands(owner)) {
            for (int i = 1; i <= w_.command_count; ++i) {
                const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
                if (owner[static_cast<std::size_t>(i)].second == 1) continue;  // written with its command
                int index = owner[static_cast<std::size_t>(i)].first;
                line("\n[[command]]");
                line("under = " + list_name(index));
                if (c.verb_code != index) line("verb_code = " + std::to_string(c.verb_code));
                word("verb", c.verb.view(), index <= LastVerb ? builtin_verb(index) : std::string_view("ANY"));
                word("noun", c.noun.view(), "ANY");
                word("object", c.object.view(), "ANY");
                bool target = i < w_.command_count && owner[static_cast<std::size_t>(i + 1)].second == 1;
                tokens_of(c, !has_redirect(c.tokens) || target);
                if (target) redirect(w_.commands[static_cast<std::size_t>(i + 1)]);
            }
            return;
        }
        line("\n[command_index]");
        std::string entries;
        for (int index = 0; index < IndexCount; ++index) {
            int start = w_.command_start[static_cast<std::size_t>(index)];
            int end = w_.command_end[static_cast<std::size_t>(index)];
            if (start == 0 && end == -1) continue;
            entries += "    [" + std::to_string(index) + ", " + std::to_string(start) + ", " + std::to_string(end) + "],\n";
        }
        line("entries = [\n" + entries + "]");
        for (int i = 1; i <= w_.command_count; ++i) {
            const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
            line("\n[[command]]");
            line("verb_code = " + std::to_string(c.verb_code));
            line("verb = " + toml_string(c.verb.view()));
            line("noun = " + toml_string(c.noun.view()));
            line("object = " + toml_string(c.object.view()));
            tokens_of(c, true);
        }
    }

    void redirect(const MetaCommand& t) {
        int index = t.verb_code - 2000;
        std::string fields;
        auto add = [&](const char* key, std::string_view value, std::string_view fallback) {
            if (value != fallback) fields += (fields.empty() ? "" : ", ") + std::string(key) + " = " + toml_string(value);
        };
        add("verb", t.verb.view(), "VERB");
        add("noun", t.noun.view(), "NOUN");
        add("object", t.object.view(), "OBJECT");
        const World& verbs = *verbs_;
        bool derived = t.verb != "VERB" && is_verb_word(verbs, t.verb.view()) && verb_number(verbs, t.verb.view()) == index;
        if (!derived) fields += (fields.empty() ? "" : ", ") + std::string("under = ") + list_name(index);
        bool zero = true;
        for (int16_t s : t.tokens) zero = zero && s == 0;
        if (!zero) fields += (fields.empty() ? "" : ", ") + std::string("slots = ") + slots_text(t.tokens);
        line("redirect = { " + fields + " }");
    }

    const GameImage& g_;
    std::unique_ptr<World> verbs_ = verb_world();
    const World& w_;
    bool raw_texts_;
    bool raw_commands_;
    bool texts_ok_ = false;
    std::map<int, std::string> ids_;
    std::map<int, int> counts_;
    std::string out_;
};

bool same_files(const GameFileSet& a, const GameFileSet& b) {
    return a.da1 == b.da1 && a.da2 == b.da2 && a.da3 == b.da3 && a.da4 == b.da4 && a.da5 == b.da5 &&
           a.descr == b.descr && a.ttl == b.ttl && a.ins == b.ins;
}

}  // namespace

std::string dump_source(const GameImage& image, std::string& error) {
    GameFileSet wanted = encode_game(image.world, image.descr_lines);
    if (image.title) wanted.ttl = dos_text(*image.title);
    if (image.instructions) wanted.ins = dos_text(*image.instructions);
    std::string last_error;
    for (auto [raw_texts, raw_commands] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        std::string source = Dumper(image, raw_texts, raw_commands).run();
        auto compiled = compile_source(source, "dump.toml");
        if (auto* failure = std::get_if<CompileError>(&compiled)) {
            last_error = failure->text();
            continue;
        }
        if (same_files(game_files(std::get<CompiledGame>(compiled)), wanted)) {
            error.clear();
            return source;
        }
        last_error = "the source does not reproduce the game files";
    }
    error = last_error;
    return {};
}

}  // namespace talvo
