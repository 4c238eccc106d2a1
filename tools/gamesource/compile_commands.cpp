// Meta-commands: the lists they are filed under, their words, their
// tokens and operands, REDIRECT targets and the explicit command index.
#include <algorithm>

#include "compiler_impl.h"
#include "suggest.h"
#include "world/tables.h"

namespace talvo::source {

// The candidates for spelling suggestions in error messages.
std::vector<std::string> Compiler::verb_words() const {
    std::vector<std::string> words;
    for (int v = 0; v <= LastVerb; ++v) words.emplace_back(builtin_verb(v));
    return words;
}

// Turns the value of an under key into a list number. Names are tried in a fixed order: ANYONE and
// EVERYONE, then verb words, then creature ids, so a creature whose id equals a verb word can be
// reached only by its number.
int Compiler::list_index(const toml::node* node, const std::string& what, const World& verbs) {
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
    // verb_number gives 0 both for ANY and for an unknown word, so a 0 is accepted only when the
    // word really is ANY.
    if (number != 0 || name == "ANY") return number;
    auto found = by_id_.find(name);
    // Ids of rooms and nouns are refused here, since only creatures have command lists.
    if (found != by_id_.end() && by_number_.at(found->second).kind == KindCreature) return found->second;
    // Reached only on failure: gathers every accepted name so that the message can suggest a near
    // one.
    std::vector<std::string> names = verb_words();
    names.insert(names.end(), {"ANYONE", "EVERYONE"});
    for (const std::string& id : ids_of(KindCreature)) names.push_back(id);
    fail(node, what + ": " + in_quotes(name) + " is neither a verb word, ANYONE, EVERYONE nor a creature id" +
                   did_you_mean(name, names));
}

namespace {

std::vector<std::string> token_names() {
    std::vector<std::string> names;
    for (int t = 0; t <= LastToken; ++t) {
        if (const TokenInfo* token = token_info(t)) names.emplace_back(token->name);
    }
    return names;
}

// An optional sign followed by digits only. A lone sign or an empty word is not a number.
bool is_number(std::string_view word) {
    std::size_t i = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return i < word.size() && word.find_first_not_of("0123456789", i) == std::string_view::npos;
}

}  // namespace

// Turns a string of token names and operands into slots, one slot for each token or operand, with
// zeros after the last. If hall is room 7, "GO_TO_ROOM hall" fills the slots with 92 and 7. Faults
// are reported and reading goes on, so one run shows as many as possible; redirects tells the
// caller whether a REDIRECT was among the tokens.
std::array<int16_t, TokenSlots> Compiler::token_slots(const toml::node* node, const std::string& what,
                                                      bool& redirects) {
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
    bool full = false;
    // Stores one slot. The overflow is reported once per command, and later values are dropped
    // while the words are still checked.
    auto put = [&](int16_t value) {
        if (slot >= slots.size()) {
            if (!full) diagnostics_.error(node, what + " need more than 30 slots; a command holds at most 30");
            full = true;
            return;
        }
        slots[slot++] = value;
    };
    redirects = false;
    bool after_unknown = false;  // the operands of an unknown token are not faults of their own
    for (std::size_t w = 0; w < words.size(); ++w) {
        const TokenInfo* token = token_by_name(words[w]);
        // Words that could be an operand: numbers, known ids and the three special places.
        bool operand_like = is_number(words[w]) || by_id_.count(words[w]) != 0 || words[w] == "nowhere" ||
                            words[w] == "carried" || words[w] == "worn";
        // After a misspelt token, as in "GO_TO_ROM hall", the word hall is skipped silently: the
        // operand count of the unknown token cannot be known.
        if (token == nullptr && after_unknown && operand_like) continue;
        after_unknown = false;
        if (token == nullptr) {
            // An operand too many, or a misspelt token: report it and go on with the next word.
            std::string message = what + ": " + in_quotes(words[w]) + " is not a token name";
            if (operand_like) {
                // The token before had all its operands already, so what is left over is more
                // likely a surplus operand than a misspelt name.
                message += " (an operand too many?)";
            } else {
                message += did_you_mean(words[w], token_names());
                after_unknown = true;
            }
            diagnostics_.error(node, message);
            continue;
        }
        if (token->number == TokenRedirect) redirects = true;
        put(static_cast<int16_t>(token->number));
        for (int k = 0; k < token->operands; ++k) {
            // A token name where an operand is due means the operand is missing. The word is not
            // consumed, so the outer loop reads it as the next token. It also means that an id
            // spelled like a token name cannot be used as an operand here.
            if (w + 1 >= words.size() || token_by_name(words[w + 1]) != nullptr) {
                diagnostics_.error(node, what + ": " + std::string(token->name) + " takes " +
                                             std::to_string(token->operands) +
                                             (token->operands == 1 ? " operand" : " operands"));
                break;
            }
            try {
                // Advancing w here consumes the operand, so the outer loop continues after it.
                put(operand(node, words[++w], what + ": " + std::string(token->name)));
            } catch (const Failure& f) {
                diagnostics_.error(f.line, f.message);
                // Fills the slot of the bad operand, so the values after it keep their places.
                put(0);
            }
        }
    }
    return slots;
}

// Resolves one operand word to its number. Numbers and the words nowhere, carried and worn are
// tried before the ids, so an id cannot replace them.
int16_t Compiler::operand(const toml::node* node, const std::string& word, const std::string& what) {
    if (is_number(word)) {
        std::size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
        long value = 0;
        for (; i < word.size(); ++i) {
            value = value * 10 + (word[i] - '0');
            // Stops before a long row of digits can overflow. The limit is 32768 and not 32767
            // because -32768 is a valid number; the exact range is tested once the sign is
            // applied.
            if (value > 32768) break;
        }
        if (word[0] == '-') value = -value;
        if (value < -32768 || value > 32767) fail(node, what + ": " + word + " is beyond the range of a number");
        return static_cast<int16_t>(value);
    }
    if (word == "nowhere") return Nowhere;
    if (word == "carried") return Carried;
    if (word == "worn") return Worn;
    auto found = by_id_.find(word);
    if (found == by_id_.end()) {
        fail(node, what + ": " + in_quotes(word) + " is neither a number nor an id" +
                       did_you_mean(word, ids_of(KindRoom | KindNoun | KindCreature | KindSpecial)));
    }
    return static_cast<int16_t>(found->second);
}

// Takes slot values as plain numbers without looking up token names or counting operands. A
// shorter array leaves the remaining slots at 0.
std::array<int16_t, TokenSlots> Compiler::raw_slots(const toml::node* node, const std::string& what) {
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

// Reads a matching word from the table, or gives the fallback when there is none.
WordStr Compiler::command_word(TableReader& t, std::string_view key, std::string_view fallback) {
    auto word = t.word(key, 22);
    return word ? WordStr(*word) : WordStr(fallback);
}

// Reads all commands and lays their records out in the world. Without [command_index] the records
// are grouped by list and the index is computed; with it, they stay in source order and the index
// is taken from the source. A REDIRECT target is a record of its own, right behind its command, in
// both layouts.
void Compiler::read_commands(World& w) {
    const toml::node* raw_index = root_.get("command_index");
    Lists lists;                               // canonical layout: list by list
    std::vector<Record> in_order;              // explicit layout: source order
    const toml::array* array = array_of_tables("command");
    int number = 0;
    if (array != nullptr) {
        for (const toml::node& node : *array) {
            // Counted outside the guarded read, so the numbers in messages keep step with the
            // source even when a command fails.
            ++number;
            guard([&] { read_command(node, number, raw_index != nullptr, in_order, lists); });
        }
    }
    std::vector<Record> records;
    if (raw_index == nullptr) {
        for (auto& [index, list] : lists) {
            // Start and end are record numbers counted from 1, both inclusive. A first list of 3
            // records gets 1 to 3, and a second of 2 gets 4 to 5. Lists without commands are not
            // touched.
            w.command_start[static_cast<std::size_t>(index)] = static_cast<int16_t>(records.size() + 1);
            for (Record& r : list) records.push_back(r);
            w.command_end[static_cast<std::size_t>(index)] = static_cast<int16_t>(records.size());
        }
    } else {
        records = in_order;
        guard([&] { read_raw_index(w, raw_index); });
    }
    // Must come before the copy below, which would otherwise write past the last command. The line
    // reported is that of the first record over the limit.
    if (records.size() > static_cast<std::size_t>(MaxCommands)) {
        fail_line(records[MaxCommands].line, "more than 400 meta-command records (REDIRECT targets count too)");
    }
    // Moves from the vector's count from 0 to the world's count from 1, matching the start and end
    // numbers above.
    for (std::size_t k = 0; k < records.size(); ++k) w.commands[k + 1] = records[k].command;
    // Kept for the warnings, which need the source lines and list numbers that the world does not
    // hold.
    records_ = records;
    w.command_count = static_cast<int16_t>(records.size());
    w.has_meta_commands = !records.empty();
    // The switch may be set to true in a game without commands, but false is refused when there
    // are any.
    if (meta_switch_ != nullptr) {
        if (!meta_switch_->is_boolean()) fail(meta_switch_, "game: has_meta_commands must be true or false");
        bool value = meta_switch_->as_boolean()->get();
        if (!value && !records.empty()) fail(meta_switch_, "game: has_meta_commands is false, but there are commands");
        w.has_meta_commands = value;
    }
    // An explicit count is accepted only when no records exist; otherwise it could disagree with
    // the computed one.
    if (count_node_ != nullptr) {
        if (!records.empty()) fail(count_node_, "game: command_count is computed when there are commands");
        if (!count_node_->is_integer() || count_node_->as_integer()->get() < 0 ||
            count_node_->as_integer()->get() > MaxCommands) {
            fail(count_node_, "game: command_count must be from 0 to 400");
        }
        w.command_count = static_cast<int16_t>(count_node_->as_integer()->get());
    }
    // Tested last, because the switch above may have changed has_meta_commands.
    if (raw_index != nullptr && !w.has_meta_commands) {
        fail(raw_index, "[command_index] is given, but the game has no meta-commands");
    }
}

// Reads one command and, if it has one, its REDIRECT target. The records are stored at the very
// end, so a command that fails on the way leaves neither of them behind.
void Compiler::read_command(const toml::node& node, int number, bool raw_index, std::vector<Record>& in_order,
                            Lists& lists) {
    const World& verbs = *verbs_;
    TableReader t(*node.as_table(), "command " + std::to_string(number) + ": ", diagnostics_);
    int index = 0;
    const toml::node* under = t.get("under");
    // The two layouts exclude each other: under is required when the index is computed and refused
    // when the source gives it.
    if (!raw_index) {
        if (under == nullptr) {
            fail(&node, t.context() + "under is missing: the verb, ANYONE, EVERYONE or creature it is filed under");
        }
        index = list_index(under, t.what("under"), verbs);
    } else if (under != nullptr) {
        fail(under, t.context() + "under cannot be used with an explicit [command_index]");
    }
    // A command in a verb's list matches that verb unless it says otherwise. The lists of ANYONE,
    // EVERYONE and creatures have no verb of their own, so there the default is ANY, as it is with
    // an explicit index.
    std::string default_verb = index <= LastVerb && under != nullptr ? std::string(builtin_verb(index)) : "ANY";
    Record record{MetaCommand{}, static_cast<int>(node.source().begin.line)};
    record.source_number = number;
    // -1 marks the list as unknown, which makes check_matching pass the record over.
    record.index = raw_index ? -1 : index;
    // A first guess, replaced below by the line of tokens or slots when one of them is given.
    record.tokens_line = record.line;
    MetaCommand& c = record.command;
    // Normally the list number itself; the source may set another value.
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
    if (tokens != nullptr || slots != nullptr) record.tokens_line = line_of(tokens != nullptr ? tokens : slots);
    const toml::node* redirect = t.get("redirect");
    t.finish();
    // With an explicit index the target may be left out.
    if (redirects && redirect == nullptr && !raw_index) {
        fail(tokens, t.context() + "REDIRECT needs a redirect = { ... } target");
    }
    // Applies only to tokens. Raw slots are not searched for a REDIRECT, so a target beside them
    // is taken without this test.
    if (redirect != nullptr && tokens != nullptr && !redirects) {
        fail(redirect, t.context() + "a redirect target is given, but no REDIRECT token");
    }
    Record target{};
    if (redirect != nullptr) {
        target = redirect_target(redirect, t.what("redirect"), verbs);
        target.source_number = number;
        // Takes the list number back out of the verb code, so check_matching can file the target's
        // verb under the list it reaches.
        target.index = raw_index ? -1 : target.command.verb_code - 2000;
        target.tokens_line = target.line;
    }
    // A search by list number instead of a sorted map keeps the lists in the order of their first
    // command, and that order decides the record numbers.
    auto found = std::find_if(lists.begin(), lists.end(), [&](const auto& list) { return list.first == index; });
    if (!raw_index && found == lists.end()) found = lists.insert(lists.end(), {index, {}});
    std::vector<Record>& list = raw_index ? in_order : found->second;
    list.push_back(record);
    // The target has to follow its command directly, with nothing stored between them.
    if (redirect != nullptr) list.push_back(target);
}

// Builds the record that says which words a REDIRECT goes on with and in which list. Words left
// out become VERB, NOUN and OBJECT.
Compiler::Record Compiler::redirect_target(const toml::node* node, const std::string& what, const World& verbs) {
    if (!node->is_table()) fail(node, what + " must be a table: { verb, noun, object, under }");
    TableReader t(*node->as_table(), what + ".", diagnostics_);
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
        fail(node, what + ": give under, the list to go on with (the verb is " + in_quotes(c.verb.view()) + ")" +
                       did_you_mean(c.verb.view(), verb_words()));
    }
    // Adding 2000 sets targets apart from commands, whose lists stop at 399: a target with the
    // verb GET and no under gets 2033.
    c.verb_code = static_cast<int16_t>(2000 + index);
    if (const toml::node* slots = t.get("slots")) c.tokens = raw_slots(slots, t.what("slots"));
    t.finish();
    return record;
}

// Copies the [list, start, end] triples into the world as they stand. Lists that no triple names
// are left unchanged, and of two triples for the same list the later one wins.
void Compiler::read_raw_index(World& w, const toml::node* node) {
    if (!node->is_table()) fail(node, "[command_index] must be a table");
    TableReader t(*node->as_table(), "command_index: ", diagnostics_);
    const toml::node* entries = t.get("entries");
    t.finish();
    // A table without entries is accepted and sets nothing.
    if (entries == nullptr) return;
    if (!entries->is_array()) fail(entries, "command_index: entries must be an array of [list, start, end]");
    for (const toml::node& entry : *entries->as_array()) {
        const toml::array* triple = entry.as_array();
        if (triple == nullptr || triple->size() != 3 || !triple->get(0)->is_integer() ||
            !triple->get(1)->is_integer() || !triple->get(2)->is_integer()) {
            fail(&entry, "command_index: every entry is [list, start, end]");
        }
        int64_t index = triple->get(0)->as_integer()->get();
        // Checked before use, as the number becomes an array index below.
        if (index < 0 || index >= IndexCount) fail(&entry, "command_index: the list number must be 0..399");
        for (int k = 1; k <= 2; ++k) {
            int64_t v = triple->get(static_cast<std::size_t>(k))->as_integer()->get();
            // Start and end are stored in 16 bits, so larger values are refused here instead of
            // being cut short by the casts.
            if (v < -32768 || v > 32767) fail(&entry, "command_index: a number is beyond the range of a number");
        }
        w.command_start[static_cast<std::size_t>(index)] = static_cast<int16_t>(triple->get(1)->as_integer()->get());
        w.command_end[static_cast<std::size_t>(index)] = static_cast<int16_t>(triple->get(2)->as_integer()->get());
    }
}

}  // namespace talvo::source
