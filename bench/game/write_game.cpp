// talvo_bench_write DIR COUNT [GAME]: a benchmark game compiled into DIR as
// BENCH.DA1 .. BENCH.D$$, and DIR/walk.txt with the keys of a walk of COUNT
// commands (Return at the introduction, then one command a line). DIR/empty.txt
// holds the keys of the same start with no command. bench/instructions.sh
// plays them through the talvo binary. GAME is `full` (the default: the
// full game and its long walk), `max` (the max game and the walk of mostly
// failing commands) or `longest` (the max game with 30-slot token lists,
// the same walk).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "big_game.h"
#include "compiler.h"
#include "world/game_writer.h"

namespace {

bool write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    const std::string_view count_text = argc == 3 || argc == 4 ? argv[2] : "";
    const std::string_view game = argc == 4 ? argv[3] : "full";
    const char* const text_end = count_text.data() + count_text.size();
    const auto [end, fault] = std::from_chars(count_text.data(), text_end, count);
    if (argc < 3 || argc > 4 || fault != std::errc() || end != text_end || count == 0 ||
        (game != "full" && game != "max" && game != "longest")) {
        std::fprintf(stderr, "usage: talvo_bench_write DIR COUNT [full|max|longest]\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    const bool full = game == "full";
    auto result = talvo::compile_source(
        full ? talvo::bench::full_game_source() : talvo::bench::max_game_source(game == "longest"), "bench.toml");
    if (auto* failure = std::get_if<talvo::CompileError>(&result)) {
        std::fprintf(stderr, "talvo_bench_write: %s\n", failure->text().c_str());
        return 1;
    }
    if (auto error = talvo::write_game_files(directory, "BENCH",
                                             talvo::game_files(std::get<talvo::CompiledGame>(result)))) {
        std::fprintf(stderr, "talvo_bench_write: %s\n", error->c_str());
        return 1;
    }
    std::string keys = "\n";
    const auto lines = full ? talvo::bench::long_walk_lines(count) : talvo::bench::failing_walk_lines(count);
    for (const std::string& line : lines) keys += line + "\n";
    if (!write_text(directory / "walk.txt", keys) || !write_text(directory / "empty.txt", "\n")) {
        std::fprintf(stderr, "talvo_bench_write: cannot write the walk into %s\n", directory.c_str());
        return 1;
    }
    return 0;
}
