// talvo-dump: prints a compiled game as game source, or its map.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dumper.h"
#include "world/build_version.h"

// POSIX leaves this declaration to the program; draw passes it on so that dot runs with the same
// environment.
extern char** environ;

namespace {

const char* const Usage =
    "usage: talvo-dump path/to/GAME\n"
    "       talvo-dump --map path/to/GAME\n"
    "       talvo-dump --map-svg FILE path/to/GAME\n"
    "Prints the game GAME (its files GAME.DA1 .. GAME.D$$, found in any case) as\n"
    "game source for talvo-compile; compiling it gives the same game files.\n"
    "  --map            print the game's map in Graphviz's DOT language instead\n"
    "  --map-svg FILE   draw the map as SVG into FILE (needs Graphviz's dot)\n"
    "  --help           this text\n"
    "  --version        the version\n";

// The program `name` on the PATH, or empty.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without a PATH the two usual folders are searched.
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The end of the string closes the last entry: for "/usr/bin:/bin" the entries start at 0 and
    // 9, and the next start, 14, is past the size of 13. Empty entries are skipped.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// Runs dot -Tsvg -o FILE with the DOT text on its standard input.
int draw(const std::string& dot_text, const std::string& file) {
    const std::string dot = on_path("dot");
    if (dot.empty()) {
        std::fprintf(stderr,
                     "talvo-dump: --map-svg needs Graphviz's dot, which is not on the PATH; install Graphviz "
                     "(Debian: apt install graphviz), or write the DOT text with --map and draw it elsewhere\n");
        return 1;
    }
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        std::fprintf(stderr, "talvo-dump: cannot run dot: %s\n", std::strerror(errno));
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the reading end becomes standard input, where dot looks for its text when no
    // input file is named.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    // The child must not keep a writing end, or dot would wait for an end of input that it holds
    // off itself.
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    std::vector<std::string> args{dot, "-Tsvg", "-o", file};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, dot.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, a write to a full pipe would block for good if dot had already
    // exited.
    close(pipe_ends[0]);
    if (spawned != 0) {
        close(pipe_ends[1]);
        // posix_spawn returns the error number itself, so errno is not read here.
        std::fprintf(stderr, "talvo-dump: cannot run %s: %s\n", dot.c_str(), std::strerror(spawned));
        return 1;
    }
    std::size_t written = 0;
    while (written < dot_text.size()) {
        // A pipe may take fewer bytes than offered, so each turn goes on from what was written.
        ssize_t n = write(pipe_ends[1], dot_text.data() + written, dot_text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Closing gives dot its end of input. It must come before the wait, or each process would wait
    // for the other.
    close(pipe_ends[1]);
    int status = 0;
    // A signal can interrupt the wait, which is then begun again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // Text that was only partly written counts as a failure even if dot reports success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || written != dot_text.size()) {
        std::fprintf(stderr, "talvo-dump: dot could not draw the map into %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("talvo-dump %s\n", std::string(talvo::build_version()).c_str());
        return 0;
    }
    bool map = false;
    std::string svg;
    // An option is recognised only as the first argument and is then removed, which leaves the
    // game's path.
    if (!args.empty() && args[0] == "--map") {
        map = true;
        args.erase(args.begin());
    } else if (args.size() >= 2 && args[0] == "--map-svg") {
        svg = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // Exactly one path must remain. A lone --map-svg also ends here, because of its leading dash.
    // Wrong usage exits with 2, other failures with 1.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::filesystem::path path(args[0]);
    talvo::GameImage image;
    // A returned value is the error message; an empty one means that the image was read.
    if (auto error = talvo::read_game_image(path.parent_path(), path.filename().string(), image)) {
        std::fprintf(stderr, "talvo-dump: %s\n", error->c_str());
        return 1;
    }
    if (map || !svg.empty()) {
        const std::string dot = talvo::map_dot(image);
        if (!svg.empty()) return draw(dot, svg);
        std::fwrite(dot.data(), 1, dot.size(), stdout);
        return 0;
    }
    std::string error;
    std::string source = talvo::dump_source(image, error);
    // The error is tested before anything is printed, so a failed dump writes no partial source.
    if (!error.empty()) {
        std::fprintf(stderr, "talvo-dump: %s\n", error.c_str());
        return 1;
    }
    std::fwrite(source.data(), 1, source.size(), stdout);
    return 0;
}
