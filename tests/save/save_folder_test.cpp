// Saves, RESTORE and SCRIPT when the game's folder cannot be written: the
// player's own save folder takes them, and RESTORE reads both folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "control/command_line.h"
#include "support/fixture.h"
#include "support/talvo_run.h"
#include "temp_dir.h"
#include "world/game_files.h"

namespace talvo::testing {
namespace {

namespace fs = std::filesystem;

// The two descriptions differ so that the output shows in which room the player stands.
constexpr const char* Cottage = R"(
[game]
start_room = "kitchen"

[[room]]
id = "kitchen"
name = "Kitchen"
description = "A warm kitchen."
exits = { north = "garden" }

[[room]]
id = "garden"
name = "Garden"
description = "An overgrown garden."
exits = { south = "kitchen" }
)";

// A file that can't be opened gives an empty text, so the search for the expected words then
// fails.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* UnreachableUser =
    "the user nobody cannot be taken, or cannot reach the program or the game (a private TMPDIR?)";

// The compiled game and the player's home lie in two separate directories, so that a test can take
// the write right from one and keep it on the other.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The game may run as another user than the tests, and that user has to make folders in
        // the home and read the game's files.
        fs::permissions(home.path(), fs::perms::all);
        fs::permissions(game.directory(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
    }
    // Plays as the ordinary user "nobody" (the tests run as root, whom the
    // permissions do not hold), or as the user the tests run as.
    TalvoRun play(const std::string& input, const std::string& data_home, bool ordinary = true,
                  const std::string& restore = {}) {
        std::vector<std::string> arguments{"--plain", "--no-wait", "--seed", "1"};
        if (!restore.empty()) arguments.insert(arguments.end(), {"--restore", restore});
        arguments.push_back(game.game_path().string());
        // Both variables point into the test's own directory, so a run doesn't touch the real save
        // folder of whoever runs the tests.
        Invocation run{home.path(),
                       arguments,
                       input,
                       {{"XDG_DATA_HOME", data_home}, {"HOME", home.path().string()}},
                       std::nullopt};
        // Only root can and needs to change the user. Anyone else is already bound by the
        // permissions.
        if (ordinary && geteuid() == 0) run.user = nobody();
        return run_talvo(run);
    }

    CompiledFixture game{Cottage, "COTTAGE"};
    TempDir home;
};

TEST_F(SaveFolder, TheGameFolderComesFirstThenThePlayersOwn) {
    if (geteuid() == 0 && !nobody()) GTEST_SKIP() << "no ordinary user to play as";
    // While the game's folder can be written, the save goes there.
    TalvoRun first = play("\nnorth\nsave\nold\n", (home.path() / "data").string(), false);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(fs::exists(game.directory() / "OLD.$AV")) << first.output;

    fs::permissions(game.directory(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path saves = home.path() / "data" / "talvo" / (game.directory().filename().string() + "-COTTAGE");
    TalvoRun run = play("\nsave\nnew\nnorth\nrestore\nnew\nscript\nlook\nunscript\nrestore\nold\n",
                        (home.path() / "data").string());
    if (run.status == UserNotTaken) GTEST_SKIP() << UnreachableUser;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(saves / "NEW.$AV")) << run.output;
    EXPECT_FALSE(fs::exists(game.directory() / "NEW.$AV"));
    EXPECT_NE(run.output.find("Saved files on this disk: NEW OLD\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("- can't restore"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Printer is not ready"), std::string::npos) << run.output;
    EXPECT_NE(contents(saves / "COTTAGE.PRN").find("A warm kitchen."), std::string::npos);
    EXPECT_FALSE(fs::exists(game.directory() / "COTTAGE.PRN"));

    // --restore finds a save in either folder; one it cannot find is named,
    // and the game starts afresh.
    TalvoRun old = play("\n", (home.path() / "data").string(), true, "old");
    EXPECT_NE(old.output.find("An overgrown garden."), std::string::npos) << old.output;
    EXPECT_NE(old.output.find("restored 1 times"), std::string::npos) << old.output;
    TalvoRun none = play("\n", (home.path() / "data").string(), true, "nosuch");
    EXPECT_NE(none.output.find("File not found, can't restore NOSUCH.$AV\n"), std::string::npos) << none.output;
    EXPECT_NE(none.output.find("A warm kitchen."), std::string::npos) << none.output;
}

TEST_F(SaveFolder, ASaveFolderThatCannotBeMadeSaysSoAndThePlayGoesOn) {
    fs::permissions(game.directory(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::ofstream(home.path() / "file") << "a file, not a folder\n";
    TalvoRun run = play("\nsave\nnew\nnorth\n", (home.path() / "file").string());
    if (run.status == UserNotTaken) GTEST_SKIP() << UnreachableUser;
    if (geteuid() == 0 && !nobody()) GTEST_SKIP() << "no ordinary user to play as";
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string folder = (home.path() / "file" / "talvo").string();
    EXPECT_NE(run.output.find("Could not make the folder " + folder), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("- game not saved\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("An overgrown garden."), std::string::npos) << run.output;
}

// The system's folders are given to the rule: a game folder inside one
// counts as not writable, even where this user may write it, and saves go
// to the player's folder; outside them the game's folder takes them.
TEST_F(SaveFolder, AGameFolderInsideASystemFolderIsNotWritten) {
    ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    const fs::path expected = home.path() / "data" / "talvo" / (game.directory().filename().string() + "-COTTAGE");
    const std::vector<fs::path> inside{"/usr", game.directory().parent_path()};
    const std::pair<std::vector<fs::path>, fs::path> cases[] = {{inside, expected}, {{"/usr", "/opt"}, {}}, {{}, {}}};
    for (const auto& [system, saves] : cases) {
        GameFiles files;
        set_game_name(files, game.directory(), "COTTAGE");
        choose_save_folder(files, RunOptions{}, system);
        EXPECT_EQ(files.save_directory, saves) << system.size();
    }
}

// The installed games beside the program (PREFIX/share/talvo/games for
// PREFIX/bin/talvo) are the system's, even where this user may write (as
// root): saves and the printer file go to the player's save folder.
TEST_F(SaveFolder, AnInstalledGamesFolderIsNeverWritten) {
    const fs::path prefix = home.path() / "prefix";
    const fs::path installed = prefix / "share" / "talvo" / "games" / "cottage";
    fs::create_directories(prefix / "bin");
    fs::create_directories(installed);
    for (const auto& file : fs::directory_iterator(game.directory())) {
        fs::copy_file(file.path(), installed / file.path().filename());
    }
    fs::copy_file(talvo_binary(), prefix / "bin" / "talvo");
    Invocation run{home.path(),
                   {"--plain", "--no-wait", "--seed", "1", (installed / "COTTAGE").string()},
                   "\nsave\nmine\nscript\nlook\nunscript\n",
                   {{"XDG_DATA_HOME", (home.path() / "data").string()}, {"HOME", home.path().string()}},
                   std::nullopt,
                   prefix / "bin" / "talvo"};
    TalvoRun played = run_talvo(run);
    ASSERT_EQ(played.status, 0) << played.output;
    const fs::path saves = home.path() / "data" / "talvo" / "cottage-COTTAGE";
    EXPECT_TRUE(fs::exists(saves / "MINE.$AV")) << played.output;
    EXPECT_TRUE(fs::exists(saves / "COTTAGE.PRN")) << played.output;
    std::set<std::string> left;
    for (const auto& file : fs::directory_iterator(installed)) left.insert(file.path().filename().string());
    EXPECT_EQ(left.count("MINE.$AV") + left.count("COTTAGE.PRN"), 0u);
}

}  // namespace
}  // namespace talvo::testing
