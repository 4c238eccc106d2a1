/*
 * Checks the file calls beneath SAVE and RESTORE: writing a save whole or not at all, listing
 * saves, reading them up to a limit, and asking for the free space. The tests work on real files
 * in temporary directories. FailingDisk passes its calls on to the system except for the one step
 * it is told to disturb, so a test can stop a write at a chosen point and then look at what is
 * left in the directory.
 */
#include "platform/save_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <string>

#include "temp_dir.h"

namespace talvo::platform {
namespace {

using talvo::testing::TempDir;

// ShortWrites is not a failure: each write succeeds but takes at most 3 bytes. The steps from
// Create on, except that one, report the chosen error.
enum class Step { None, Create, Write, ShortWrites, Sync, Close, Rename };

// The system's calls with one of them failing.
class FailingDisk : public SaveDisk {
public:
    FailingDisk(Step step, int error) : step_(step), error_(error) {}
    int create_new(const std::filesystem::path& path) const override {
        return step_ == Step::Create ? fail() : SaveDisk::create_new(path);
    }
    ssize_t write(int fd, const char* data, std::size_t size) const override {
        // For 5000 bytes the first call writes 2500 and the second fails, so the writer has to
        // come back for the rest to meet the error. As wrote_ is not reset, one disk serves one
        // save only.
        if (step_ == Step::Write) {
            // Half the text reaches the file before the disk fills up.
            if (!wrote_) {
                wrote_ = true;
                return SaveDisk::write(fd, data, size / 2);
            }
            return fail();
        }
        // A text of 29 bytes takes ten calls, nine of 3 bytes and one of 2. A writer that ignored
        // the returned size would lose the rest.
        return SaveDisk::write(fd, data, step_ == Step::ShortWrites ? std::min<std::size_t>(size, 3) : size);
    }
    int sync(int fd) const override { return step_ == Step::Sync ? fail() : SaveDisk::sync(fd); }
    int close(int fd) const override {
        // The descriptor is really closed before the failure is reported, so the test doesn't leak
        // it.
        int result = SaveDisk::close(fd);
        return step_ == Step::Close ? fail() : result;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return step_ == Step::Rename ? fail() : SaveDisk::rename(from, to);
    }

private:
    // Fails as a system call does, with -1 and the reason in errno.
    int fail() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    mutable bool wrote_ = false;
};

TEST(AtomicWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    dir.write("OLD.$AV", "old save\r\n");
    WriteOutcome out = write_file_atomically(dir.path(), "OLD.$AV", "new save\r\nline 2\r\n");
    ASSERT_TRUE(out.ok) << out.message();
    EXPECT_EQ(dir.read("OLD.$AV"), "new save\r\nline 2\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"OLD.$AV"});

    // The error is 0 because this step doesn't report one.
    FailingDisk short_writes(Step::ShortWrites, 0);
    ASSERT_TRUE(write_file_atomically(dir.path(), "NEW.$AV", "written three bytes at a time", short_writes).ok);
    EXPECT_EQ(dir.read("NEW.$AV"), "written three bytes at a time");
}

TEST(AtomicWrite, AnyFailingStepKeepsThePreviousFileAndRemovesTheTemporaryOne) {
    const std::pair<Step, int> failures[] = {{Step::Create, EACCES}, {Step::Create, EROFS}, {Step::Write, ENOSPC},
                                             {Step::Write, EIO},     {Step::Sync, EIO},     {Step::Close, EDQUOT},
                                             {Step::Rename, EROFS}};
    for (auto [step, error] : failures) {
        // A new directory and a new disk for each failure, so that nothing left by one case can
        // hide in the next.
        TempDir dir;
        dir.write("GAME.$AV", "previous save\r\n");
        FailingDisk disk(step, error);
        WriteOutcome out = write_file_atomically(dir.path(), "GAME.$AV", std::string(5000, 'x'), disk);
        EXPECT_FALSE(out.ok);
        // The error must be that of the failed step, though removing the temporary file comes
        // later and may set errno itself.
        EXPECT_EQ(out.error, error);
        EXPECT_EQ(dir.read("GAME.$AV"), "previous save\r\n");
        EXPECT_EQ(dir.entries(), std::set<std::string>{"GAME.$AV"}) << static_cast<int>(step);
    }
}

// A save killed before its rename leaves its temporary file; the next save
// of that name removes it, and nothing that is not one of its own.
TEST(AtomicWrite, TheNextSaveRemovesTheStaleTemporaryFilesOfItsName) {
    TempDir dir;
    // A temporary name is a full stop, the save's name, eight small hex digits and .tmp. Each of
    // these misses that in one way: something after .tmp, capitals, five digits, another save's
    // name, no leading full stop, or no hex digits.
    const std::set<std::string> kept = {".GAME.$AV.1234abcd.tmp.old", ".GAME.$AV.1234ABCD.tmp", ".GAME.$AV.12345.tmp",
                                         ".OTHER.$AV.1234abcd.tmp",    "GAME.$AV.1234abcd.tmp",  ".GAME.$AV.link.tmp"};
    for (const std::string& name : kept) dir.write(name, "x");
    dir.write(".GAME.$AV.1234abcd.tmp", "half a save");
    dir.write(".GAME.$AV.00ff00ff.tmp", "half a save");
    // The name fits the pattern, but it is a link and not a regular file, so it stays, and so does
    // its target.
    std::filesystem::create_symlink(dir.path() / "GAME.$AV.1234abcd.tmp", dir.path() / ".GAME.$AV.99999999.tmp");
    ASSERT_TRUE(write_file_atomically(dir.path(), "GAME.$AV", "save").ok);
    std::set<std::string> expected = kept;
    expected.insert({"GAME.$AV", ".GAME.$AV.99999999.tmp"});
    EXPECT_EQ(dir.entries(), expected);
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
    // Only the first two qualify. The ending matches in either case of letters, names with a
    // leading full stop are left out, and $AV lacks the full stop of the suffix.
    for (const char* name : {"ZED.$AV", "alpha.$av", "NOTE.TXT", ".HIDDEN.$AV", ".GAME.$AV.1234abcd.tmp", "$AV"})
        dir.write(name, "x");
    // The name fits, but a directory is not a save.
    std::filesystem::create_directory(dir.path() / "DIR.$AV");
    EXPECT_EQ(list_files_with_suffix(dir.path(), ".$AV"), (std::vector<std::string>{"ZED.$AV", "alpha.$av"}));
    // A missing directory gives an empty list, not an error.
    EXPECT_TRUE(list_files_with_suffix(dir.path() / "gone", ".$AV").empty());
}

TEST(ReadFile, ReadsWholeFilesUpToTheLimitOnly) {
    TempDir dir;
    dir.write("A.$AV", std::string(20000, 'a'));
    // The limit is inclusive: 20000 bytes pass at 20000 and are refused at 19999, with no part of
    // the content handed over.
    ReadOutcome whole = read_file_bounded(dir.path() / "A.$AV", 20000);
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.content.size(), 20000u);
    ReadOutcome big = read_file_bounded(dir.path() / "A.$AV", 19999);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.too_large);
    EXPECT_TRUE(big.content.empty());
    EXPECT_FALSE(read_file_bounded(dir.path() / "NONE.$AV", 100).ok);
    // Opening a pipe for reading normally blocks until someone opens it for writing, which would
    // hang the game on such an entry.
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
    ReadOutcome link = read_file_bounded(dir.path() / "GAME.$AV", 20000);
    EXPECT_FALSE(link.ok);
    EXPECT_TRUE(link.content.empty());
    EXPECT_EQ(link.message(), "a symbolic link, not read");
}

TEST(FreeSpace, ComesFromTheFileSystemOfTheDirectory) {
    TempDir dir;
    std::optional<uint64_t> free = system_disk().free_bytes(dir.path());
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    // No value at all, which a caller can tell from a full disk with 0 bytes free.
    EXPECT_FALSE(system_disk().free_bytes(dir.path() / "gone").has_value());
}

}  // namespace
}  // namespace talvo::platform
