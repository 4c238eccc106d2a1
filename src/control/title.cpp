// The title screen, the instructions and the order form.
#include <string>
#include <vector>

#include "console/console.h"
#include "control/control.h"
#include "parser/parser.h"
#include "platform/ascii.h"
#include "platform/text_file.h"
#include "world/game_files.h"

namespace talvo {

namespace {

constexpr std::string_view EndMarker = "END OF FILE";
constexpr std::string_view OrderFormFile = "ORDERFRM.OSV";

// The bound of the title, instructions and order form: lines are cut to
// 80 characters, as every text line is; 1000 lines (45 pages of
// instructions) and 256 KB are far more than any of them needs.
constexpr platform::TextLimits TextFileLimits{1000, 80, 1000 * 256};

struct GameText {
    std::vector<LineStr> lines;
    std::string cut_notice;  // for a file past the bound, the line that says so
};

// The lines of one of the game's text files, within the bound.
std::optional<GameText> game_text(const Game& g, std::string_view name) {
    auto path = platform::find_file(g.files.directory, name);
    if (!path) return std::nullopt;
    auto text = platform::read_game_text(*path, TextFileLimits);
    if (!text) return std::nullopt;
    GameText out{std::vector<LineStr>(text->lines.begin(), text->lines.end()), {}};
    if (text->cut) {
        out.cut_notice = path->filename().string() + " is too long: the rest of it is not shown.";
    }
    return out;
}

// True when the text was shown to its last line, not to the end marker.
bool show_title_file(Game& g, const std::vector<LineStr>& lines) {
    std::size_t next = 0;
    auto read_line = [&]() { return next < lines.size() ? lines[next++] : LineStr(); };
    auto at_end = [&]() { return next >= lines.size(); };

    LineStr line = read_line();
    if (ascii::trim_upcase(line.view()).starts_with("COLOR")) {
        set_colors(g, ascii::trim_upcase(line.view()));
        line = read_line();
    }
    use_input_colors(g);
    clear_screen(g);
    // The line read when the end of the file is reached is not shown.
    while (!at_end()) {
        if (line.empty()) {
            g.terminal.write("\r\n");
        } else {
            centre_line(g, line.view());
        }
        line = read_line();
        if (line == EndMarker) return false;
    }
    return true;
}

}  // namespace

void centre_line(Game& g, std::string_view text) {
    page_break(g, PageRule::Title);
    text = ascii::trim_start(text);
    int blanks = (platform::ScreenColumns - static_cast<int>(text.size())) / 2;
    g.out.write_line(std::string(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ') + std::string(text));
    count_lines(g);
}

void show_title(Game& g) {
    set_colors(g, "DEFAULT");
    stop_transcript(g);
    g.out.blank_line();
    set_line_count(g, 1);

    if (auto text = game_text(g, game_file_name(g.files, ".TTL"))) {
        if (show_title_file(g, text->lines) && !text->cut_notice.empty()) centre_line(g, text->cut_notice);
    }

    use_text_colors(g);
    g.out.blank_line();
    count_lines(g);
    centre_line(g, " Talvo, a player of Ostrevane adventures ");
    centre_line(g, " version " TALVO_VERSION " ");
    g.out.write(" ");
    centre_line(g, " Distributed by ");
    centre_line(g, " Halvercrest ");
    centre_line(g, " free to copy and to share ");
    centre_line(g, " from the Talvo project ");
    g.out.write(" ");
    count_lines(g, 2);
    delay_ms(g, 5000);
    g.out.blank_line();
    if (g.files.final_version) centre_line(g, "Reading data, please wait (should take 10 to 15 seconds)");
    set_line_count(g, 1);
    g.out.write(" ");
}

void offer_instructions(Game& g) {
    if (auto text = game_text(g, game_file_name(g.files, ".INS"))) {
        g.out.write("Would you like to read the instructions ? ");
        const char answer = read_yes_no(g);
        // Anything but a no shows them; at the end of the input nobody is
        // there to read them.
        if (!g.console.input_ended && answer != 'N') {
            clear_screen(g);
            set_line_count(g, 0);
            bool marker = false;
            for (const auto& line : text->lines) {
                // The line after a pause is not counted: page_length lines
                // on the first page, title_page_length on every later one.
                if (!page_break(g)) count_lines(g);
                g.out.write_line(line.view());
                marker = line.view().find(EndMarker) != std::string_view::npos;
                if (marker) break;
            }
            if (!marker && !text->cut_notice.empty()) g.out.write_line(text->cut_notice);
            wait_for_return(g);
        }
    }
    clear_screen(g);
}

void print_order_form(Game& g) {
    auto text = game_text(g, OrderFormFile);
    if (!text) {
        g.out.write_line("THE ORDER FORM FILE (ORDERFRM.OSV) IS NOT ON THE DISK.");
        g.out.write_line("Write or call Halvercrest for information on ordering the");
        g.out.write_line("Ostrevane (OSV) and its associated Adventure games.");
        return;
    }
    bool was_scripting = g.console.scripting;
    if (!was_scripting) start_transcript(g);
    bool marker = false;
    for (const auto& line : text->lines) {
        g.out.write_line(line.view());
        marker = line.view().find(EndMarker) != std::string_view::npos;
        if (marker) break;
    }
    if (!marker && !text->cut_notice.empty()) g.out.write_line(text->cut_notice);
    if (!was_scripting) stop_transcript(g);
}

}  // namespace talvo
