// Test driver of the full-screen front end: a one-room "game" that draws the
// status line and reads command lines with the game's editor until QUIT or
// the end of the input. Each line read is shown as [LINE].
#include <memory>

#include "console/console.h"
#include "game/game.h"
#include "platform/device_printer.h"
#include "platform/terminal_factory.h"

int main() {
    using namespace talvo;
    std::unique_ptr<platform::Terminal> terminal = platform::make_terminal(false);
    platform::DevicePrinter printer("/dev/null");
    Game g{*terminal, printer};
    g.options.no_wait = true;
    g.world.max_room = 2;
    g.world.current_room = 2;
    g.world.room(2).name = "Driver Hall";

    set_colors(g, "DEFAULT");
    use_text_colors(g);
    clear_screen(g);
    draw_status_line(g, 0);
    g.out.write_line("Boxes: \xDA\xC4\xBF \xC0\xC4\xD9 and a glyph \x1b.");
    while (!g.console.input_ended) {
        draw_status_line(g, static_cast<int16_t>(g.world.turn_count * 10));
        g.out.blank_line();
        g.out.write("What Now? ");
        g.console.at_prompt = true;
        LineStr line = read_command_line(g, platform::InputKind::Command);
        g.console.at_prompt = false;
        if (g.console.input_ended || line == "QUIT") break;
        g.out.write_line("[" + line + "]");
        g.world.turn_count = static_cast<int16_t>(g.world.turn_count + 1);
    }
    g.out.write_line("Bye.");
    restore_cursor(g);
    return 0;
}
