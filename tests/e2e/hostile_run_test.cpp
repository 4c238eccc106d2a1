// The real program against a hostile environment: a reader of its output
// that has gone away, a file-size limit, a paste that is written whole
// before its output is read. The game plays its input on and says what
// failed.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/fixture.h"

namespace talvo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* Cottage = R"(
[game]
start_room = "kitchen"
intro = "Welcome to the cottage."

[[room]]
id = "kitchen"
name = "Kitchen"
description = "A warm kitchen."
)";

struct Outcome {
    int status = -1;  // exit status; 128 + N for signal N; -1 for a time-out
    std::string output;
};

struct Hostility {
    bool output_reader_gone = false;
    rlim_t file_size_limit = RLIM_INFINITY;
};

// Runs talvo in line mode in the game's directory with `input` on its
// standard input and its standard output into a pipe.
Outcome run_hostile(const CompiledFixture& game, const std::string& input, Hostility hostility,
                    const std::vector<std::string>& extra = {}) {
    fs::path in_path = game.directory() / "stdin.txt";
    std::ofstream(in_path, std::ios::binary) << input;
    const char* bin = std::getenv("TALVO_BIN");
    std::vector<std::string> args{fs::absolute(fs::path(bin != nullptr ? bin : ".") / "talvo").string(), "--plain",
                                  "--no-wait"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(game.name());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(in_path.c_str(), O_RDONLY);
        if (in < 0 || chdir(game.directory().c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        rlimit limit{hostility.file_size_limit, hostility.file_size_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Outcome outcome;
    if (hostility.output_reader_gone) {
        close(out[0]);
    } else {
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, n);
        close(out[0]);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::vector<std::string> temporary_files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

TEST(HostileRun, AReaderThatGoesAwayDoesNotStopTheQueuedSave) {
    CompiledFixture game(Cottage);
    Outcome run = run_hostile(game, "\nsave\ncottage\n", {.output_reader_gone = true});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fs::exists(game.directory() / "COTTAGE.$AV"));
}

TEST(HostileRun, AFileSizeLimitFailsTheSaveWithItsMessage) {
    CompiledFixture game(Cottage);
    Outcome run = run_hostile(game, "\nsave\ncottage\n", {.file_size_limit = 100});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Could not write COTTAGE.$AV (File too large) - game not saved"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(game.directory() / "COTTAGE.$AV"));
    EXPECT_TRUE(temporary_files(game.directory()).empty());
}

// A game folder that links its printer file and a save out of the folder:
// SCRIPT finds no printer and RESTORE refuses the save, and neither the
// file named nor what it holds is touched or shown.
TEST(HostileRun, LinksInTheGameFolderAreNotFollowed) {
    CompiledFixture game(Cottage);
    fs::path outside = game.directory() / "outside";
    fs::create_directory(outside);
    std::ofstream(outside / "profile") << "PRIVATE LINE OF A FILE\n";
    fs::create_symlink(outside / "profile", game.directory() / "TEST.PRN");
    fs::create_symlink(outside / "profile", game.directory() / "COTTAGE.$AV");
    Outcome run = run_hostile(game, "\nscript\nlook\nrestore\ncottage\n", {});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" *** Printer is not ready to Print ***"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Could not read COTTAGE.$AV (a symbolic link, not read)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("PRIVATE"), std::string::npos) << run.output;
    std::ifstream in(outside / "profile");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "PRIVATE LINE OF A FILE\n");
}

// The program on a terminal (a pty) or on pipes, its input written as a
// terminal writes a paste: all of it, before the output is read. Gives how
// much of the input was taken within 30 seconds, and then the outcome.
struct Pasted {
    std::size_t taken = 0;
    Outcome outcome;
};

Pasted paste_into(const CompiledFixture& game, const std::string& paste, bool pty) {
    const char* bin = std::getenv("TALVO_BIN");
    std::string program = fs::absolute(fs::path(bin != nullptr ? bin : ".") / "talvo").string();
    std::vector<std::string> args{program, "--plain", "--no-wait", game.name()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Pasted pasted;
    int to_game = -1, from_game = -1;  // the test's ends
    int child_in = -1, child_out = -1;
    if (pty) {
        to_game = posix_openpt(O_RDWR | O_NOCTTY);
        if (to_game < 0 || grantpt(to_game) != 0 || unlockpt(to_game) != 0) return pasted;
        from_game = to_game;
    } else {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return pasted;
        child_in = in[0];
        to_game = in[1];
        from_game = out[0];
        child_out = out[1];
    }
    const std::string slave = pty ? ptsname(to_game) : "";
    pid_t pid = fork();
    if (pid == 0) {
        if (pty) {
            setsid();
            child_in = child_out = open(slave.c_str(), O_RDWR);
        }
        if (child_in < 0 || chdir(game.directory().c_str()) != 0) _exit(126);
        dup2(child_in, 0);
        dup2(child_out, 1);
        dup2(child_out, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (!pty) {
        close(child_in);
        close(child_out);
    }
    fcntl(to_game, F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pasted.taken < paste.size() && std::chrono::steady_clock::now() < deadline) {
        pollfd room{to_game, POLLOUT, 0};
        if (poll(&room, 1, 100) <= 0) continue;
        ssize_t n = write(to_game, paste.data() + pasted.taken, paste.size() - pasted.taken);
        if (n > 0) pasted.taken += static_cast<std::size_t>(n);
    }
    if (!pty) close(to_game);
    fcntl(from_game, F_SETFL, O_NONBLOCK);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(30)) {
        pollfd output{from_game, POLLIN, 0};
        poll(&output, 1, 100);
        char buffer[65536];
        for (ssize_t n; (n = read(from_game, buffer, sizeof buffer)) > 0;) pasted.outcome.output.append(buffer, n);
        ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        pasted.outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(from_game);
    return pasted;
}

// A terminal that pastes a long text reads the game's output only once
// the game has taken the paste: the game reads its input on while its
// output waits, and both go on.
TEST(HostileRun, APasteWrittenBeforeTheOutputIsReadIsTakenWhole) {
    CompiledFixture game(Cottage);
    std::string paste = "\n";  // the pause after the introduction
    while (paste.size() < 200 * 1024) paste += "look\n";
    paste += "quit\ny\n";
    for (bool pty : {true, false}) {
        const Pasted pasted = paste_into(game, paste, pty);
        const char* where = pty ? "pty" : "pipes";
        EXPECT_EQ(pasted.taken, paste.size()) << where;
        EXPECT_EQ(pasted.outcome.status, 0) << where;
        EXPECT_NE(pasted.outcome.output.find("You have seen 1 locations"), std::string::npos) << where;
    }
}

}  // namespace
}  // namespace talvo::testing
