// Meta-commands: tokens with their operands, the lists, REDIRECT targets
// and the explicit command index.
#include <algorithm>

#include "dump_impl.h"
#include "token_reference.h"
#include "world/tables.h"

namespace talvo::dump {

// Which objects an operand of a token names, so the dump can show it by
// id (p = 1 or 2); 0 for plain numbers.
unsigned Dumper::operand_kind(int token, int p) {
    // The result is a set of Kinds bits for ref. A token without a reference entry has its
    // operands shown as plain numbers.
    const TokenReference* entry = token_reference(token);
    if (entry == nullptr) return 0;
    switch (p == 1 ? entry->first : entry->second) {
    case OperandKind::Room:
    case OperandKind::RoomBound:
    case OperandKind::RoomOrNone: return Rooms;
    case OperandKind::Thing: return Nouns | Creatures;
    case OperandKind::Noun: return Nouns;
    case OperandKind::Creature:
    case OperandKind::Addressee: return Creatures;
    case OperandKind::Location: return Anything;
    case OperandKind::Describable: return Rooms | Nouns | Creatures;
    default: return 0;
    }
}

std::string Dumper::operand_text(int token, int p, int16_t value) const {
    unsigned kinds = operand_kind(token, p);
    // A 0 names no object, so it stays "0" whatever the kind.
    if (kinds == 0 || value == 0) return std::to_string(value);
    std::string text = ref(value, kinds);
    if (text.front() == '"') text = text.substr(1, text.size() - 2);  // ids stand bare in a token string
    return text;
}

// The token names of a command's slots, when the compiler makes the
// same slots of them.
std::optional<std::string> Dumper::token_text(const std::array<int16_t, TokenSlots>& slots) const {
    // k moves from token to token, stepping over the operands of each. Slots that are all zero
    // give an empty string, which is not the same as no result.
    std::string text;
    std::size_t k = 0;
    while (k < slots.size()) {
        bool rest_zero = true;
        // Zeros end the text only if nothing but zeros follows. A zero with something after it is
        // looked up as a token like any other value.
        for (std::size_t j = k; j < slots.size(); ++j) rest_zero = rest_zero && slots[j] == 0;
        if (rest_zero) break;
        const TokenInfo* token = token_info(slots[k]);
        // The last operand must still lie inside the array. If there were 10 slots, a token with
        // two operands at k = 8 would need slot 10 and be refused.
        if (token == nullptr || k + static_cast<std::size_t>(token->operands) >= slots.size()) return std::nullopt;
        text += (text.empty() ? "" : " ") + std::string(token->name);
        for (int p = 1; p <= token->operands; ++p) {
            text += " " + operand_text(token->number, p, slots[k + static_cast<std::size_t>(p)]);
        }
        k += 1 + static_cast<std::size_t>(token->operands);
    }
    return text;
}

// Steps over operands, so an operand that happens to equal TokenRedirect is not taken for one. An
// unknown token ends the search with false, since its length is not known.
bool Dumper::has_redirect(const std::array<int16_t, TokenSlots>& slots) {
    std::size_t k = 0;
    while (k < slots.size()) {
        const TokenInfo* token = token_info(slots[k]);
        if (token == nullptr) return false;
        if (token->number == TokenRedirect) return true;
        k += 1 + static_cast<std::size_t>(token->operands);
    }
    return false;
}

std::string Dumper::slots_text(const std::array<int16_t, TokenSlots>& slots) {
    // Trailing zeros are dropped: 12, 0, 5, 0, 0 becomes [12, 0, 5], and all zeros become [].
    std::size_t used = slots.size();
    while (used > 0 && slots[used - 1] == 0) --used;
    std::string text = "[";
    for (std::size_t k = 0; k < used; ++k) text += (k == 0 ? "" : ", ") + std::to_string(slots[k]);
    return text + "]";
}

// Gives the value for `under`: the name of a verb, one of the two group words or a creature's id,
// each in quotes, and otherwise the bare number.
std::string Dumper::list_name(int index) const {
    if (index >= 0 && index <= LastVerb) return toml_string(builtin_verb(index));
    if (index == IndexAnyone) return "\"ANYONE\"";
    if (index == IndexEveryone) return "\"EVERYONE\"";
    // ids_ holds rooms and nouns too; the bound keeps a lower index from taking the id of one of
    // them.
    if (index >= FirstCreature && ids_.count(index) != 0) return toml_string(ids_.at(index));
    return std::to_string(index);
}

// Names are preferred. Slots are the fallback when the caller forbids names or token_text cannot
// make them. A command with no tokens gets no line at all.
void Dumper::tokens_of(const MetaCommand& c, bool tokens_allowed) {
    std::optional<std::string> text = tokens_allowed ? token_text(c.tokens) : std::nullopt;
    if (text) {
        if (!text->empty()) line("tokens = " + toml_string(*text));
    } else {
        line("slots = " + slots_text(c.tokens));
    }
}

// The lists as the compiler files them: each list's records back to back,
// the lists in any order (the order in which the source first names
// them), a REDIRECT target right after its command.
bool Dumper::canonical_commands(std::vector<std::pair<int, int>>& owner) const {
    // On success, owner[i] holds the list index of record i and 1 if the record is a REDIRECT
    // target, else 0. On false, commands() ignores what owner holds and writes the explicit index.
    struct List {
        int start, end, index;
    };
    std::vector<List> lists;
    for (int index = 0; index < IndexCount; ++index) {
        int start = w_.command_start[static_cast<std::size_t>(index)];
        int end = w_.command_end[static_cast<std::size_t>(index)];
        if (end < 0) {
            // An empty list has to be the exact pair 0 and -1, because that is what the compiler
            // stores for one.
            if (start != 0 || end != -1) return false;
            continue;
        }
        if (end < start || start < 1 || end > w_.command_count) return false;
        lists.push_back({start, end, index});
    }
    std::sort(lists.begin(), lists.end(), [](const List& a, const List& b) { return a.start < b.start; });
    // The sorted lists must cover the records without gap or overlap. Lists 1-3 and 4-6 move next
    // from 1 to 4 to 7, which is right for 6 records; a second list starting at 5 fails.
    int next = 1;
    // One entry more than there are records, so that record numbers, which start at 1, index it
    // directly.
    owner.assign(static_cast<std::size_t>(w_.command_count + 1), {-1, 0});
    for (const List& list : lists) {
        if (list.start != next) return false;
        for (int i = list.start; i <= list.end; ++i) {
            const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
            // Codes from 2000 up mark a target; redirect() takes the 2000 off again.
            if (c.verb_code >= 2000) {
                // A target must follow a command of its list that redirects.
                if (i == list.start || owner[static_cast<std::size_t>(i - 1)].second != 0) return false;
                if (!has_redirect(w_.commands[static_cast<std::size_t>(i - 1)].tokens)) return false;
                owner[static_cast<std::size_t>(i)] = {list.index, 1};
            } else {
                owner[static_cast<std::size_t>(i)] = {list.index, 0};
            }
        }
        next = list.end + 1;
    }
    if (next != w_.command_count + 1) return false;
    // A redirecting command needs its target after it.
    for (int i = 1; i <= w_.command_count; ++i) {
        const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
        // A command whose slots have no token names is written as slots and can do without a
        // target.
        if (c.verb_code < 2000 && has_redirect(c.tokens) && token_text(c.tokens)) {
            if (i == w_.command_count || owner[static_cast<std::size_t>(i + 1)].second != 1) return false;
        }
    }
    return true;
}

void Dumper::commands() {
    if (!w_.has_meta_commands) return;
    std::vector<std::pair<int, int>> owner;
    // One of two forms is written: commands filed by list with their targets inside them, or the
    // bare index followed by the records one by one.
    if (!raw_commands_ && canonical_commands(owner)) {
        for (int i = 1; i <= w_.command_count; ++i) {
            const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
            if (owner[static_cast<std::size_t>(i)].second == 1) continue;  // written with its command
            int index = owner[static_cast<std::size_t>(i)].first;
            line("\n[[command]]");
            line("under = " + list_name(index));
            // The verb code is written just when it differs from the list number, and the words
            // below just when they differ from their defaults.
            if (c.verb_code != index) line("verb_code = " + std::to_string(c.verb_code));
            word("verb", c.verb.view(), index <= LastVerb ? builtin_verb(index) : std::string_view("ANY"));
            word("noun", c.noun.view(), "ANY");
            word("object", c.object.view(), "ANY");
            bool target = i < w_.command_count && owner[static_cast<std::size_t>(i + 1)].second == 1;
            // Token names with a REDIRECT need the target beside them; without one the command
            // goes out as slots.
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
        // Empty lists are left out, since the compiler starts every list as 0 and -1.
        if (start == 0 && end == -1) continue;
        entries += "    [" + std::to_string(index) + ", " + std::to_string(start) + ", " + std::to_string(end) + "],\n";
    }
    line("entries = [\n" + entries + "]");
    for (int i = 1; i <= w_.command_count; ++i) {
        const MetaCommand& c = w_.commands[static_cast<std::size_t>(i)];
        line("\n[[command]]");
        // The index refers to records by position, so here each record is a [[command]] of its
        // own, targets included, in record order and with no field left to a default.
        line("verb_code = " + std::to_string(c.verb_code));
        line("verb = " + toml_string(c.verb.view()));
        line("noun = " + toml_string(c.noun.view()));
        line("object = " + toml_string(c.object.view()));
        tokens_of(c, true);
    }
}

void Dumper::redirect(const MetaCommand& t) {
    // A verb_code of 2012 belongs to list 12.
    int index = t.verb_code - 2000;
    std::string fields;
    auto add = [&](const char* key, std::string_view value, std::string_view fallback) {
        if (value != fallback) fields += (fields.empty() ? "" : ", ") + std::string(key) + " = " + toml_string(value);
    };
    add("verb", t.verb.view(), "VERB");
    add("noun", t.noun.view(), "NOUN");
    add("object", t.object.view(), "OBJECT");
    const World& verbs = *verbs_;
    // When the verb word itself leads to the list, `under` is not needed. The default word "VERB"
    // does not count as such, so its list is named.
    bool derived = t.verb != "VERB" && is_verb_word(verbs, t.verb.view()) && verb_number(verbs, t.verb.view()) == index;
    if (!derived) fields += (fields.empty() ? "" : ", ") + std::string("under = ") + list_name(index);
    bool zero = true;
    for (int16_t s : t.tokens) zero = zero && s == 0;
    if (!zero) fields += (fields.empty() ? "" : ", ") + std::string("slots = ") + slots_text(t.tokens);
    line("redirect = { " + fields + " }");
}

}  // namespace talvo::dump
