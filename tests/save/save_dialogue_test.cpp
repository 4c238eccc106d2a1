/*
 * Drives the SAVE and RESTORE dialogues with queued keys and checks the shown text, the files left
 * in a temporary directory and the state of the world. The fixture's save() and restore() queue
 * the keys first and then call the game, so a prompt beyond the last key meets the end of the
 * input. World states are compared as captured saves, which needs no file. TestDisk sets the free
 * space and can fail the rename, HookTerminal lets a test act while the game waits for a key, and
 * RestoreRefusal offers altered copies of a good save and checks that the world stays as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "game/game.h"
#include "platform/test_terminal.h"
#include "small_world.h"
#include "temp_dir.h"
#include "verbs/save_restore.h"
#include "verbs/verbs.h"
#include "world/saved_game.h"

namespace talvo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using talvo::testing::TempDir;

// The system's disk with a chosen free space and, if asked, a failing rename.
class TestDisk : public platform::SaveDisk {
public:
    // An empty queue means that the free space can't be told. With {0, 1u << 30} the first query
    // gets 0 and the later ones get 1 GiB.
    std::optional<uint64_t> free_bytes(const std::filesystem::path&) const override {
        if (free.empty()) return std::nullopt;
        uint64_t bytes = free.front();
        if (free.size() > 1) free.pop_front();
        return bytes;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        // errno is set as the system call would set it, since the message to the player names the
        // reason. With 0 the real rename runs.
        if (rename_error != 0) {
            errno = rename_error;
            return -1;
        }
        return SaveDisk::rename(from, to);
    }
    mutable std::deque<uint64_t> free;  // one value per query; the last one stays
    int rename_error = 0;
};

// The test terminal with a hook that runs before each key is read.
class HookTerminal : public platform::TestTerminal {
public:
    // The hook runs before the key is taken, so what it changes on the disk is there when the game
    // acts on that key.
    int read_key() override {
        if (on_read) on_read();
        return TestTerminal::read_key();
    }
    std::function<void()> on_read;
};

// A small game with its description file in a directory of its own. Each test gets a fresh world,
// terminal and directory.
class SaveDialogue : public ::testing::Test {
protected:
    SaveDialogue() {
        testing::make_small_world(g.world);
        g.files.directory = dir.path();
        g.files.game_name = "SMALL";
        g.files.dat_file_name = "SMALL.DAT";
        g.files.descr_file_name = "SMALL.D$$";
        // 42 lines of 81 bytes. A save records the 42 as its second line, and a restore refuses a
        // file with another number there.
        dir.write("SMALL.D$$", std::string(81 * 42, ' '));
    }

    // The keys must answer every prompt the call is expected to reach, in order. A test that gives
    // no disk works on the real one.
    std::string save(const std::string& keys, const platform::SaveDisk& disk = platform::system_disk()) {
        terminal.type(keys);
        save_game(g, disk);
        return terminal.take_text();
    }
    // Checks the result here and returns only the text; the keys are printed on a failure to tell
    // the calls of a loop apart.
    std::string restore(const std::string& keys, bool expected) {
        terminal.type(keys);
        EXPECT_EQ(restore_game(g), expected) << keys;
        return terminal.take_text();
    }
    SavedGame state() const { return capture_saved_game(g.world, g.files.dat_file_name); }
    // Leaves out the description file that the constructor wrote, so that tests can list just what
    // saving left behind. Temporary files would show up here too.
    std::set<std::string> saves_only() const {
        std::set<std::string> e = dir.entries();
        e.erase("SMALL.D$$");
        return e;
    }

    HookTerminal terminal;
    platform::TestPrinter printer;
    // Built from the terminal and the printer, which must stay declared above it, as members are
    // initialised in the order of their declaration.
    Game g{terminal, printer};
    TempDir dir;
};

TEST_F(SaveDialogue, SaveThenRestoreGivesBackThePlayedGame) {
    testing::play_small_world(g.world);
    // Both counts start from zero, so that the head of the file and the checks below have known
    // numbers.
    g.world.save_count = 0;
    g.world.restore_count = 0;
    std::string shown = save("advent\r");
    EXPECT_THAT(shown, HasSubstr("Name to save under (1-8 characters, CR to abort): ADVENT"));
    EXPECT_EQ(saves_only(), std::set<std::string>{"ADVENT.$AV"});
    EXPECT_EQ(g.world.save_count, 1);
    // Five lines with their CR LF: 11 + 4 + 4 + 3 + 3 = 25 bytes.
    EXPECT_EQ(dir.read("ADVENT.$AV").substr(0, 25), "SMALL.DAT\r\n42\r\n57\r\n1\r\n0\r\n");
    const SavedGame saved = state();

    // Play on, then go back.
    g.world.variables[0] = 99;
    // With the variable above, one change each to the room, a noun and a creature, so that a
    // restore which skips one of these kinds fails the comparison.
    g.world.current_room = 2;
    g.world.noun(200).location = 4;
    g.world.creature(300).follows_player = false;
    std::string back = restore("ADVENT\r", true);
    EXPECT_THAT(back, HasSubstr("Saved files on this disk: ADVENT\n"));
    EXPECT_THAT(back, HasSubstr("Name saved under (1-8 characters, CR to abort): ADVENT"));
    EXPECT_THAT(back, Not(HasSubstr("can't")));
    EXPECT_EQ(g.world.restore_count, 1);
    // The restore counted itself, so the count goes back to the captured 0 before the states are
    // compared whole.
    g.world.restore_count = 0;
    EXPECT_EQ(state(), saved);
    EXPECT_EQ(g.world.variables[0], -7);
    EXPECT_EQ(g.world.save_count, 1);
}

TEST_F(SaveDialogue, NamesAreCutAndFoundAsTheyShouldBe) {
    // Ten characters are cut to the first eight, ADVENTUR. In the next name the full stop and what
    // follows are dropped, which leaves OLD.
    save("ADVENTURE1\r");
    save("OLD.SAV\r");
    save("AB\r");
    EXPECT_EQ(saves_only(), (std::set<std::string>{"ADVENTUR.$AV", "OLD.$AV", "AB.$AV"}));
    // A file spelled in small letters, as SAVE itself would not name a new one.
    dir.write("lower.$av", dir.read("AB.$AV"));
    for (const char* answer : {"AB\r", "AB.$AV\r", "OLD\r", "ADVENTUR\r", "LOWER\r"}) {
        std::string shown = restore(answer, true);
        // The order is by character code: B comes before D, and capitals before small letters, so
        // lower stands last. It is shown as spelled on the disk.
        EXPECT_THAT(shown, HasSubstr("Saved files on this disk: AB ADVENTUR OLD lower\n")) << answer;
        EXPECT_EQ(g.world.restore_count, 1) << answer;
        // Back to 0, so that the next round can't pass on the count left by this one.
        g.world.restore_count = 0;
    }
    // Saving a name that is there in other letters replaces that file.
    save("Lower\ry\r");
    // Still four files: the new save took the place of lower.$av and kept its spelling.
    EXPECT_EQ(saves_only(), (std::set<std::string>{"ADVENTUR.$AV", "OLD.$AV", "AB.$AV", "lower.$av"}));
    EXPECT_THAT(dir.read("lower.$av"), HasSubstr("\r\n2\r\n"));  // the fourth save
    // RESTORE drops only the ending .$AV from a typed name, not any other, so OLD.SAV does not
    // find the OLD that SAVE made from it. The n answers the question about another disk.
    EXPECT_THAT(restore("OLD.SAV\rn\r", false), HasSubstr("File not found, can't restore OLD.SAV.$AV\n"));
}

TEST_F(SaveDialogue, EmptyNameOrRefusedOverwriteWritesNothing) {
    // The whole text is compared, so that an empty name is known to end the dialogue after one
    // prompt.
    EXPECT_EQ(save("\r"), "Name to save under (1-8 characters, CR to abort): \n");
    EXPECT_TRUE(saves_only().empty());
    dir.write("OLD.$AV", "previous");
    std::string shown = save("OLD\rn\r");
    EXPECT_THAT(shown, HasSubstr("File exists. Overwrite (y/n)?"));
    EXPECT_EQ(dir.read("OLD.$AV"), "previous");
    // A refused overwrite doesn't count as a save.
    EXPECT_EQ(g.world.save_count, 0);
    save("OLD\rYes\r");
    // The state is captured after the save, so equality also shows that the file holds the raised
    // count, not the one before it.
    EXPECT_EQ(dir.read("OLD.$AV"), format_saved_game(state()));
    EXPECT_EQ(g.world.save_count, 1);
}

TEST_F(SaveDialogue, TooLittleSpaceAsksForAFreshDiskThenForTheGameDisk) {
    TestDisk disk;
    // Two queries find too little, so the request is shown twice, and the third lets the save go
    // on. Of the three returns after the name, two answer the fresh-disk prompts and the last the
    // one for the game disk.
    disk.free = {18900, 18900, 200000};  // 19.4 K, then room enough
    std::string shown = save("NEW\r\r\r\r", disk);
    EXPECT_THAT(shown, HasSubstr("\n\nSave files require approximately    20 K bytes of disk space.\n"
                                 "There are currently    19 K bytes free on your disk.\n\n"
                                 "Please insert a fresh disk (already FORMATed).\n\n"
                                 "Hit RETURN when ready to proceed \n\nSave files"));
    EXPECT_THAT(shown, HasSubstr("\nHit RETURN when ready to proceed \n\n"
                                 "Please re-insert the Adventure Game Disk now.\n\n"
                                 "Hit RETURN when ready to proceed \n\n"));
    EXPECT_EQ(saves_only(), std::set<std::string>{"NEW.$AV"});

    // Overwriting needs only 1.05 x 0.1 K.
    disk.free = {18900};
    // The same 18900 bytes were too little for a new file. Now they are enough, and the only key
    // beyond the name is the y for the overwrite.
    shown = save("NEW\ry\r", disk);
    EXPECT_THAT(shown, Not(HasSubstr("fresh disk")));
    EXPECT_EQ(g.world.save_count, 2);
}

TEST_F(SaveDialogue, EndOfInputStopsEveryPromptWithoutSaving) {
    TestDisk disk;
    // Too little for a save, and no key follows the name, so the wait for a fresh disk meets the
    // end of the input.
    disk.free = {1000};
    std::string shown = save("NEW\r", disk);
    EXPECT_THAT(shown, HasSubstr("Not enough disk space - game not saved\n"));
    EXPECT_TRUE(saves_only().empty());
    EXPECT_TRUE(g.console.input_ended);
    // No name at all, and a name without its closing carriage return: neither may be taken as an
    // answer.
    for (const char* keys : {"", "NEW"}) {
        save(keys);
        EXPECT_TRUE(saves_only().empty()) << keys;
    }
    dir.write("OLD.$AV", "previous");
    // Nothing answers the overwrite question, and silence must not count as a yes.
    save("OLD\r");
    EXPECT_EQ(dir.read("OLD.$AV"), "previous");
    restore("", false);
    restore("OLD\r", false);  // damaged; asks nothing more
    restore("NONE\r", false);
    EXPECT_EQ(g.world.save_count, 0);
}

TEST_F(SaveDialogue, FailedWriteKeepsThePreviousSaveAndTheCount) {
    dir.write("OLD.$AV", "previous save\r\n");
    TestDisk disk;
    // Ample space, so that the rename is the only thing that fails.
    disk.free = {1u << 30};
    disk.rename_error = EROFS;
    std::string shown = save("OLD\ry\r", disk);
    EXPECT_THAT(shown, HasSubstr("Could not write OLD.$AV (Read-only file system) - game not saved\n"));
    EXPECT_EQ(dir.read("OLD.$AV"), "previous save\r\n");
    // The file with the new text, already written when the rename failed, has been removed as
    // well.
    EXPECT_EQ(saves_only(), std::set<std::string>{"OLD.$AV"});
    EXPECT_EQ(g.world.save_count, 0);
}

TEST_F(SaveDialogue, FullDiskKeepsThePreviousSave) {
    dir.write("OLD.$AV", "previous save\r\n");
    // The file-size limit fills the disk after 100 bytes for this process.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG; by default the signal would
    // end the test process.
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Only the soft limit is lowered. An ordinary process could not raise the hard one again.
    rlimit limit{100, old_limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string shown = save("OLD\ry\r");
    // Put back before the checks, because the limit holds for the whole process, including test
    // output that goes to a file.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_THAT(shown, HasSubstr("Could not write OLD.$AV (File too large) - game not saved\n"));
    EXPECT_EQ(dir.read("OLD.$AV"), "previous save\r\n");
    EXPECT_EQ(saves_only(), std::set<std::string>{"OLD.$AV"});
    EXPECT_EQ(g.world.save_count, 0);
}

// Runs `body` with the rights of an ordinary user. The superuser writes into
// read-only directories, so as root the body runs in a child process that has
// given its rights up (to the user "nobody", who then owns the directory), and
// the child's verdict is the test's.
template <typename Body>
void as_ordinary_user(const std::filesystem::path& directory, Body body) {
    // For an ordinary user the permissions already hold, so the body can run in this process.
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t Nobody = 65534;
    // Done before the fork, while still root. The body changes the directory's permissions, which
    // an ordinary user may do only as its owner.
    ASSERT_EQ(chown(directory.c_str(), Nobody, Nobody), 0);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        ASSERT_EQ(chown(entry.path().c_str(), Nobody, Nobody), 0);
    }
    // The child works on its own copy of the fixture. What it does to the game and the terminal is
    // not seen here; only the files and its exit status are.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after setuid the process no longer has the right to change
        // it. Status 2 tells this failure from a failed check, which gives 1.
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(2);
        body();
        // _exit ends the child here, without running the fixture's destructors or going back into
        // the test runner, which would run the remaining tests twice.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status and counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checks failed as an ordinary user";
}

TEST_F(SaveDialogue, ReadOnlyDirectoryKeepsThePreviousSave) {
    dir.write("OLD.$AV", "previous save\r\n");
    as_ordinary_user(dir.path(), [&] {
        // Without the write right, entries can still be listed and read, but none can be made,
        // renamed or removed. OLD.$AV itself stays writable, so a save that wrote straight into it
        // would get through and fail the checks.
        std::filesystem::permissions(dir.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THAT(save("OLD\ry\r"), HasSubstr("Could not write OLD.$AV (Permission denied) - game not saved\n"));
        EXPECT_THAT(save("NEW\r"), HasSubstr("Could not write NEW.$AV (Permission denied) - game not saved\n"));
        EXPECT_EQ(dir.read("OLD.$AV"), "previous save\r\n");
        EXPECT_EQ(saves_only(), std::set<std::string>{"OLD.$AV"});
        EXPECT_EQ(g.world.save_count, 0);
    });
}

TEST_F(SaveDialogue, HostileNamesNeverMakeAFileOutsideTheDirectory) {
    std::filesystem::create_directory(dir.path() / "sub");
    // A name starting with ../ would land here, so the test looks here as well.
    const std::filesystem::path parent = dir.path().parent_path();
    dir.write("KEEP.$AV", "x");
    // The control character is a literal of its own because a hex escape takes as many digits as
    // it can: written in one piece, the C of CTL would become part of it.
    const std::string hostile[] = {"../ESCAPE", "SUB/X", "/TMP/X", "..\\X", "A:B", "A B", "\x01" "CTL", "ST*R", "P|PE"};
    for (const std::string& name : hostile) {
        std::string shown = save(name + "\r");
        EXPECT_THAT(shown, HasSubstr("is not a valid file name - can't save\n")) << name;
        shown = restore(name + "\r", false);
        EXPECT_THAT(shown, HasSubstr("is not a valid file name - can't restore\n")) << name;
    }
    EXPECT_THAT(save("\x1b[2J\r"), HasSubstr("\"?[2J\" is not a valid file name"));  // shown without the escape
    EXPECT_EQ(saves_only(), (std::set<std::string>{"sub", "KEEP.$AV"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "sub"));
    EXPECT_FALSE(std::filesystem::exists(parent / "ESCAPE.$AV"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/X.$AV"));
    // Only the name before a full stop counts: the rest never becomes a path.
    save("SAFE./../../X\r");
    EXPECT_EQ(saves_only(), (std::set<std::string>{"sub", "KEEP.$AV", "SAFE.$AV"}));
    // RESTORE finds only files of the directory, whatever the name.
    std::filesystem::copy_file(dir.path() / "SAFE.$AV", parent / "OUTSIDE.$AV");
    // The two full stops and the ending make the name ...$AV, which is looked up among the
    // directory's own files and is not there.
    EXPECT_THAT(restore("..\r\n", false), HasSubstr("File not found, can't restore ...$AV\n"));
    // It lies outside the temporary directory, so the test has to remove it itself.
    std::filesystem::remove(parent / "OUTSIDE.$AV");
}

// Keeps a good save as text, from which the tests make their altered copies. The world is then
// played on, so that a restore which applied anything would be noticed.
class RestoreRefusal : public SaveDialogue {
protected:
    RestoreRefusal() {
        testing::play_small_world(g.world);
        // The order matters: the good text is taken while variable 0 is still -7, and the state to
        // keep is captured after it has become 5.
        good = format_saved_game(state());
        g.world.variables[0] = 5;  // played on since
        before = state();
    }
    // Offers the text as ADVENT.$AV and checks that the world did not change.
    std::string offer(const std::string& text) {
        dir.write("ADVENT.$AV", text);
        // The name is the only key, as these refusals ask nothing more.
        std::string shown = restore("ADVENT\r", false);
        EXPECT_EQ(state(), before);
        return shown;
    }
    std::string good;
    SavedGame before;
};

TEST_F(RestoreRefusal, OtherGameAndChangedDescriptionFile) {
    // Everything from the first line end on is kept, so only the game's name differs.
    std::string castle = "CASTLE.DAT" + good.substr(good.find("\r\n"));
    EXPECT_THAT(offer(castle), HasSubstr("\nSaved from game \"CASTLE.DAT\" - can't restore\n"));
    std::string changed = good;
    // The line ends on both sides make sure that a whole line is matched, not a 42 inside a longer
    // number. Text and replacement are both 6 bytes long.
    changed.replace(changed.find("\r\n42\r\n"), 6, "\r\n43\r\n");
    EXPECT_THAT(offer(changed), HasSubstr("\nFile changed since this game was saved - can't restore\n"));
}

TEST_F(RestoreRefusal, DamagedFilesChangeNothing) {
    auto with_line = [&](int n, const std::string& value) {
        std::size_t start = 0;
        for (int i = 1; i < n; ++i) start = good.find("\r\n", start) + 2;
        return good.substr(0, start) + value + good.substr(good.find("\r\n", start));
    };
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {good.substr(0, 30), "\nFile ADVENT.$AV is damaged (line 7) - can't restore\n"},
        {good.substr(0, good.size() / 2), "\nFile ADVENT.$AV is damaged (line "},
        {good.substr(0, good.size() - 1), "is damaged (line 392) - can't restore\n"},
        {with_line(12, "loud"), "is damaged (line 12) - can't restore\n"},
        {with_line(300, "70000"), "is damaged (line 300) - can't restore\n"},
        {with_line(370, "777"), "is damaged (line 370) - can't restore\n"},  // a noun's item count
        {good + "TRUE\r\n", "is damaged (line 393) - can't restore\n"},
        {std::string(300000, '\n'), "\nFile ADVENT.$AV is damaged - can't restore\n"},
        {"", "is damaged (line 1) - can't restore\n"},
    };
    for (const Case& c : cases) EXPECT_THAT(offer(c.text), HasSubstr(c.line)) << c.line;
    // And the good file restores.
    dir.write("ADVENT.$AV", good);
    // Shows that the refusals above came from the damage and not from the name or the setup.
    restore("ADVENT\r", true);
    EXPECT_EQ(g.world.variables[0], -7);
}

TEST_F(SaveDialogue, NoSavedGamesListsTwiceThenAsksForTheGameDisk) {
    // The first return continues after the first notice, the second answers the prompt for the
    // game disk. No name is asked for, as there is none to choose.
    std::string shown = restore("\r\r", false);
    EXPECT_EQ(shown,
              "No saved files on this disk.  Please insert another disk and try again.\n"
              "\n                    -- Hit <RETURN> to continue --\n\n"
              "No saved files on this disk.  Please insert another disk and try again.\n"
              "\nPlease re-insert the Adventure Game Disk now.\n\n"
              "Hit RETURN when ready to proceed \n");
}

TEST_F(SaveDialogue, FileOnAnotherDisk) {
    // With one save on the disk the list is not empty, so the dialogue gets as far as asking for a
    // name.
    save("HERE\r");
    std::string shown = restore("THERE\rn\r", false);
    EXPECT_THAT(shown, HasSubstr("File not found, can't restore THERE.$AV\nDoes File exists on another disk (y/n)? N"));
    EXPECT_THAT(shown, Not(HasSubstr("Please insert the disk")));

    // After the y, one return for the inserted disk and one for the game disk. A second miss ends
    // the dialogue; the question about another disk is not put again.
    shown = restore("THERE\ry\r\r\r", false);
    EXPECT_THAT(shown, HasSubstr("\nPlease insert the disk with the saved game on it now.\n\n"
                                 "Hit RETURN when ready to proceed \n"
                                 "File not found, can't restore THERE.$AV\n\n"
                                 "Please re-insert the Adventure Game Disk now.\n"));

    // This time the player puts the file there while the game waits.
    const std::size_t mark = terminal.output().size();
    terminal.on_read = [&] {
        // The hook runs before each key, so the test for the file makes it write just once.
        // Starting at the mark keeps text shown before this restore from setting it off.
        if (terminal.output().find("on it now", mark) != std::string::npos && !dir.entries().count("there.$av"))
            dir.write("there.$av", dir.read("HERE.$AV"));
    };
    shown = restore("THERE\ry\r\r", true);
    EXPECT_THAT(shown, HasSubstr("on it now.\n\nHit RETURN when ready to proceed \n\n"
                                 "Please re-insert the Adventure Game Disk now.\n"));
    EXPECT_EQ(g.world.restore_count, 1);
}

TEST_F(SaveDialogue, GameDiskCountsBackWhenTheGameFilesAreThere) {
    TestDisk disk;
    // No space at first, then plenty: this forces one change of disk, and with it the prompt to
    // put the game disk back.
    disk.free = {0, 1u << 30};
    // The game disk is known by its description file, so under this name it counts as missing.
    std::filesystem::rename(dir.path() / "SMALL.D$$", dir.path() / "small.d$$.away");
    // The game's files are not there: the prompt repeats until the input ends.
    std::string shown = save("NEW\r\r\r\r\r", disk);
    // The save itself was written before the wait for the game disk.
    EXPECT_EQ(saves_only(), (std::set<std::string>{"NEW.$AV", "small.d$$.away"}));
    std::size_t asks = 0;
    for (std::size_t p = shown.find("re-insert"); p != std::string::npos; p = shown.find("re-insert", p + 1)) ++asks;
    // Of the four returns after the name, one answers the fresh-disk prompt and three answer this
    // one. The fourth time it is shown, the input has ended.
    EXPECT_EQ(asks, 4u);
    EXPECT_TRUE(g.console.input_ended);
    // Back in the directory (in any case of letters): one prompt is enough.
    g.console.input_ended = false;
    std::filesystem::rename(dir.path() / "small.d$$.away", dir.path() / "small.d$$");
    // The first save used the queue down to its last value, so it is filled again to force another
    // change of disk.
    disk.free = {0, 1u << 30};
    shown = save("NEW\ry\r\r\r", disk);
    // The first and the last match are the same place, so the prompt was not repeated.
    EXPECT_EQ(shown.find("re-insert"), shown.rfind("re-insert"));
    EXPECT_FALSE(g.console.input_ended);
}

TEST_F(SaveDialogue, ListShowsAtMost31Names) {
    // Counting from 100 keeps the numbers at three digits, so the order of the names is that of
    // the numbers: G100 to G139, of which G100 to G130 are shown.
    for (int i = 0; i < 40; ++i) dir.write("G" + std::to_string(100 + i) + ".$AV", "x");
    // Both of these sort before the G names, so they would head the list if they were let in.
    dir.write("A B.$AV", "x");  // not names the player could type
    dir.write("B.C.$AV", "x");
    terminal.type("\r");
    EXPECT_TRUE(list_saved_games(g));
    std::string shown = terminal.take_text();
    std::string expected = "Saved files on this disk:";
    for (int i = 0; i < 31; ++i) expected += " G" + std::to_string(100 + i);
    EXPECT_EQ(shown, expected + "\n\n");
}

}  // namespace
}  // namespace talvo
