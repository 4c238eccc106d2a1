// The expressions of /REGEX checks: POSIX extended expressions (as for
// grep -E) compiled once into a small program and searched for in a text by
// simulating all of the program's threads at once, one character after the
// other. Matching takes time in proportion to the text's length times the
// program's size, whatever the expression (no backtracking), and the only
// recursion is the compiler's, one level for each nested group.
//
// What is understood:
//   abc      characters, in their case; a UTF-8 sequence is one character
//   .        any character but a line end
//   [...]    a bracket expression: characters, ranges a-z, [:alpha:] and
//            the other POSIX classes (of ASCII characters: alnum, alpha,
//            blank, cntrl, digit, graph, lower, print, punct, space, upper,
//            xdigit); [^...] any other character but a line end; a ] first
//            and a - first or last are themselves; \ is itself
//   ^ $      the start and the end of a line, anywhere in the expression
//   (...)    a group; () matches the empty text; a ) outside any group
//            is itself
//   a|b      either
//   * + ?    none or more, one or more, none or one; each applies to what
//            it follows, a repetition included (a+? is (a+)?)
//   {m} {m,} {m,n} {,n}   counted repetitions, with counts of 0 to 255
//   \c       the character c itself, when it is not a letter or a digit:
//            \. \* \( \[ \{ \| \^ \$ \\ and the like
//
// What is refused, with a message saying why: back-references (\1),
// escapes of letters and digits (\w, \s, \b, \n...), [. .] and [= =],
// unknown classes, a repetition with nothing to repeat, a { that starts no
// repetition, a ( without its ), and anything past the bounds below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::check {

class Pattern {
public:
    static constexpr std::size_t MaxLength = 1000;  // bytes of an expression
    static constexpr int MaxNesting = 50;           // groups inside groups
    static constexpr int MaxCount = 255;            // of {m,n}
    static constexpr std::size_t MaxSteps = 5000;   // of the program, repetitions counted out

    // The program of an expression, or nothing with the fault in `fault`
    // (a phrase to follow the expression: "is not a valid regular
    // expression: ( without its )").
    [[nodiscard]] static std::optional<Pattern> compile(std::string_view expression, std::string& fault);

    // Whether the expression matches somewhere in the text.
    [[nodiscard]] bool search(std::string_view text) const;

    // The steps of the program.
    [[nodiscard]] std::size_t size() const { return steps_.size(); }

    enum class Op : uint8_t { Char, Any, Set, Split, Jump, LineStart, LineEnd, Match };
    // One step; the targets of Split and Jump are relative to the step, so
    // that a part of a program can be copied as it is.
    struct Step {
        Op op;
        int32_t x = 0;  // Char: the character; Set: its index; Split, Jump: a target
        int32_t y = 0;  // Split: the other target
    };
    // A bracket expression.
    struct Set {
        uint64_t ascii[2] = {0, 0};                         // the characters below 128
        std::vector<std::pair<char32_t, char32_t>> ranges;  // the others, first to last
        bool negated = false;
        [[nodiscard]] bool holds(char32_t c) const;
    };

private:
    std::vector<Step> steps_;
    std::vector<Set> sets_;
    friend class PatternCompiler;
};

}  // namespace talvo::check
