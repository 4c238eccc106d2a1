/*
 * Rewords the error description of a TOML parser into advice for the person writing the game
 * source. syntax_message looks for known phrases in the description, one test after another, and
 * the first that fits gives the answer. Helpers pull a quoted name out of the description and find
 * the line of an unclosed text in the source.
 */
#include "toml_syntax.h"

#include <array>

namespace talvo::source {

namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The name in the first '...' of a description ("cannot redefine existing string 'name'").
std::string quoted_name(std::string_view text) {
    std::size_t open = text.find('\'');
    if (open == std::string_view::npos) return {};
    std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) return {};
    // In "table 'room'" the quotes stand at 6 and 11, so 4 characters are taken from 7 on. Without
    // a pair of quotes the result is empty and the message shows no name.
    return std::string(text.substr(open + 1, close - open - 1));
}

// The line of the last """ before the end of the source: the text left open.
uint32_t open_text_line(std::string_view source) {
    uint32_t line = 1;
    uint32_t found = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 3, "\"\"\"") == 0) {
            found = line;
            // With the loop's own step this moves on by 3, so four quotes in a row count as one
            // mark and not two.
            i += 2;
        } else if (source[i] == '\n') {
            ++line;
        }
    }
    return found;
}

}  // namespace

std::string syntax_message(std::string_view d, std::string_view source) {
    if (has(d, "parsing string") && has(d, "control characters")) {
        return "this string is not closed on its line: end it with \" (a text of several lines goes between \"\"\" "
               "and \"\"\")";
    }
    if (has(d, "parsing string") && has(d, "end-of-file")) {
        // Lines count from 1, so 0 means that the source holds no triple quotes and the general
        // advice is given instead.
        uint32_t open = open_text_line(source);
        return "a string is still open at the end of the file" +
               (open > 0 ? ": the \"\"\" text that begins on line " + std::to_string(open) + " needs its closing \"\"\""
                         : std::string(": end it with \""));
    }
    if (has(d, "escape sequence")) {
        return "a backslash in a \"...\" string begins an escape (\\n, \\t, \\\", \\\\): write \\\\ for a backslash, "
               "or use a '...' string";
    }
    if (has(d, "cannot redefine existing table")) {
        return "the section [" + quoted_name(d) + "] is written twice: give each key of it once, under one header";
    }
    if (has(d, "cannot redefine existing array") && has(d, "as table")) {
        return "[" + quoted_name(d) + "] is written with single brackets: every record of it starts with [[" +
               quoted_name(d) + "]]";
    }
    // This general case must follow the two above it, whose descriptions also hold this phrase.
    if (has(d, "cannot redefine existing")) {
        return "the key " + quoted_name(d) + " is given twice in the same table";
    }
    if (has(d, "expected '='")) return "a key must be followed by = and its value (key = value)";
    if (has(d, "expected value")) return "the key has no value after its =";
    if (has(d, "could not determine value type")) {
        return "this value is neither a \"string\", a number, true or false, a [list] nor a { table }: put text in "
               "double quotes";
    }
    if (has(d, "expected a comment or whitespace")) {
        return "something follows the value on its line: only a comment (# ...) may; put the whole text in one pair "
               "of quotes";
    }
    if (has(d, "parsing array")) return "this list is not closed: separate its items with commas and end it with ]";
    if (has(d, "dangling comma")) return "a { ... } table cannot end with a comma";
    if (has(d, "parsing inline table")) {
        return "this { ... } table is not closed on its line: write it on one line, keys separated by commas, "
               "ending with }";
    }
    if (has(d, "parsing table header") || has(d, "parsing array-of-tables header")) {
        return "this section header is not closed: write [game], [messages] or [[room]], [[noun]] ...";
    }
    if (has(d, "parsing boolean")) return "true and false are written in small letters, alone";
    if (has(d, "integer") || has(d, "digit") || has(d, "leading zero")) {
        return "this number is not written right: digits only, with a - in front when it is negative";
    }
    if (has(d, "parsing root table") || has(d, "expected keys")) {
        return "a line must hold a key = value, a [section] header or a # comment";
    }
    if (has(d, "parsing key")) return "a key is written as a bare word (letters, digits, _ and -) or in quotes";
    std::string text(d);
    // Position 0 makes rfind test the start only, and 20 is the length of that prefix. A
    // description without it is shown whole.
    if (text.rfind("Error while parsing ", 0) == 0) text.erase(0, 20);
    return "the TOML syntax is broken here (" + text + ")";
}

}  // namespace talvo::source
