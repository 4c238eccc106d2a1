// A paste into the full-screen front end: lines of 60 characters, each with
// its Enter, come in faster than a person types, and the game's line editor
// reads them at the prompt and echoes every key, as at "What Now? ". The
// terminal is a real ncurses screen (TERM xterm-256color) on a pseudo
// terminal: one thread types the paste into it, another takes what is drawn
// and throws it away, so the figures are the cost of decoding, editing and
// drawing, not of a terminal emulator.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <thread>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/curses/curses_terminal.h"
#include "platform/test_terminal.h"
#include "game/game.h"

namespace {

using namespace talvo;

std::string paste_of(std::size_t bytes) {
    std::string paste;
    const std::string line = "take the lamp and go north to the kitchen then look around it";
    while (paste.size() < bytes) paste += line.substr(0, 60) + "\r";
    paste.resize(bytes);
    paste.back() = '\r';
    return paste;
}

void BM_Paste(benchmark::State& state) {
    const std::string paste = paste_of(static_cast<std::size_t>(state.range(0)));
    setenv("TERM", "xterm-256color", 1);
    int master = -1, slave = -1;
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        state.SkipWithError("no pseudo terminal");
        return;
    }
    std::thread drain([master] {
        char buffer[65536];
        while (::read(master, buffer, sizeof buffer) > 0) {
        }
    });
    std::FILE* input = fdopen(slave, "r");
    std::FILE* screen = fdopen(dup(slave), "w");
    std::unique_ptr<platform::CursesTerminal> terminal = platform::CursesTerminal::create(screen, input);
    if (!terminal) {
        state.SkipWithError("no curses screen");
        return;
    }
    platform::TestPrinter printer;
    auto g = std::make_unique<Game>(*terminal, printer);
    set_colors(*g, "DEFAULT");
    use_text_colors(*g);
    clear_screen(*g);
    std::size_t lines = 0;
    for (auto _ : state) {
        std::thread typist([master, &paste] {
            for (std::size_t at = 0; at < paste.size();) {
                ssize_t n = ::write(master, paste.data() + at, std::min<std::size_t>(paste.size() - at, 512));
                if (n <= 0) return;
                at += static_cast<std::size_t>(n);
            }
        });
        for (std::size_t read = 0; read < paste.size(); read += 61) {
            g->out.write("What Now? ");
            LineStr line = read_command_line(*g, platform::InputKind::Command);
            benchmark::DoNotOptimize(line);
            if (g->console.input_ended) {
                state.SkipWithError(("the paste did not come through whole: " + std::to_string(lines) + " lines").c_str());
                break;
            }
            ++lines;
        }
        typist.join();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    g.reset();
    terminal.reset();
    std::fclose(input);
    std::fclose(screen);
    ::close(master);
    drain.join();
}
BENCHMARK(BM_Paste)->Arg(1 << 10)->Arg(20 << 10)->Arg(200 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
