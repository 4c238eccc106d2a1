/*
 * Compiles a regular expression into a small program of steps and runs it over text without
 * backtracking. A recursive descent parser moves one shared read position through the expression,
 * and each part comes back as its own list of steps for the caller to join. Jumps and splits hold
 * offsets from their own place, so a list can be copied or moved whole. Character sets are kept in
 * the pattern and named by index. The search follows all possible paths side by side, one
 * character at a time, and answers only whether a match exists.
 */
#include "pattern.h"

#include <algorithm>

#include "platform/utf8.h"

namespace talvo::check {
namespace {

using Op = Pattern::Op;
using Step = Pattern::Step;
using Code = std::vector<Step>;

// A byte that begins no UTF-8 character stands for itself, apart from every
// character: only the same byte matches it (and . and [^...]).
constexpr char32_t StrayByte = 0x110000;

// A character and the number of bytes it fills in the text, by which a reader moves on.
struct Unit {
    char32_t c;
    std::size_t length;
};

Unit unit_at(std::string_view text, std::size_t at) {
    if (const auto decoded = platform::decode_utf8(text, at)) return {decoded->c, decoded->length};
    // The byte 0xFF becomes 0x1100FF, past the last Unicode character 0x10FFFF, so the two cannot
    // collide. The value still fits the int32_t of a step.
    return {StrayByte + static_cast<unsigned char>(text[at]), 1};
}

// The comparisons are written out for ASCII, so the locale has no say in what a class holds.
bool is_ascii_class(std::string_view name, int c) {
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    const bool graph = c > ' ' && c < 127;
    if (name == "alpha") return upper || lower;
    if (name == "digit") return digit;
    if (name == "alnum") return upper || lower || digit;
    if (name == "upper") return upper;
    if (name == "lower") return lower;
    if (name == "space") return c == ' ' || (c >= '\t' && c <= '\r');
    if (name == "blank") return c == ' ' || c == '\t';
    if (name == "punct") return graph && !upper && !lower && !digit;
    if (name == "xdigit") return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (name == "cntrl") return c < ' ' || c == 127;
    if (name == "print") return graph || c == ' ';
    if (name == "graph") return graph;
    return false;
}

// Has to list the same names as is_ascii_class: a name found only here would be accepted and then
// match nothing.
constexpr std::string_view ClassNames[] = {"alnum", "alpha", "blank", "cntrl", "digit", "graph",
                                           "lower", "print", "punct", "space", "upper", "xdigit"};

// Splits a range at 128: characters below it become bits, the rest one pair. A range from z (122)
// to é (233) sets bits 58 to 63 of ascii[1] and adds the pair 128 to 233.
void add_range(Pattern::Set& set, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last && c < 128; ++c) set.ascii[c / 64] |= uint64_t{1} << (c % 64);
    if (last >= 128) set.ranges.emplace_back(std::max<char32_t>(first, 128), last);
}

const std::string Invalid = "is not a valid regular expression: ";

}  // namespace

bool Pattern::Set::holds(char32_t c) const {
    bool in = false;
    if (c < 128) {
        in = (ascii[c / 64] >> (c % 64)) & 1;
    } else {
        in = std::any_of(ranges.begin(), ranges.end(), [c](const auto& r) { return c >= r.first && c <= r.second; });
    }
    // A negated set leaves out the newline, as . does, so [^a] cannot run over the end of a line.
    // A plain set may still hold a newline.
    return negated ? !in && c != '\n' : in;
}

// A recursive descent over the expression, one level per nested group, that
// writes each part's steps as it goes.
class PatternCompiler {
public:
    PatternCompiler(std::string_view text, Pattern& pattern, std::string& fault)
        : text_(text), pattern_(pattern), fault_(fault) {}

    bool run() {
        if (text_.size() > Pattern::MaxLength) {
            return fail("is longer than " + std::to_string(Pattern::MaxLength) + " characters");
        }
        Code code;
        // At depth 0 a ) is an ordinary character and each | is consumed, so success means the
        // whole expression was read. No check for a leftover is needed.
        if (!alternation(0, code)) return false;
        // The extra one is the Match step, which ends the program and so guarantees that each
        // other step has one after it.
        if (too_large(code.size() + 1)) return false;
        code.push_back({Op::Match});
        pattern_.steps_ = std::move(code);
        return true;
    }

private:
    // Always returns false, so a parsing method can record the fault and give up in one statement.
    // Callers pass the false on without touching the fault.
    bool fail(std::string why) {
        fault_ = std::move(why);
        return false;
    }
    bool too_large(std::size_t steps) {
        if (steps <= Pattern::MaxSteps) return false;
        fail("would repeat too much (a program of more than " + std::to_string(Pattern::MaxSteps) + " steps)");
        return true;
    }
    [[nodiscard]] bool more() const { return at_ < text_.size(); }
    // Gives a zero character at the end, which equals none of the operators compared with it. A
    // zero byte in the expression looks the same, so more() decides where the end itself matters.
    [[nodiscard]] char peek() const { return more() ? text_[at_] : '\0'; }
    [[nodiscard]] bool ahead(std::string_view s) const { return text_.substr(at_).starts_with(s); }

    // branch | branch | ...: each but the last tried by a Split, and left by
    // a Jump to the end.
    bool alternation(int depth, Code& out) {
        // The branches are built apart because a Split needs the length of its branch, and a Jump
        // the total, before either can be set.
        std::vector<Code> branches(1);
        if (!branch(depth, branches.back())) return false;
        while (peek() == '|') {
            ++at_;
            branches.emplace_back();
            if (!branch(depth, branches.back())) return false;
        }
        // Each branch but the last costs two more steps, a Split before it and a Jump after it.
        std::size_t total = 2 * (branches.size() - 1);
        for (const Code& b : branches) total += b.size();
        if (too_large(total)) return false;
        out.reserve(total);
        for (std::size_t k = 0; k < branches.size(); ++k) {
            const bool last = k + 1 == branches.size();
            // The second way skips the Split, the branch and its Jump. For a|b the program is
            // Split 1 or 3, a, Jump 2, b.
            if (!last) out.push_back({Op::Split, 1, static_cast<int32_t>(branches[k].size() + 2)});
            out.insert(out.end(), branches[k].begin(), branches[k].end());
            if (!last) out.push_back({Op::Jump, 0});  // to the end, set below
        }
        // Walks to the Jump that closes each branch and aims it just past the last step. In a|b|c
        // the total is 7, so the Jump at 2 gets 5 and the one at 5 gets 2.
        for (std::size_t k = 0, at = 0; k + 1 < branches.size(); ++k) {
            at += 1 + branches[k].size();
            out[at].x = static_cast<int32_t>(total - at);
            at += 1;
        }
        return true;
    }

    // Pieces one after the other, up to a | or the end, or a ) in a group
    // (outside one, a ) is itself).
    bool branch(int depth, Code& out) {
        while (more() && peek() != '|' && (peek() != ')' || depth == 0)) {
            Code piece;
            bool repeatable = true;
            if (!atom(depth, piece, repeatable)) return false;
            // Repetitions may be stacked, each working on the piece the one before it made:
            // a{2}{3} gives six copies of a.
            while (peek() == '*' || peek() == '+' || peek() == '?' || peek() == '{') {
                // Only ^ and $ clear `repeatable`, and both are one byte long, so the byte before
                // the place is the anchor to name.
                if (!repeatable) return fail(Invalid + peek() + " after " + text_[at_ - 1] + ", which cannot repeat");
                if (!repetition(piece)) return false;
            }
            if (too_large(out.size() + piece.size())) return false;
            out.insert(out.end(), piece.begin(), piece.end());
        }
        return true;
    }

    // Reads one part and leaves the place just after it. The caller has already ruled out the end,
    // a | and a ) that closes a group. A ] or }, or a ) outside a group, falls to the default and
    // stands for itself.
    bool atom(int depth, Code& out, bool& repeatable) {
        const char c = peek();
        switch (c) {
            case '(': {
                // The limit also bounds how deep alternation, branch and atom call one another,
                // and so the use of the call stack.
                if (depth + 1 > Pattern::MaxNesting) {
                    return fail("nests more than " + std::to_string(Pattern::MaxNesting) + " groups");
                }
                ++at_;
                if (!alternation(depth + 1, out)) return false;
                if (peek() != ')') return fail(Invalid + "( without its )");
                ++at_;
                return true;
            }
            case '*':
            case '+':
            case '?':
            case '{':
                return fail(Invalid + c + " with nothing before it to repeat" +
                            (c == '{' ? " (\\{ is the character)" : ""));
            case '^':
            case '$':
                ++at_;
                repeatable = false;
                out.push_back({c == '^' ? Op::LineStart : Op::LineEnd});
                return true;
            case '.':
                ++at_;
                out.push_back({Op::Any});
                return true;
            case '[': return bracket(out);
            case '\\': return escape(out);
            default: {
                const Unit u = unit_at(text_, at_);
                at_ += u.length;
                out.push_back({Op::Char, static_cast<int32_t>(u.c)});
                return true;
            }
        }
    }

    bool escape(Code& out) {
        ++at_;
        if (!more()) return fail(Invalid + "\\ at the end");
        const char c = peek();
        if (c >= '1' && c <= '9') {
            return fail(std::string("uses \\") + c + ": back-references are not supported");
        }
        // Refusing letters and digits makes \d an error instead of a silent match of the letter d.
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return fail(std::string("uses \\") + c +
                        ", which is not supported: a \\ makes the character after it plain, and only a "
                        "character that is not a letter or a digit");
        }
        const Unit u = unit_at(text_, at_);
        at_ += u.length;
        out.push_back({Op::Char, static_cast<int32_t>(u.c)});
        return true;
    }

    // [:name:] at the place, its name in `name`; false with the fault for a
    // name that is no class.
    bool class_name(std::string_view& name) {
        const std::size_t end = text_.find(":]", at_ + 2);
        if (end == std::string_view::npos) return fail(Invalid + "[: without its :]");
        name = text_.substr(at_ + 2, end - at_ - 2);
        if (std::find(std::begin(ClassNames), std::end(ClassNames), name) == std::end(ClassNames)) {
            return fail(Invalid + "unknown class [:" + std::string(name) + ":]");
        }
        at_ = end + 2;
        return true;
    }

    bool bracket(Code& out) {
        const std::size_t open = at_;
        ++at_;
        Pattern::Set set;
        if (peek() == '^') {
            set.negated = true;
            ++at_;
        }
        // A ] in first place, also after ^, is a member and not the end: []a] holds ] and a.
        for (bool first = true;; first = false) {
            if (!more()) {
                at_ = open;
                return fail(Invalid + "[ without its ]");
            }
            if (peek() == ']' && !first) {
                ++at_;
                break;
            }
            if (ahead("[.") || ahead("[=")) {
                return fail("uses " + std::string(text_.substr(at_, 2)) +
                            ": collating elements [. .] and equivalence classes [= =] are not supported");
            }
            if (ahead("[:")) {
                std::string_view name;
                if (!class_name(name)) return false;
                // A class adds ASCII characters only, so é is outside [:alpha:] and matches
                // [^[:alpha:]].
                for (int c = 0; c < 128; ++c) {
                    if (is_ascii_class(name, c)) add_range(set, c, c);
                }
                if (peek() == '-' && at_ + 1 < text_.size() && text_[at_ + 1] != ']') {
                    return fail(Invalid + "a range cannot begin at a class");
                }
                continue;
            }
            const std::size_t from = at_;
            const Unit low = unit_at(text_, at_);
            at_ += low.length;
            char32_t high = low.c;
            // A - makes a range only with something other than ] after it, so in [a-] it is a
            // plain character.
            if (peek() == '-' && at_ + 1 < text_.size() && text_[at_ + 1] != ']') {
                ++at_;
                if (ahead("[:") || ahead("[.") || ahead("[=")) return fail(Invalid + "a range cannot end at a class");
                const Unit u = unit_at(text_, at_);
                at_ += u.length;
                high = u.c;
                if (high < low.c) {
                    return fail(Invalid + "the range " + std::string(text_.substr(from, at_ - from)) +
                                " runs backwards");
                }
            }
            add_range(set, low.c, high);
        }
        // The size before the push is the index the new set gets. Copies made by a repetition keep
        // that index and share the set.
        out.push_back({Op::Set, static_cast<int32_t>(pattern_.sets_.size())});
        pattern_.sets_.push_back(std::move(set));
        return true;
    }

    // A count of {m,n}, or -1 when there are no digits.
    int count(bool& over) {
        if (!(peek() >= '0' && peek() <= '9')) return -1;
        int value = 0;
        while (peek() >= '0' && peek() <= '9') {
            // Holding the value at one past the limit stops a long number from overflowing, while
            // its digits are still all read.
            value = std::min(value * 10 + (peek() - '0'), Pattern::MaxCount + 1);
            ++at_;
        }
        over = over || value > Pattern::MaxCount;
        return value;
    }

    // Rewrites the piece in place around its n steps. The offsets inside it stay right because
    // they are relative.
    bool repetition(Code& piece) {
        const auto n = static_cast<int32_t>(piece.size());
        const char op = peek();
        const std::size_t open = at_++;
        if (op == '*') {
            if (too_large(piece.size() + 2)) return false;
            // For a* this gives Split 1 or 3, a, Jump -2: enter the piece or leave, and after it
            // come back to the Split.
            piece.insert(piece.begin(), Step{Op::Split, 1, n + 2});
            piece.push_back({Op::Jump, -(n + 1)});
            return true;
        }
        if (op == '+') {
            if (too_large(piece.size() + 1)) return false;
            // The Split comes after the piece, so the piece is taken once before the choice to go
            // back n steps or go on.
            piece.push_back({Op::Split, -n, 1});
            return true;
        }
        if (op == '?') {
            if (too_large(piece.size() + 1)) return false;
            piece.insert(piece.begin(), Step{Op::Split, 1, n + 1});
            return true;
        }
        bool over = false;
        int least = count(over), most = least;
        const bool comma = peek() == ',';
        if (comma) {
            ++at_;
            most = count(over);
        }
        // A missing lower count means 0, so {,3} is accepted, but {,} has no count at all and is
        // refused.
        if (peek() != '}' || (least < 0 && most < 0)) {
            at_ = open;
            return fail(Invalid + "{ that begins no repetition {m}, {m,} or {m,n} (\\{ is the character)");
        }
        ++at_;
        if (over) return fail("repeats a part more than " + std::to_string(Pattern::MaxCount) + " times");
        least = std::max(least, 0);
        if (most >= 0 && most < least) {
            return fail(Invalid + std::string(text_.substr(open, at_ - open)) + " counts down");
        }
        // m copies, then n - m optional ones, or none or more of it for {m,}.
        const std::size_t optional = most < 0 ? 0 : static_cast<std::size_t>(most - least);
        // Counted before anything is copied, so a large repetition is refused without being built.
        // For a{2,4} it is 2 + 2 * 2 = 6 steps, for a{2,} it is 2 + 3 = 5.
        const std::size_t steps =
            static_cast<std::size_t>(least) * piece.size() + optional * (piece.size() + 1) + (most < 0 ? n + 2 : 0);
        if (too_large(steps)) return false;
        Code out;
        out.reserve(steps);
        // With {0} no copy is made and the piece becomes empty, which matches the empty text.
        for (int k = 0; k < least; ++k) out.insert(out.end(), piece.begin(), piece.end());
        for (std::size_t k = 0; k < optional; ++k) {
            // Each Split skips just its own copy, so any number of the optional copies from none
            // to all can be taken.
            out.push_back({Op::Split, 1, n + 1});
            out.insert(out.end(), piece.begin(), piece.end());
        }
        if (most < 0) {
            out.push_back({Op::Split, 1, n + 2});
            out.insert(out.end(), piece.begin(), piece.end());
            out.push_back({Op::Jump, -(n + 1)});
        }
        piece = std::move(out);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    Pattern& pattern_;
    std::string& fault_;
};

std::optional<Pattern> Pattern::compile(std::string_view expression, std::string& fault) {
    Pattern pattern;
    fault.clear();
    // On failure the half-filled pattern, which may already hold sets, is dropped and the caller
    // gets the fault alone.
    if (!PatternCompiler(expression, pattern, fault).run()) return std::nullopt;
    return pattern;
}

// Every thread of the program at once: at each place in the text, the
// steps that wait for a character (reached from those that took the last
// one, and from the start, since a match may begin anywhere), each once.
bool Pattern::search(std::string_view text) const {
    const std::size_t n = steps_.size();
    // Places count from 1, so the 0 here means not reached yet, and the list needs no clearing
    // between characters.
    std::vector<std::size_t> seen(n, 0);  // the place (plus one) a step was last reached at
    std::vector<int32_t> waiting, taken, stack;
    waiting.reserve(n);
    taken.reserve(n);
    // A newline is assumed before the text and after it, which lets ^ hold at the very start and $
    // at the very end.
    char32_t before = '\n';
    for (std::size_t at = 0, place = 1;; ++place) {
        const bool end = at >= text.size();
        const Unit here = end ? Unit{'\n', 0} : unit_at(text, at);
        const bool line_start = before == '\n', line_end = here.c == '\n';
        stack.assign(taken.begin(), taken.end());
        stack.push_back(0);
        waiting.clear();
        while (!stack.empty()) {
            const int32_t pc = stack.back();
            stack.pop_back();
            // Besides saving work, this ends loops that take no character, such as the inner one
            // of (a*)*, which would otherwise go round forever.
            if (seen[pc] == place) continue;
            seen[pc] = place;
            const Step& s = steps_[pc];
            switch (s.op) {
                case Op::Jump: stack.push_back(pc + s.x); break;
                case Op::Split:
                    // The order of the two ways does not matter, since the answer is only yes or
                    // no.
                    stack.push_back(pc + s.y);
                    stack.push_back(pc + s.x);
                    break;
                case Op::LineStart:
                    if (line_start) stack.push_back(pc + 1);
                    break;
                case Op::LineEnd:
                    if (line_end) stack.push_back(pc + 1);
                    break;
                case Op::Match: return true;
                default: waiting.push_back(pc);
            }
        }
        // Tested after the steps were followed, so that a match finishing at the end, or one in an
        // empty text, is still found.
        if (end) return false;
        taken.clear();
        for (const int32_t pc : waiting) {
            const Step& s = steps_[pc];
            // Only Any, Char and Set steps are put in `waiting`, so the last case is a Set and x
            // is its index.
            const bool takes = s.op == Op::Any    ? here.c != '\n'
                               : s.op == Op::Char ? here.c == static_cast<char32_t>(s.x)
                                                  : sets_[s.x].holds(here.c);
            if (takes) taken.push_back(pc + 1);
        }
        before = here.c;
        at += here.length;
    }
}

}  // namespace talvo::check
