// --transcript FILE: the bytes of the clean transcript, and a second run
// appended after a separator.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

constexpr const char* Cafe = R"(
[game]
start_room = "cafe"
intro = "Welcome."

[[room]]
id = "cafe"
name = "Café"
description = "A small café. ½ price today."
)";

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CleanTranscript, UTF8LinesWithAHeaderAppendedAfterASeparator) {
    CompiledFixture game(Cafe, "CAFE");
    const std::filesystem::path file = game.directory() / "play.txt";
    Invocation run{game.directory(),
                   {"--plain", "--no-wait", "--seed", "1", "--transcript", file.string(), game.game_path().string()},
                   "\nwaiy\bt\nscore\n",
                   {},
                   std::nullopt};
    ASSERT_EQ(run_talvo(run).status, 0);
    const std::string dir = std::filesystem::absolute(game.directory()).lexically_normal().string();
    // From the introduction on (the title above it names the version):
    // the typed line as it was left after its backspace, the blank lines
    // without their blank, no carriage returns, and the texts in UTF-8.
    const std::string report =
        "You have seen 1 locations (out of 1), in 2 turns.\n"
        "Your score is 0 out of a possible 0 points.\n"
        "(This game was saved 0 times and restored 0 times.)\n";
    const std::string game_text = " Welcome.\n"
                                  "\n"
                                  "                    -- Hit <RETURN> to continue --\n"
                                  "\n"
                                  "\n"
                                  "A small caf\u00e9. \u00bd price today.\n"
                                  "\n"
                                  "What Now? WAIT\n"
                                  "\n"
                                  "Time passes...\n"
                                  "\n"
                                  "What Now? SCORE\n"
                                  "\n" +
                                  report + "\nWhat Now?\n" + report;
    // The header: the game, its folder, then the date as YYYY-MM-DD HH:MM
    // and an empty line.
    const std::string head = "Talvo transcript of CAFE (" + dir + "), ";
    const std::string date_shape = "dddd-dd-dd dd:dd\n\n";
    std::string first = contents(file);
    ASSERT_EQ(first.rfind(head, 0), 0u) << first;
    ASSERT_GE(first.size(), head.size() + date_shape.size()) << first;
    for (std::size_t i = 0; i < date_shape.size(); ++i) {
        const char c = first[head.size() + i];
        if (date_shape[i] == 'd') {
            EXPECT_TRUE(c >= '0' && c <= '9') << first;
        } else {
            EXPECT_EQ(c, date_shape[i]) << first;
        }
    }
    const std::string body = first.substr(head.size() + date_shape.size());
    ASSERT_NE(body.find(" Welcome.\n"), std::string::npos) << body;
    EXPECT_EQ(body.substr(body.find(" Welcome.\n")), game_text);
    EXPECT_EQ(body.find('\r'), std::string::npos);

    ASSERT_EQ(run_talvo(run).status, 0);
    std::string both = contents(file);
    ASSERT_EQ(both.substr(0, first.size()), first);
    std::string second = both.substr(first.size());
    EXPECT_EQ(second.rfind("\n" + std::string(64, '-') + "\nTalvo transcript of CAFE (", 0), 0u) << second;
}

// The number of times `part` is in `text`.
std::size_t times(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The program played a line at a time through pipes, its output read until
// it waits for the next: a transcript is read while the game waits.
class Waiting {
public:
    explicit Waiting(const Invocation& run) {
        const std::string program = talvo_binary().string();
        std::vector<std::string> arguments{program};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            if (chdir(run.directory.c_str()) == 0) execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Waiting() {
        if (pid_ > 0) stop(SIGKILL);
        close(to_);
        close(from_);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

    // Reads the output until `text` has been shown `count` times in all.
    [[nodiscard]] bool shows(const std::string& text, std::size_t count) {
        while (times(output_, text) < count) {
            pollfd ready{from_, POLLIN, 0};
            char bytes[4096];
            if (poll(&ready, 1, 20000) != 1) return false;
            const ssize_t n = read(from_, bytes, sizeof bytes);
            if (n <= 0) return false;
            output_.append(bytes, static_cast<std::size_t>(n));
        }
        return true;
    }
    void type(const std::string& line) { ASSERT_EQ(write(to_, line.data(), line.size()), ssize_t(line.size())); }
    // The signal that ended the program; 0 when it ended otherwise.
    int stop(int signal_number) {
        kill(pid_, signal_number);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    [[nodiscard]] const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string output_;
};

// The lines are kept back only until the game waits: at each pause and
// prompt the file holds every line ended before it, and a signal that
// ends the program there loses none of them.
TEST(CleanTranscript, IsCompleteWhileTheGameWaitsAndAfterASignalEndsIt) {
    for (int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        CompiledFixture game(Cafe, "CAFE");
        const std::filesystem::path file = game.directory() / "play.txt";
        Waiting play({game.directory(),
                      {"--plain", "--seed", "1", "--transcript", file.string(), game.game_path().string()},
                      {},
                      {},
                      std::nullopt});
        ASSERT_TRUE(play.shows("Hit <RETURN>", 1)) << play.output();
        EXPECT_TRUE(contents(file).ends_with(" Welcome.\n\n")) << contents(file);
        play.type("\n");
        ASSERT_TRUE(play.shows("What Now? ", 1)) << play.output();
        EXPECT_TRUE(contents(file).ends_with(" Welcome.\n\n                    -- Hit <RETURN> to continue --\n\n\n"
                                             "A small caf\u00e9. \u00bd price today.\n\n"))
            << contents(file);
        play.type("wait\n");
        ASSERT_TRUE(play.shows("What Now? ", 2)) << play.output();
        const std::string at_prompt = contents(file);
        EXPECT_TRUE(at_prompt.ends_with("today.\n\nWhat Now? WAIT\n\nTime passes...\n\n")) << at_prompt;
        EXPECT_EQ(play.stop(signal_number), signal_number);
        EXPECT_EQ(contents(file), at_prompt);
    }
}

const std::string FullNotice = "Could not write the transcript /dev/full (No space left on device): it stops here; "
                               "the game goes on.";
const std::string Report = "You have seen 1 locations (out of 1)";

// /dev/full fails every write as a full disk does, for every user.
TEST(CleanTranscript, AFullDiskIsToldOnceOnTheScreenAndTheGameGoesOn) {
    CompiledFixture game(Cafe, "CAFE");
    TalvoRun run = run_talvo({game.directory(),
                              {"--plain", "--no-wait", "--transcript", "/dev/full", game.game_path().string()},
                              "\nwait\nwait\nscore\n",
                              {},
                              std::nullopt});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(times(run.output, "*** " + FullNotice + " ***\n"), 1U) << run.output;
    EXPECT_EQ(times(run.output, "Time passes..."), 2U) << run.output;
    EXPECT_NE(run.output.find("What Now? SCORE"), std::string::npos) << run.output;
    EXPECT_EQ(times(run.output, Report), 2U) << run.output;  // SCORE's, and the final report
}

TEST(CleanTranscript, AFullDiskIsOneErrorObjectInJsonAndTheGameGoesOn) {
    CompiledFixture game(Cafe, "CAFE");
    RunExtras apart;
    apart.errors_apart = true;
    TalvoRun run = run_talvo({game.directory(),
                              {"--json", "--no-wait", "--transcript", "/dev/full", game.game_path().string()},
                              "{\"type\":\"key\",\"key\":\"Enter\"}\n{\"type\":\"line\",\"text\":\"wait\"}\n",
                              {},
                              std::nullopt},
                             apart);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(times(run.output, "{\"type\":\"error\",\"message\":\"" + FullNotice + "\"}\n"), 1U) << run.output;
    EXPECT_EQ(times(run.output, "\"type\":\"error\""), 1U) << run.output;
    EXPECT_NE(run.output.find("Time passes..."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("{\"type\":\"end\",\"exit_status\":0,\"outcome\":\"input_over\""), std::string::npos)
        << run.output;
}

// A real file system that fills up: a tmpfs of 4 KiB, the transcript of
// a longer play. The run mounts it in a mount namespace of its own, which
// root can make, and another user where user namespaces are allowed.
TEST(CleanTranscript, AFileSystemThatFillsUpIsToldOnceAndTheGameGoesOn) {
    CompiledFixture game(Cafe, "CAFE");
    const std::filesystem::path disk = game.directory() / "disk";
    std::filesystem::create_directory(disk);
    std::string input = "\n";
    for (int i = 0; i < 120; ++i) input += "look\n";  // some 8 KiB of text
    RunExtras small;
    small.small_disk = disk;
    small.small_disk_kib = 4;
    const std::string file = (disk / "play.txt").string();
    TalvoRun run = run_talvo({game.directory(),
                              {"--plain", "--no-wait", "--transcript", file, game.game_path().string()},
                              input,
                              {},
                              std::nullopt},
                             small);
    if (run.status == SmallDiskNotMounted) GTEST_SKIP() << "no tmpfs can be mounted here (no mount namespace)";
    EXPECT_EQ(run.status, 0);
    const std::string notice =
        "*** Could not write the transcript " + file + " (No space left on device): it stops here; the game goes on. ***";
    EXPECT_EQ(times(run.output, notice), 1U) << run.output;
    EXPECT_EQ(times(run.output, "What Now? LOOK"), 120U);
    EXPECT_NE(run.output.find(Report), std::string::npos) << run.output;
}

}  // namespace
}  // namespace talvo::testing
