// talvo-dump: prints a compiled game as game source.
#include <cstdio>
#include <filesystem>
#include <string>

#include "dumper.h"
#include "world/build_version.h"

namespace {

// Printed to stdout for --help and to stderr for a wrong command line.
const char* const Usage =
    "usage: talvo-dump path/to/GAME\n"
    "Prints the game GAME (its files GAME.DA1 .. GAME.D$$, found in any case) as\n"
    "game source for talvo-compile; compiling it gives the same game files.\n"
    "  --help      this text\n"
    "  --version   the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("talvo-dump %s\n", std::string(talvo::build_version()).c_str());
        return 0;
    }
    // Exactly one argument is accepted, and a leading dash is taken for an unknown option rather
    // than a path.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::filesystem::path path(argv[1]);
    talvo::GameImage image;
    // The directory and the game's name go in separately; a result that tests true carries the
    // error text.
    if (auto error = talvo::read_game_image(path.parent_path(), path.filename().string(), image)) {
        std::fprintf(stderr, "talvo-dump: %s\n", error->c_str());
        return 1;
    }
    std::string error;
    // Failure is told by a non-empty error, which is checked before anything is written, so stdout
    // never gets the source of a failed dump.
    std::string source = talvo::dump_source(image, error);
    if (!error.empty()) {
        std::fprintf(stderr, "talvo-dump: %s\n", error.c_str());
        return 1;
    }
    std::fwrite(source.data(), 1, source.size(), stdout);
    return 0;
}
