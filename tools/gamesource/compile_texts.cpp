// Texts and the description file's lines, word lists, [synonyms],
// [[question]] and [messages].
#include <algorithm>

#include "compiler_impl.h"
#include "suggest.h"
#include "world/tables.h"

namespace talvo::source {

namespace {

// The lines of a text of the source in the game's code page: one final line
// break dropped, and a carriage return before a line break too; "" has no
// lines.
std::vector<std::string> game_text_lines(const toml::node* node, std::string_view text, const std::string& what) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string bytes = to_game_text(node, text, what);
    if (bytes.back() == '\n') bytes.pop_back();
    std::size_t start = 0;
    // Every break starts another line, even an empty one: "a\n\nb\n" gives "a", "" and "b". A text
    // of just one line break loses it and still gives one empty line, unlike "".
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

}  // namespace

// A text: a string whose lines become description lines (one final line
// break dropped; "" is no text), or { first, lines } naming lines of the
// [descriptions] section.
void Compiler::text(TableReader& t, std::string_view key, int order, DescrRange* range) {
    const toml::node* node = t.get(key);
    if (node == nullptr) return;
    // The guard is for this text alone: when it fails, the object's other keys are still read.
    guard([&] { text_node(node, t.what(key), order, range); });
}

// Only the { first, lines } form fills `range` at once. For a string the pointer is kept in
// pending_ and written through by lay_out_texts(), so what it points to must not move or go away
// before then.
void Compiler::text_node(const toml::node* node, const std::string& what, int order, DescrRange* range) {
    if (const toml::table* explicit_range = node->as_table()) {
        TableReader r(*explicit_range, what + ".", diagnostics_);
        range->first = r.int16("first");
        range->lines = r.int16("lines");
        r.finish();
        // Kept with its node and name, since it can be checked only when the total number of lines
        // is known, at the end of lay_out_texts().
        explicit_ranges_.push_back({node, what, *range});
        return;
    }
    if (!node->is_string()) fail(node, what + " must be a string of text");
    pending_.emplace(order, PendingText{range, split_text(node, node->as_string()->get(), what)});
}

// Lengths are counted after the change to the game's code page, so they are those of the stored
// bytes and not of the source. 80 characters pass, 81 fail, and the message counts lines from 1.
std::vector<std::string> Compiler::split_text(const toml::node* node, std::string_view text, const std::string& what) {
    std::vector<std::string> lines = game_text_lines(node, text, what);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].size() > 80) {
            fail(node, what + ": line " + std::to_string(n + 1) + " is " + std::to_string(lines[n].size()) +
                           " characters long; at most 80 fit");
        }
    }
    return lines;
}

// Has to run before lay_out_texts(): these lines come first, so each one's record number is its
// place in the array, counted from 0, and the explicit ranges rely on that. Without the section or
// its `lines` there is one blank record; an empty array adds none.
void Compiler::read_raw_lines(CompiledGame& out) {
    const toml::node* node = root_.get("descriptions");
    if (node == nullptr) {
        out.descr_lines.emplace_back();  // record 0 starts no text
        return;
    }
    if (!node->is_table()) fail(node, "[descriptions] must be a table");
    TableReader t(*node->as_table(), "descriptions: ", diagnostics_);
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
}

void Compiler::lay_out_texts(CompiledGame& out) {
    // Record 0 starts no text, so a text laid out needs one before it; an
    // empty list of lines with no text to lay out is an empty file.
    const bool any_text = std::any_of(pending_.begin(), pending_.end(),
                                      [](const auto& entry) { return !entry.second.lines.empty(); });
    if (out.descr_lines.empty() && any_text) out.descr_lines.emplace_back();
    for (auto& [order, text] : pending_) {
        // A text given as "" has no lines and leaves its range as it was.
        if (text.lines.empty()) continue;
        // Tested before the casts below: as the total stays within 32767, both the first line and
        // the count fit in 16 bits.
        if (out.descr_lines.size() + text.lines.size() > 32767) {
            fail_line(0, "the texts need more than 32767 description lines");
        }
        text.range->first = static_cast<int16_t>(out.descr_lines.size());
        text.range->lines = static_cast<int16_t>(text.lines.size());
        for (const std::string& line : text.lines) out.descr_lines.emplace_back(line);
    }
    // Counted after the texts are laid out, so an explicit range may also reach into their lines.
    auto total = static_cast<long>(out.descr_lines.size());
    for (const auto& e : explicit_ranges_) {
        if (e.range.first > 0 && e.range.lines > 0 && e.range.first + static_cast<long>(e.range.lines) > total) {
            diagnostics_.error(e.node, e.what + " runs past the end of the description lines (" +
                                           std::to_string(total) + ")");
        }
    }
}

// Makes one line in which each word has a blank on both sides: ["LAMP", "LIGHT"] becomes " LAMP
// LIGHT ", 12 characters of the 80 allowed. A string is taken as written, with no blanks added.
// `one_line` also puts the text through check_single_line().
std::string Compiler::synonym_line(const toml::node* node, const std::string& what, bool one_line) {
    if (node->is_string()) {
        std::string raw = to_game_text(node, node->as_string()->get(), what);
        if (raw.size() > 80) fail(node, what + " is longer than 80 characters");
        if (one_line) check_single_line(node, raw, what);
        return raw;
    }
    if (!node->is_array()) fail(node, what + " must be an array of words (or a string kept as it is)");
    std::string line = " ";
    for (const toml::node& word : *node->as_array()) {
        if (!word.is_string()) fail(&word, what + ": every word must be a string");
        std::string bytes = to_game_text(&word, word.as_string()->get(), what);
        // A blank inside a word would make two words of it in the finished line.
        if (bytes.empty() || bytes.find(' ') != std::string::npos) fail(&word, what + ": a word holds no blanks");
        if (one_line) check_single_line(&word, bytes, what);
        line += bytes + " ";
    }
    if (line.size() > 80) {
        fail(node, what + " makes a line of " + std::to_string(line.size()) + " characters; at most 80 fit");
    }
    // An empty array leaves just the opening blank. It is cleared because read_synonyms_of() takes
    // a line that is not empty to mean that there are synonyms.
    if (line == " ") line.clear();
    return line;
}

// Sets no limit of 80 characters, unlike split_text(), as these lines do not become description
// lines.
std::vector<std::string> Compiler::file_lines(const toml::node* node, const std::string& what) {
    if (!node->is_string()) fail(node, what + " must be a string of text");
    return game_text_lines(node, node->as_string()->get(), what);
}

void Compiler::read_synonyms(World& w) {
    const toml::node* node = root_.get("synonyms");
    if (node == nullptr) return;
    if (!node->is_table()) fail(node, "[synonyms] must be a table");
    const World& table = *verbs_;
    for (auto&& entry : *node->as_table()) {
        // Named copies: a lambda does not capture structured bindings everywhere.
        const toml::key& key = entry.first;
        const toml::node& value = entry.second;
        guard([&] {
            std::string verb(key.str());
            int number = verb_number(table, verb);
            // "ANY" is not looked for among the verbs but shares the number 0 with unknown words,
            // so its synonyms go into slot 0. Any other word with 0 is refused.
            if (number == 0 && verb != "ANY") {
                fail(&value, "synonyms: " + in_quotes(verb) + " is not a verb of the verb table" +
                                 did_you_mean(verb, verb_words()));
            }
            w.verb_synonyms[static_cast<std::size_t>(number)] = synonym_line(&value, "synonyms: " + verb, true);
        });
    }
}

void Compiler::read_questions(World& w) {
    const toml::array* array = array_of_tables("question");
    if (array == nullptr) return;
    // Numbers run on as they do for objects: no number, 5, no number gives 1, 5 and 6.
    int next = 1;
    std::set<int> seen;
    for (const toml::node& node : *array) {
        guard([&] {
            TableReader t(*node.as_table(), "question: ", diagnostics_);
            int number = static_cast<int>(t.integer("number", next, 1, QuestionCount));
            if (number > QuestionCount) fail(&node, "more than 25 questions");
            next = number + 1;
            if (!seen.insert(number).second) fail(&node, "question " + std::to_string(number) + " is given twice");
            std::string context = "question " + std::to_string(number) + ": ";
            auto question = t.word("text", 80);
            std::string answer = t.word("answer", 80).value_or("");
            t.finish();
            // An absent text is a failure here; one that is present but gave no value just ends
            // the question at the next line.
            if (!t.has("text")) fail(&node, context + "text is missing");
            if (!question) return;
            check_single_line(&node, *question, context + "text");
            check_single_line(&node, answer, context + "answer");
            // Question and answer are stored together, after both have passed their checks, so a
            // refused question leaves neither behind.
            w.questions[static_cast<std::size_t>(number)] = *question;
            w.answers[static_cast<std::size_t>(number)] = answer;
        });
    }
}

void Compiler::read_messages() {
    const toml::node* node = root_.get("messages");
    if (node == nullptr) return;
    if (!node->is_table()) fail(node, "[messages] must be a table");
    for (auto&& entry : *node->as_table()) {
        // Named copies: a lambda does not capture structured bindings everywhere.
        const toml::key& key = entry.first;
        const toml::node& value = entry.second;
        guard([&] {
            std::string number_text(key.str());
            int number = 0;
            for (char c : number_text) {
                // The test on size comes before the next digit is added, so the number cannot pass
                // 10009 however long the key is. "12" goes through 1 to 12, "12x" ends as -1, and
                // an empty key stays 0; the last two are refused below.
                if (c < '0' || c > '9' || number > 1000) {
                    number = -1;
                    break;
                }
                number = number * 10 + (c - '0');
            }
            if (number < 1 || number > MessageCount) {
                fail(&value, "messages: " + in_quotes(number_text) + " is not a message number 1..250");
            }
            // Messages take both forms of a text. For a string the pointer into *message_ranges_
            // is kept until lay_out_texts(), so that container must not be resized in between.
            text_node(&value, "message " + number_text, order_of(1, number, 0),
                      &message_ranges_->at(static_cast<std::size_t>(number)));
        });
    }
}

}  // namespace talvo::source
