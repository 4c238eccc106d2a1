#include "talvo_run.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixture.h"

namespace talvo::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto TimeLimit = std::chrono::seconds(60);

// Carriage returns are dropped so that the output compares with scripts that have plain line ends.
// A missing file gives an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c != '\r') out.push_back(c);
    }
    return out;
}

// Writes `text` into the file at `path` (a /proc file of the process).
bool write_proc(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// In the child: a mount namespace of its own (through a user namespace when
// not root) with a tmpfs of `kib` KiB on `folder`.
bool mount_small_disk(const fs::path& folder, int kib) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!write_proc("/proc/self/setgroups", "deny") ||
            !write_proc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !write_proc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string size = "size=" + std::to_string(kib) + "k";
    return mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
}

// Runs the program as the invocation says (its directory, environment and
// user), on the extras' small disk, with stdin from `input`, stdout to
// `output` and stderr to `errors` (or to `output` when that is empty);
// returns the exit status, -1 for a signal or a time-out.
int run_program(const Invocation& how, const std::vector<std::string>& arguments, const fs::path& input,
                const fs::path& output, const RunExtras& extras = {}, const fs::path& errors = {}) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The folders of the paths it is given (the game's), which the other
    // user must reach as well.
    std::vector<std::string> folders{how.directory.string()};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const fs::path given(arguments[i]);
        std::error_code ec;
        if (given.is_absolute() && fs::is_directory(given.parent_path(), ec)) folders.push_back(given.parent_path());
    }
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = errors.empty() ? out : open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        if (!extras.small_disk.empty() && !mount_small_disk(extras.small_disk, extras.small_disk_kib)) {
            _exit(SmallDiskNotMounted);
        }
        if (chdir(how.directory.c_str()) != 0) _exit(127);
        for (const auto& [name, value] : how.environment) setenv(name.c_str(), value.c_str(), 1);
        if (how.user && (setgroups(0, nullptr) != 0 || setgid(how.user->second) != 0 || setuid(how.user->first) != 0)) {
            _exit(UserNotTaken);
        }
        // The other user must reach the program, the folder it runs in and
        // the game's.
        if (how.user && access(argv[0], X_OK) != 0) _exit(UserNotTaken);
        for (const std::string& folder : folders) {
            if (how.user && access(folder.c_str(), X_OK) != 0) _exit(UserNotTaken);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + TimeLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The path is made absolute because the child changes directory before it starts the program; a
// relative one would then point elsewhere.
fs::path talvo_binary() {
    const char* dir = std::getenv("TALVO_BIN");
    return fs::absolute(fs::path(dir != nullptr ? dir : ".") / "talvo");
}

TalvoRun run_talvo(std::string_view source, std::string_view input, uint64_t seed,
              const std::vector<std::string>& extra_arguments) {
    CompiledFixture game(source);
    fs::path in = game.directory() / "stdin.txt";
    fs::path out = game.directory() / "stdout.txt";
    std::ofstream(in, std::ios::binary) << input;
    std::vector<std::string> arguments{talvo_binary().string(), "--plain", "--no-wait", "--seed",
                                       std::to_string(seed)};
    arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
    arguments.push_back(game.name());
    TalvoRun run;
    Invocation how;
    how.directory = game.directory();
    run.status = run_program(how, arguments, in, out);
    run.output = read_file(out);
    return run;
}

TalvoRun run_talvo_in(const fs::path& directory, const std::vector<std::string>& arguments, std::string_view input) {
    fs::path in = directory / "stdin.txt";
    fs::path out = directory / "stdout.txt";
    std::ofstream(in, std::ios::binary) << input;
    std::vector<std::string> all{talvo_binary().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    TalvoRun run;
    Invocation how;
    how.directory = directory;
    run.status = run_program(how, all, in, out);
    run.output = read_file(out);
    return run;
}

TalvoRun run_talvo(const Invocation& invocation, const RunExtras& extras) {
    char pattern[] = "/tmp/talvo-run-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return {};
    const fs::path files(made);
    std::ofstream(files / "stdin.txt", std::ios::binary) << invocation.input;
    fs::path program = invocation.program.empty() ? talvo_binary() : invocation.program;
    if (invocation.user) {
        // The build tree may lie in a folder the other user cannot enter
        // (a clone in root's home): it runs a copy in this run's folder
        // under /tmp instead, a hard link where it can be.
        std::error_code ec;
        fs::permissions(files, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec, ec);
        const fs::path copy = files / "talvo";
        fs::create_hard_link(program, copy, ec);
        if (ec) fs::copy_file(program, copy, ec);
        if (!ec) program = copy;
    }
    std::vector<std::string> arguments{program.string()};
    arguments.insert(arguments.end(), invocation.arguments.begin(), invocation.arguments.end());
    TalvoRun run;
    run.status = run_program(invocation, arguments, files / "stdin.txt", files / "stdout.txt", extras,
                             extras.errors_apart ? files / "stderr.txt" : fs::path());
    run.output = read_file(files / "stdout.txt");
    if (extras.errors_apart) run.errors = read_file(files / "stderr.txt");
    std::error_code ec;
    fs::remove_all(files, ec);
    return run;
}

std::optional<std::pair<uid_t, gid_t>> nobody() {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) return std::nullopt;
    return std::make_pair(entry->pw_uid, entry->pw_gid);
}

::testing::AssertionResult talvo_plays_as(std::string_view source, std::string_view script, uint64_t seed) {
    // Typed lines end in LF here, as piped input does, where the test terminal gets CR for the
    // Return key.
    TalvoRun run = run_talvo(source, keys_of(script, '\n'), seed);
    if (run.status != 0) {
        return ::testing::AssertionFailure() << "talvo ended with status " << run.status << ":\n" << run.output;
    }
    ::testing::AssertionResult checked = check_transcript(run.output, script);
    if (!checked) checked << "\nwhole output:\n" << run.output;
    return checked;
}

}  // namespace talvo::testing
