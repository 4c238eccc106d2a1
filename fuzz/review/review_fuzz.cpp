// Fuzz target of the keys typed at the prompt and of \review: the input is
// the text the game shows, then, after the first NUL byte, the keys typed.
// The text goes to the full screen (and so into the record that \review
// pages through) in pieces cut at each 0x01 byte, with a clear of the
// window between them. The keys are read a command line at a time at the
// prompt, where Ctrl-P and Ctrl-N recall earlier commands; after a line
// that begins with a backslash, \review pages through the record with the
// keys that follow. Every read ends, the commands kept and the record stay
// within their bounds, and \review puts the screen back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "platform/test_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view text = input.substr(0, cut);
    const std::string_view keys = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    draw_status_line(g, 0);
    use_text_colors(g);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\x01', start);
        if (end == std::string_view::npos) end = text.size();
        g.out.write(std::string(text.substr(start, end - start)));
        if (end < text.size()) clear_screen(g);
        start = end + 1;
    }
    terminal.type(std::string(keys));

    set_at_prompt(g, true);
    for (int lines = 0; lines < 200 && !g.console.input_ended; ++lines) {
        const LineStr line = read_command_line(g, platform::InputKind::Command);
        if (g.console.commands.size() > RecalledCommands) std::abort();
        if (line.view().starts_with('\\')) {
            const std::string before = terminal.screen_text();
            review_text(g);
            if (terminal.screen_text() != before) std::abort();
        }
        g.out.write_line("What Now? " + line.str());
        if (g.console.record.size() > ReviewLines) std::abort();
    }
    return 0;
}
