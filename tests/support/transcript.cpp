/*
 * Turns a play script into stretches, one for the start-up text and one for each typed line, and
 * walks them through a game's output. The same parse supplies both the keyboard input
 * (typed_lines, keys_of) and the checks, so what is fed to the game and what is looked for cannot
 * drift apart. check_transcript only moves forward: it finds the echo of a typed line, bounds the
 * stretch by the echo of the next one, and then tries the expectations inside those bounds.
 * Nothing is kept between calls.
 */
#include "transcript.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/ascii.h"

namespace talvo::testing {
namespace {

struct Expectation {
    // Absent is the one kind that fails on a match; each of the others has to find a line and uses
    // it up.
    enum Kind { Whole, Exact, Part, Absent } kind;
    std::string text;
};

struct Stretch {
    bool after_typing = false;  // false: the start-up text
    std::string typed;
    std::vector<Expectation> expectations;
};

std::string trim_right(std::string_view s) {
    // Only blanks and CR are cut; a tab stays and counts in comparisons.
    std::size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\r')) --end;
    return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
    std::string r = trim_right(s);
    std::size_t start = r.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : r.substr(start);
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Output may stop in mid-line, as at a prompt when the input runs out; that rest still counts
    // as a line. Text ending in a newline adds no empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<Stretch> parse(std::string_view script) {
    // One stretch exists from the start, so back() is valid for expectations written before the
    // first ">".
    std::vector<Stretch> stretches(1);
    for (const std::string& raw : split_lines(script)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto rest = [&line] { return line.size() > 1 ? trim(std::string_view(line).substr(1)) : std::string(); };
        if (line[0] == '>') {
            Stretch s;
            s.after_typing = true;
            s.typed = rest();
            stretches.push_back(s);
        } else if (line[0] == '~') {
            stretches.back().expectations.push_back({Expectation::Part, rest()});
        } else if (line[0] == '!') {
            stretches.back().expectations.push_back({Expectation::Absent, rest()});
        } else if (line[0] == '=') {
            // "= " and then the line exactly, leading blanks included.
            std::size_t mark = raw.find('=');
            // Cut from raw, since trim has already lost the blanks that count here. "  =   A
            // lamp." has its mark at 2, so the text from 4 on is "  A lamp.". The min covers a
            // bare "=" at the end of the line, where mark + 2 would lie past the end and substr
            // would throw.
            std::string text = trim_right(std::string_view(raw).substr(std::min(mark + 2, raw.size())));
            stretches.back().expectations.push_back({Expectation::Exact, text});
        } else {
            stretches.back().expectations.push_back({Expectation::Whole, line});
        }
    }
    return stretches;
}

bool ends_prompt(const std::string& line) {
    // The trailing blanks are part of the endings, so callers must pass the line untrimmed.
    static const char* endings[] = {"? ", ".... ", ": ", "-- Hit <RETURN> to continue --", "(y/n) "};
    for (const char* e : endings) {
        std::string_view end(e);
        // The size test comes first because the unsigned subtraction would wrap on a shorter line.
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) return true;
    }
    return false;
}

// The echo of a typed line: the prompt line that ends with it.
bool is_echo(const std::string& line, const std::string& typed) {
    if (typed.empty()) return ends_prompt(line);
    std::string l = trim_right(line);
    // The echo is expected in capitals; the output line itself is not converted.
    std::string t = ascii::upper_case(typed);
    if (l.size() < t.size() || l.compare(l.size() - t.size(), t.size(), t) != 0) return false;
    std::string before = l.substr(0, l.size() - t.size());
    // Keeps a word's tail from passing as an echo: for "lamp", "CLAMP" leaves "C" and is refused,
    // while "What Now? LAMP" leaves a prompt.
    return before.empty() || ends_prompt(before) || before.back() == ' ';
}

bool matches(const Expectation& e, const std::string& line) {
    if (e.kind == Expectation::Whole) return trim(line) == e.text;
    if (e.kind == Expectation::Exact) return trim_right(line) == e.text;
    // Part and Absent share this search; the caller turns the result round for Absent.
    return line.find(e.text) != std::string::npos;
}

std::string show(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::ostringstream out;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) out << "  | " << lines[i] << "\n";
    return out.str();
}

}  // namespace

std::vector<std::string> typed_lines(std::string_view script) {
    std::vector<std::string> typed;
    for (const Stretch& s : parse(script)) {
        if (s.after_typing) typed.push_back(s.typed);
    }
    return typed;
}

std::string keys_of(std::string_view script, char line_end) {
    std::string keys;
    for (const std::string& t : typed_lines(script)) keys += t + line_end;
    return keys;
}

::testing::AssertionResult check_transcript(std::string_view output, std::string_view script) {
    std::vector<std::string> lines = split_lines(output);
    std::vector<Stretch> stretches = parse(script);
    std::size_t at = 0;  // first line of the current stretch
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& s = stretches[k];
        if (s.after_typing) {
            std::size_t echo = at;
            while (echo < lines.size() && !is_echo(lines[echo], s.typed)) ++echo;
            if (echo == lines.size()) {
                return ::testing::AssertionFailure() << "the echo of \"> " << s.typed << "\" was not found after:\n"
                                                     << show(lines, at > 3 ? at - 3 : 0, at + 1);
            }
            at = echo + 1;
        }
        // The stretch ends at the echo of the next typed line.
        std::size_t end = lines.size();
        if (k + 1 < stretches.size()) {
            std::size_t next = at;
            while (next < lines.size() && !is_echo(lines[next], stretches[k + 1].typed)) ++next;
            // The line with the next echo belongs to this stretch too, so its prompt can be
            // checked. If that echo is missing, the stretch runs to the end of the output and the
            // next round reports the failure.
            end = next < lines.size() ? next + 1 : lines.size();
        }
        std::size_t cursor = at;
        for (const Expectation& e : s.expectations) {
            if (e.kind == Expectation::Absent) {
                // Scans from the start of the stretch, not from cursor, so it does not matter
                // where the "!" line stands among the others.
                for (std::size_t i = at; i < end; ++i) {
                    if (matches(e, lines[i])) {
                        return ::testing::AssertionFailure()
                               << "after \"> " << s.typed << "\" the text \"" << e.text
                               << "\" must not appear, but it does:\n" << show(lines, at, end);
                    }
                }
                continue;
            }
            std::size_t i = cursor;
            while (i < end && !matches(e, lines[i])) ++i;
            if (i == end) {
                return ::testing::AssertionFailure()
                       << "after \"> " << s.typed << "\" expected " << (e.kind == Expectation::Part ? "a line with" : "the line")
                       << " \"" << e.text << "\" in:\n" << show(lines, cursor, end);
            }
            // A line satisfies one expectation at most: the same text expected twice needs two
            // output lines. Lines skipped on the way are accepted silently.
            cursor = i + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace talvo::testing
