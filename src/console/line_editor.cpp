// The line editor of every typed line, the key-explanation screen and the
// yes/no question.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/input_keys.h"
#include "platform/ascii.h"

namespace talvo {

namespace {

struct KeyCommand {
    int scan_code;
    const char* text;  // a text with a space leaves the line open
};

// explain_keys draws these words from its own copy, so a change here has to be made there too.
constexpr std::array<KeyCommand, 20> KeyTable{{
    {platform::scan::F1, "GET "},       {platform::scan::F2, "DROP "},
    {platform::scan::F3, "EXAMINE "},   {platform::scan::F4, "READ "},
    {platform::scan::F5, "OPEN "},      {platform::scan::F6, "CLOSE "},
    {platform::scan::F7, "INVENTORY"},  {platform::scan::F8, "LOOK"},
    {platform::scan::F9, "SCORE"},      {platform::scan::F10, "HELP"},
    {platform::scan::Home, "NORTHWEST"}, {platform::scan::Up, "NORTH"},
    {platform::scan::PageUp, "NORTHEAST"}, {platform::scan::Left, "WEST"},
    {platform::scan::Right, "EAST"},    {platform::scan::End, "SOUTHWEST"},
    {platform::scan::Down, "SOUTH"},    {platform::scan::PageDown, "SOUTHEAST"},
    {platform::scan::Insert, "ENTER"},  {platform::scan::Delete, "EXIT"},
}};

// Gives nullptr for a key without a command. expand_key_escape does not test for that, so each
// scan code in KeyEscapes needs an entry in KeyTable.
const char* key_command(int scan_code) {
    for (const auto& key : KeyTable) {
        if (key.scan_code == scan_code) return key.text;
    }
    return nullptr;
}

constexpr int CtrlN = 14;
constexpr int CtrlP = 16;
constexpr int CtrlY = 25;
constexpr int CtrlZ = 26;

// Ctrl-P and Ctrl-N at the prompt: the line typed so far gives way to an
// earlier or a later command, or (after the newest) to what was typed
// before the recall began.
struct Recall {
    std::size_t index;  // into g.console.commands; its size: the draft
    std::string draft;

    void step(Game& g, LineStr& line, bool earlier) {
        const auto& commands = g.console.commands;
        if (index == commands.size()) draft = line.str();
        if (earlier ? index == 0 : index >= commands.size()) return;
        index = earlier ? index - 1 : index + 1;
        for (std::size_t i = 0; i < line.size(); ++i) g.out.echo("\b \b");
        line = index < commands.size() ? commands[index] : draft;
        g.out.echo(line.view());
    }
};

void remember_command(Game& g, const LineStr& line) {
    auto& commands = g.console.commands;
    if (line.empty() || (!commands.empty() && commands.back() == line.view())) return;
    commands.push_back(line.str());
    if (commands.size() > RecalledCommands) commands.pop_front();
}

// The keys that a line can name after a backslash: \1 to \0 for F1 to F10,
// \^ \v \< \> for the cursor keys.
struct KeyEscape {
    char letter;
    int scan_code;
};
// The letter stands here as a capital because expand_key_escape raises the typed character before
// it compares, so \v and \V both find 'V'. The order is also the order within the help lines.
constexpr std::array<KeyEscape, 14> KeyEscapes{{
    {'1', platform::scan::F1}, {'2', platform::scan::F2}, {'3', platform::scan::F3},
    {'4', platform::scan::F4}, {'5', platform::scan::F5}, {'6', platform::scan::F6},
    {'7', platform::scan::F7}, {'8', platform::scan::F8}, {'9', platform::scan::F9},
    {'0', platform::scan::F10}, {'^', platform::scan::Up}, {'V', platform::scan::Down},
    {'<', platform::scan::Left}, {'>', platform::scan::Right},
}};

}  // namespace

// Turns a line such as \1 lamp into GET lamp, and \7 into INVENTORY. Gives no value when the line
// names no key, so the caller can tell that from an expanded line.
std::optional<std::string> expand_key_escape(std::string_view line) {
    if (line.size() < 2 || line[0] != '\\') return std::nullopt;
    for (const KeyEscape& key : KeyEscapes) {
        if (ascii::upper(line[1]) != key.letter) continue;
        std::string_view rest = line.substr(2);
        if (!rest.empty() && rest[0] != ' ') return std::nullopt;  // \UNDO and the like
        std::string text = key_command(key.scan_code);
        rest = ascii::trim_start(rest);
        // GET brings its own blank, INVENTORY does not: \7 x becomes INVENTORY x, while a bare \7
        // gets no blank at the end.
        if (text.back() != ' ' && !rest.empty()) text += ' ';
        return text + std::string(rest);
    }
    return std::nullopt;
}

// Builds two lines from the tables, the function keys in the first and the cursor keys in the
// second; the first begins with \1 GET and \2 DROP.
std::vector<std::string> key_escape_help() {
    std::vector<std::string> lines(2);
    for (const KeyEscape& key : KeyEscapes) {
        std::string& text = lines[key.letter >= '0' && key.letter <= '9' ? 0 : 1];
        std::string name(1, key.letter == 'V' ? 'v' : key.letter);
        const std::string command(ascii::trim_end(key_command(key.scan_code)));
        text += (text.empty() ? "\\" : "  \\") + name + " " + command;
    }
    return lines;
}

namespace {

// The echo of the plain keys of a whole line, written at once: before any
// other key is handled and before the terminal is asked for a key, so the
// output is the same as one key's echo at a time. While a transcript is
// printed each key is echoed alone (a printer fault comes after the key
// it stopped at).
class LineEcho {
public:
    explicit LineEcho(Game& g) : g_(g) {}
    [[nodiscard]] static bool plain(int c) { return c >= ' ' && c < 0x7F && c != '?' && c != '-' && c != '+'; }
    // Returns false when the key is to be echoed alone.
    bool add(char c, const InputKeys& keys) {
        if (g_.console.scripting || !keys.whole_line()) return false;
        text_[size_++] = c;
        if (size_ == text_.size()) write(keys);
        return true;
    }
    // The keys of a whole line that is not printed: a run of them goes at once.
    [[nodiscard]] bool takes_runs(const InputKeys& keys) const {
        return !g_.console.scripting && keys.whole_line();
    }
    void add_run(std::string_view shown, const InputKeys& keys) {
        while (!shown.empty()) {
            const std::size_t n = std::min(shown.size(), text_.size() - size_);
            std::copy_n(shown.data(), n, text_.data() + size_);
            size_ += n;
            shown.remove_prefix(n);
            if (size_ == text_.size()) write(keys);
        }
    }
    void write(const InputKeys& keys) {
        if (size_ == 0) return;
        g_.out.echo(std::string_view(text_.data(), size_), keys.shown());
        size_ = 0;
    }

private:
    Game& g_;
    std::array<char, 64> text_{};
    std::size_t size_ = 0;
};

}  // namespace

LineStr read_command_line(Game& g, platform::InputKind kind) {
    LineStr line;
    read_command_line(g, kind, line);
    return line;
}

void read_command_line(Game& g, platform::InputKind kind, LineStr& line) {
    line.clear();
    if (g.console.input_ended) {
        note_end_of_input(g);
        return;
    }
    g.terminal.input_wanted(kind);
    set_cursor_shape(g, CursorInput);
    use_input_colors(g);
    InputKeys keys(g, kind);
    Recall recall{g.console.commands.size(), {}};
    bool complete = false;
    bool ended_by_key = false;  // a key, not Enter, completed the line
    LineEcho echo(g);
    while (!complete) {
        // The plain keys of a whole line in one go: each is echoed (in upper
        // case when the game asks) and goes on the line in upper case, as
        // the default case below does one at a time.
        if (echo.takes_runs(keys)) {
            std::string_view run = keys.take_while([](int key) { return LineEcho::plain(key); });
            while (!run.empty()) {
                std::array<char, 64> upper{};
                const std::size_t n = std::min(run.size(), upper.size());
                for (std::size_t i = 0; i < n; ++i) upper[i] = ascii::upper(run[i]);
                const std::string_view upper_run(upper.data(), n);
                echo.add_run(g.files.echo_upper ? upper_run : run.substr(0, n), keys);
                line += upper_run;
                run.remove_prefix(n);
            }
        }
        if (!keys.in_hand()) echo.write(keys);
        int c = keys.next();
        if (!LineEcho::plain(c)) echo.write(keys);
        if (c == platform::EndOfInput) {
            note_end_of_input(g);
            line.clear();
            break;
        }
        if (c == 27 && g.console.at_prompt) {
            int scan_code = keys.next();
            if (scan_code == platform::EndOfInput) continue;  // ends the line above
            line.clear();
            if (const char* command = key_command(scan_code)) {
                line = command;
                std::string_view text(command);
                if (text.find(' ') != std::string_view::npos) {
                    g.out.write(text);
                } else {
                    g.out.write_line(text);
                    complete = ended_by_key = true;
                }
            }
            continue;
        }
        if ((c == CtrlP || c == CtrlN) && g.console.at_prompt && !keys.whole_line()) {
            recall.step(g, line, c == CtrlP);
            continue;
        }
        if ((c == CtrlZ || c == CtrlY) && g.console.at_prompt) {
            line = c == CtrlZ ? "\\UNDO" : "\\REDO";
            g.out.write_line(line.view());
            complete = ended_by_key = true;
            continue;
        }
        switch (c) {
        case '?':
            keys.keep_rest();  // for the help's pause
            explain_keys(g);
            line = "LOOK";
            complete = true;
            break;
        case '-':
            line = "UP";
            g.out.write_line("UP");
            complete = ended_by_key = true;
            break;
        case '+':
            line = "DOWN";
            g.out.write_line("DOWN");
            complete = ended_by_key = true;
            break;
        case '\b':
            if (!line.empty()) {
                line = line.view().substr(0, line.size() - 1);
                g.out.echo("\b \b", keys.shown());
            }
            break;
        default: {
            const char typed = static_cast<char>(c);
            char shown = g.files.echo_upper ? ascii::upper(typed) : typed;
            if (!LineEcho::plain(c) || !echo.add(shown, keys)) {
                echo.write(keys);
                g.out.echo(std::string_view(&shown, 1), keys.shown());
            }
            if (c == '\r') {
                g.out.echo_blank_line(keys.shown());
                complete = true;
            } else {
                line += ascii::upper(typed);
            }
        }
        }
    }
    echo.write(keys);
    // What was typed on a whole line after the key that ended the input
    // goes with that key.
    if (ended_by_key) keys.drop_rest();
    if (kind == platform::InputKind::Command && g.console.at_prompt) remember_command(g, line);
    set_cursor_shape(g, CursorHidden);
    use_text_colors(g);
}

namespace {

// Line-drawing bytes of code page 437. The casts are needed because values above 127 do not fit a
// signed char.
constexpr char V = static_cast<char>(0xB3), H = static_cast<char>(0xC4);
constexpr char TopLeft = static_cast<char>(0xDA), TopRight = static_cast<char>(0xBF);
constexpr char BottomLeft = static_cast<char>(0xC0), BottomRight = static_cast<char>(0xD9);
constexpr char TopTee = static_cast<char>(0xC2), BottomTee = static_cast<char>(0xC1);
constexpr char LeftTee = static_cast<char>(0xC3), RightTee = static_cast<char>(0xB4);
constexpr char Cross = static_cast<char>(0xC5);

// As wide as NORTHWEST or INVENTORY, the longest words in the boxes, which therefore have indent
// 0.
constexpr int CellWidth = 9;

struct CellText {
    int indent;
    const char* text;
};

// One text line of a box row: the cells between vertical bars.
std::string cells(std::initializer_list<CellText> row) {
    std::string line(1, V);
    for (const auto& cell : row) {
        std::string text = std::string(static_cast<std::size_t>(cell.indent), ' ') + cell.text;
        // Pads a short cell and cuts a long one, so n cells give 1 + 10n characters: 21 for two,
        // 41 for four.
        text.resize(CellWidth, ' ');
        line += text;
        line += V;
    }
    return line;
}

// A horizontal border over `count` cells with the given junctions.
std::string border(char first, char middle, char last, int count) {
    std::string line(1, first);
    for (int i = 0; i < count; ++i) {
        line += std::string(CellWidth, H);
        line += i + 1 < count ? middle : last;
    }
    return line;
}

// The separator under a row of `above` cells when the next row keeps `kept`
// of them: crosses between cells, and a lower-right corner at the end when
// the last cell closes there.
std::string shrinking(int above, int kept) {
    // kept is only compared with above, so the drawing fits a next row that is equal or one cell
    // shorter, as in 4 to 4, 4 to 3 and 3 to 2.
    std::string line(1, LeftTee);
    for (int i = 0; i < above; ++i) {
        line += std::string(CellWidth, H);
        if (i + 1 == above) {
            line += kept == above ? RightTee : BottomRight;
        } else {
            line += Cross;
        }
    }
    return line;
}

std::string box_line(const std::string& left, const std::string& right) {
    std::string line = "    " + left;
    if (!right.empty()) line += "     " + right;
    return line;
}

}  // namespace

void explain_keys(Game& g) {
    set_cursor_shape(g, CursorHidden);
    g.out.write_line("EXPLAIN KEYS");
    g.out.blank_line();
    g.out.blank_line();
    g.out.write_line("You may use a single key to enter many of the most common commands:");
    g.out.blank_line();
    g.out.write_line("        FUNCTION KEYS" + std::string(24, ' ') + "CURSOR KEYS");

    const std::string left_separator = border(LeftTee, Cross, RightTee, 2);
    const std::string lines[] = {
        box_line(border(TopLeft, TopTee, TopRight, 2), border(TopLeft, TopTee, TopRight, 4)),
        box_line(cells({{4, "F1"}, {3, "F2"}}), cells({{2, "Home"}, {4, "^"}, {2, "Pg Up"}, {4, "-"}})),
        box_line(cells({{3, "GET"}, {2, "DROP"}}), cells({{0, "NORTHWEST"}, {2, "NORTH"}, {0, "NORTHEAST"}, {3, "UP"}})),
        box_line(left_separator, shrinking(4, 4)),
        box_line(cells({{4, "F3"}, {3, "F4"}}), cells({{3, "<--"}, {0, ""}, {3, "-->"}, {4, "+"}})),
        box_line(cells({{1, "EXAMINE"}, {2, "READ"}}), cells({{3, "WEST"}, {0, ""}, {3, "EAST"}, {2, "DOWN"}})),
        box_line(left_separator, shrinking(4, 3)),
        box_line(cells({{3, "F5"}, {3, "F6"}}), cells({{3, "End"}, {4, "v"}, {2, "Pg Dn"}})),
        box_line(cells({{2, "OPEN"}, {2, "CLOSE"}}), cells({{0, "SOUTHWEST"}, {2, "SOUTH"}, {0, "SOUTHEAST"}})),
        box_line(left_separator, shrinking(3, 2)),
        box_line(cells({{3, "F7"}, {3, "F8"}}), cells({{3, "Ins"}, {3, "Del"}})),
        box_line(cells({{0, "INVENTORY"}, {2, "LOOK"}}), cells({{2, "ENTER"}, {2, "EXIT"}})),
        box_line(left_separator, border(BottomLeft, BottomTee, BottomRight, 2)),
        box_line(cells({{3, "F9"}, {3, "F10"}}), ""),
        box_line(cells({{2, "SCORE"}, {2, "HELP"}}), ""),
        box_line(border(BottomLeft, BottomTee, BottomRight, 2), ""),
    };
    for (const auto& line : lines) g.out.write_line(line);

    g.out.blank_line();
    wait_for_return(g);
    ++g.console.key_help_shown;
    set_cursor_shape(g, CursorInput);
}

// Gives the first character and leaves judging it to the caller: yes gives Y, ? gives L from LOOK,
// and an empty line or the end of input gives '\0'.
char read_yes_no(Game& g) {
    const LineStr answer = read_command_line(g, platform::InputKind::YesNo);
    return answer.empty() ? '\0' : answer[0];
}

char ask_yes_no(Game& g) {
    g.out.write("Please answer Yes or No: ");
    return read_yes_no(g);
}

}  // namespace talvo
