/*
 * Tests writing, listing and reading save files, and asking for free space, on real folders that
 * each test gets from TempDir. Failures of the system are produced by FailingDisk, which is handed
 * to write_file_atomically in place of the usual disk and passes on every call but the chosen one.
 * Most write tests compare the full set of directory entries, hidden ones included, because a
 * forgotten temporary file would show up only there.
 */
#include "platform/save_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace talvo::platform {
namespace {

using talvo::testing::TempDir;

// Names the call that misbehaves. ShortWrites is no failure: every write succeeds but takes few
// bytes, so the caller has to go on with the rest.
enum class Step { None, Create, Write, ShortWrites, Sync, Close, Rename };

// The system's calls with one of them failing.
class FailingDisk : public SaveDisk {
public:
    FailingDisk(Step step, int error) : step_(step), error_(error) {}
    int create_new(const std::filesystem::path& path) const override {
        return step_ == Step::Create ? fail() : SaveDisk::create_new(path);
    }
    ssize_t write(int fd, const char* data, std::size_t size) const override {
        if (step_ == Step::Write) {
            // Half the text reaches the file before the disk fills up.
            if (!wrote_) {
                // Set in the first call and never reset, so the second write on the same object
                // fails. One FailingDisk therefore serves a single save.
                wrote_ = true;
                return SaveDisk::write(fd, data, size / 2);
            }
            return fail();
        }
        // Never more than three bytes a call; the return value tells the caller how much was
        // taken.
        return SaveDisk::write(fd, data, step_ == Step::ShortWrites ? std::min<std::size_t>(size, 3) : size);
    }
    int sync(int fd) const override { return step_ == Step::Sync ? fail() : SaveDisk::sync(fd); }
    int close(int fd) const override {
        // The descriptor is really closed before the failure is reported, otherwise the test would
        // leak it. fail() comes last so that errno holds the chosen error.
        int result = SaveDisk::close(fd);
        return step_ == Step::Close ? fail() : result;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return step_ == Step::Rename ? fail() : SaveDisk::rename(from, to);
    }

private:
    int fail() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    // Mutable because the overridden calls are const.
    mutable bool wrote_ = false;
};

TEST(AtomicWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    dir.write("OLD.$AV", "old save\r\n");
    WriteOutcome out = write_file_atomically(dir.path(), "OLD.$AV", "new save\r\nline 2\r\n");
    ASSERT_TRUE(out.ok) << out.message();
    EXPECT_EQ(dir.read("OLD.$AV"), "new save\r\nline 2\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"OLD.$AV"});

    // The 29 bytes need at least ten writes of three or fewer, so a writer that ignored the
    // returned count would lose text. The error is 0 as this step never calls fail().
    FailingDisk short_writes(Step::ShortWrites, 0);
    ASSERT_TRUE(write_file_atomically(dir.path(), "NEW.$AV", "written three bytes at a time", short_writes).ok);
    EXPECT_EQ(dir.read("NEW.$AV"), "written three bytes at a time");
}

TEST(AtomicWrite, AnyFailingStepKeepsThePreviousFileAndRemovesTheTemporaryOne) {
    const std::pair<Step, int> failures[] = {{Step::Create, EACCES}, {Step::Create, EROFS}, {Step::Write, ENOSPC},
                                             {Step::Write, EIO},     {Step::Sync, EIO},     {Step::Close, EDQUOT},
                                             {Step::Rename, EROFS}};
    // Folder and disk are new in each round, so neither leftovers nor the remembered first write
    // reach the next case.
    for (auto [step, error] : failures) {
        TempDir dir;
        dir.write("GAME.$AV", "previous save\r\n");
        FailingDisk disk(step, error);
        // For Step::Write, half of what the first call is given reaches the temporary file, so
        // there is a partial file to remove.
        WriteOutcome out = write_file_atomically(dir.path(), "GAME.$AV", std::string(5000, 'x'), disk);
        EXPECT_FALSE(out.ok);
        // The error reported must be that of the failing step, whatever the clean-up after it
        // does.
        EXPECT_EQ(out.error, error);
        EXPECT_EQ(dir.read("GAME.$AV"), "previous save\r\n");
        EXPECT_EQ(dir.entries(), std::set<std::string>{"GAME.$AV"}) << static_cast<int>(step);
    }
}

void age(const std::filesystem::path& path, std::chrono::seconds by) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - by);
}

// A save killed before its rename leaves its temporary file; the next save
// of any name with the same extension removes it once it is provably dead:
// older than the bound and not locked by a live writer. Nothing else goes.
TEST(AtomicWrite, ASaveRemovesTheDeadTemporaryFilesOfEveryNameOfItsKind) {
    TempDir dir;
    const auto old = DeadTemporaryAge + std::chrono::seconds(60);
    // A temporary name is a dot, the save's name, a dot, eight lower-case hex digits and ".tmp".
    // The extension matches in either case, as ".k2.$av" shows.
    const std::set<std::string> dead = {".GAME.$AV.1234abcd.tmp", ".K1.$AV.00ff00ff.tmp", ".k2.$av.0000aaaa.tmp"};
    // Not temporary files of saves, or not old enough, or not regular.
    const std::set<std::string> other = {".GAME.$AV.1234abcd.tmp.old", ".GAME.$AV.1234ABCD.tmp", ".GAME.$AV.12345.tmp",
                                         ".OTHER.PRN.1234abcd.tmp",    "GAME.$AV.1234abcd.tmp",  ".$AV.1234abcd.tmp"};
    for (const std::string& name : dead) dir.write(name, "half a save");
    for (const std::string& name : other) dir.write(name, "x");
    for (const std::string& name : dead) age(dir.path() / name, old);
    for (const std::string& name : other) age(dir.path() / name, old);
    dir.write(".FRESH.$AV.0badf00d.tmp", "a live save without a lock");
    // The name fits the pattern, but the file is a minute younger than the bound.
    age(dir.path() / ".FRESH.$AV.0badf00d.tmp", DeadTemporaryAge - std::chrono::seconds(60));
    dir.write(".LOCKED.$AV.00c0ffee.tmp", "an old save's file, its writer alive");
    age(dir.path() / ".LOCKED.$AV.00c0ffee.tmp", old);
    // A flock lock belongs to this one opening of the file, so it also holds against another
    // opening in the same process. It must stay open until the save below is done.
    const int writer = ::open((dir.path() / ".LOCKED.$AV.00c0ffee.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // The link's name fits the pattern and its target is an aged regular file, so the link
    // survives only if it is judged as a link.
    std::filesystem::create_symlink(dir.path() / "GAME.$AV.1234abcd.tmp", dir.path() / ".GAME.$AV.99999999.tmp");

    ASSERT_TRUE(write_file_atomically(dir.path(), "K2.$AV", "save").ok);
    ::close(writer);
    std::set<std::string> expected = other;
    expected.insert({"K2.$AV", ".FRESH.$AV.0badf00d.tmp", ".LOCKED.$AV.00c0ffee.tmp", ".GAME.$AV.99999999.tmp"});
    EXPECT_EQ(dir.entries(), expected);
}

// Six processes save one name at the same moment, thirty times each: every
// save is written, the file is always one whole save, and no temporary file
// is left.
TEST(AtomicWrite, PlayersSavingOneNameAtOnceAllSave) {
    TempDir dir;
    constexpr int Players = 6;
    constexpr int Rounds = 30;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> players;
    for (int p = 0; p < Players; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char c;
            // The read blocks while any process still holds the write end. Each child closes its
            // own copy first, so the parent's close after the loop releases them all with an end
            // of file.
            const ssize_t started = ::read(start[0], &c, 1);  // all start when the pipe closes
            (void)started;
            // Length and letter both tell the player: player 2 writes 3002 times c. A mixture of
            // two saves could not match.
            const std::string save(3000 + p, static_cast<char>('a' + p));
            // The count becomes the exit status, and 30 at most fits in its eight bits. The child
            // leaves through _exit, so it never runs the destructor of dir, which belongs to the
            // parent.
            int refused = 0;
            for (int r = 0; r < Rounds; ++r) refused += write_file_atomically(dir.path(), "RACE.$AV", save).ok ? 0 : 1;
            ::_exit(refused);
        }
        players.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    int refused = 0;
    for (pid_t pid : players) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that did not exit normally counts as if all its saves had been refused.
        refused += WIFEXITED(status) ? WEXITSTATUS(status) : Rounds;
    }
    EXPECT_EQ(refused, 0) << "of " << Players * Rounds << " saves";
    EXPECT_EQ(dir.entries(), std::set<std::string>{"RACE.$AV"});
    const std::string last = dir.read("RACE.$AV");
    ASSERT_GE(last.size(), 3000u);
    // The length names the writer of the last save: 3004 bytes give p = 4, so the content must be
    // e throughout. The assertion before this keeps p from being negative.
    const int p = static_cast<int>(last.size()) - 3000;
    EXPECT_EQ(last, std::string(3000 + p, static_cast<char>('a' + p)));
}

TEST(AtomicWrite, MissingDirectoryFailsCleanly) {
    TempDir dir;
    WriteOutcome out = write_file_atomically(dir.path() / "gone", "GAME.$AV", "x");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, ENOENT);
    EXPECT_FALSE(out.message().empty());
}

TEST(ListFiles, ShowsRegularVisibleFilesWithTheSuffixInOrder) {
    TempDir dir;
    for (const char* name : {"ZED.$AV", "alpha.$av", "NOTE.TXT", ".HIDDEN.$AV", ".GAME.$AV.1234abcd.tmp", "$AV"})
        dir.write(name, "x");
    std::filesystem::create_directory(dir.path() / "DIR.$AV");
    // Capitals sort before small letters, so ZED comes before alpha, while the suffix matches in
    // either case. "$AV" lacks the dot of the suffix, and the directory is left out despite its
    // name.
    EXPECT_EQ(list_files_with_suffix(dir.path(), ".$AV"), (std::vector<std::string>{"ZED.$AV", "alpha.$av"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(list_files_with_suffix(dir.path() / "gone", ".$AV").empty());
}

TEST(ReadFile, ReadsWholeFilesUpToTheLimitOnly) {
    TempDir dir;
    dir.write("A.$AV", std::string(20000, 'a'));
    ReadOutcome whole = read_file_bounded(dir.path() / "A.$AV", 20000);
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.content.size(), 20000u);
    // The limit is inclusive: 20000 bytes pass at 20000 and fail at 19999, and then no partial
    // content is handed out.
    ReadOutcome big = read_file_bounded(dir.path() / "A.$AV", 19999);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.too_large);
    EXPECT_TRUE(big.content.empty());
    EXPECT_FALSE(read_file_bounded(dir.path() / "NONE.$AV", 100).ok);
    // Opening a pipe for reading normally blocks until someone writes, so a plain open would hang
    // here.
    ASSERT_EQ(mkfifo((dir.path() / "PIPE.$AV").c_str(), 0600), 0);
    ReadOutcome pipe = read_file_bounded(dir.path() / "PIPE.$AV", 100);  // must not wait for a writer
    EXPECT_FALSE(pipe.ok);
    EXPECT_EQ(pipe.message(), "not a regular file");
}

// A save under a link is never followed out of the folder, not even to
// show what the target holds.
TEST(ReadFile, NeverFollowsALink) {
    TempDir dir;
    dir.write("secret", "THE FIRST LINE OF A PRIVATE FILE\r\n");
    std::filesystem::create_symlink(dir.path() / "secret", dir.path() / "GAME.$AV");
    // The limit is far above the size of the target, so only the link itself can be the reason for
    // the refusal.
    ReadOutcome link = read_file_bounded(dir.path() / "GAME.$AV", 20000);
    EXPECT_FALSE(link.ok);
    EXPECT_TRUE(link.content.empty());
    EXPECT_EQ(link.message(), "a symbolic link, not read");
}

TEST(FreeSpace, ComesFromTheFileSystemOfTheDirectory) {
    TempDir dir;
    std::optional<uint64_t> free = system_disk().free_bytes(dir.path());
    ASSERT_TRUE(free.has_value());
    // Needs a temporary folder on a file system that is not full.
    EXPECT_GT(*free, 0u);
    EXPECT_FALSE(system_disk().free_bytes(dir.path() / "gone").has_value());
}

}  // namespace
}  // namespace talvo::platform
