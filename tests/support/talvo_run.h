// End-to-end runs of the talvo program: a fixture game compiled into a
// temporary directory and played by the real binary in plain mode
// (--plain --no-wait --seed N), its standard input fed from a text and its
// output captured. The binary's directory comes from the environment
// variable TALVO_BIN (set by tests/CMakeLists.txt).
//
//   EXPECT_TRUE(talvo_plays_as(source, R"(
//       >                  the Return at the pause after the introduction
//       > get lamp
//       You are now carrying the brass lamp.
//   )"));
//
// The script is the one of support/transcript.h: its typed lines are the
// standard input, and the output is checked against it. When the input is
// used up the game ends as after a confirmed QUIT, with the final report.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "transcript.h"

namespace talvo::testing {

struct TalvoRun {
    std::string output;  // standard output and error, CR removed
    int status = -1;     // the exit status; -1 when the program did not exit normally
    std::string errors;  // standard error, when the invocation keeps it apart (CR removed)
};

// Compiles `source` and runs talvo on it with `input` as standard input.
// The program runs in the game's directory and is stopped after 60 seconds.
[[nodiscard]] TalvoRun run_talvo(std::string_view source, std::string_view input, uint64_t seed = 1,
                            const std::vector<std::string>& extra_arguments = {});

// Runs talvo with exactly these arguments in `directory` (a fixture's, say),
// with `input` as standard input.
[[nodiscard]] TalvoRun run_talvo_in(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                                    std::string_view input);
// A run of the program set up by the test itself.
struct Invocation {
    std::filesystem::path directory;          // where it runs
    std::vector<std::string> arguments;       // after the program's name; the game's path included
    std::string input;                        // standard input
    std::vector<std::pair<std::string, std::string>> environment;  // set for the run
    std::optional<std::pair<uid_t, gid_t>> user;  // run as this user (the test runs as root)
    std::filesystem::path program = {};           // the talvo to run; the build's when empty
};

// What a run may have beside its invocation.
struct RunExtras {
    bool errors_apart = false;  // standard error into run.errors, not into run.output
    // A tmpfs of this many KiB mounted on `small_disk` (an empty folder) for
    // the run alone, in a mount namespace of its own: a real file system
    // that fills up. Root makes the namespace; another user gets one through
    // a user namespace where the system allows it.
    std::filesystem::path small_disk;
    int small_disk_kib = 0;
};

// The build's talvo program.
[[nodiscard]] std::filesystem::path talvo_binary();

// Status of a run whose user could not be taken, or who could not reach
// the program, the folder to run in or the folder of a path it is given
// (run.status). The program that user
// runs is a copy under /tmp, so that a build tree in a private folder does
// not stop it.
inline constexpr int UserNotTaken = 126;
// Status of a run whose small disk could not be mounted (run.status).
inline constexpr int SmallDiskNotMounted = 125;

// Runs talvo as the invocation says; stopped after 60 seconds.
[[nodiscard]] TalvoRun run_talvo(const Invocation& invocation, const RunExtras& extras = {});

// The uid and gid of the user "nobody", when the system has one.
[[nodiscard]] std::optional<std::pair<uid_t, gid_t>> nobody();

// Plays the script's typed lines through talvo and checks the transcript;
// the program must also end with exit status 0.
[[nodiscard]] ::testing::AssertionResult talvo_plays_as(std::string_view source, std::string_view script,
                                                        uint64_t seed = 1);

}  // namespace talvo::testing
