/*
 * Checks which folders count as system folders, and which ones the program names itself. The first
 * test works on paths alone, while the second builds a real folder with a link in it, because
 * links can only be resolved on disk.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace talvo::platform {
namespace {

namespace fs = std::filesystem;

TEST(SystemFolders, AFolderCountsWhenItIsOneOfThemOrInsideOne) {
    const std::vector<fs::path> system{"/usr", "/opt/"};
    // Whole path components must match: "/usr2/games" and "/op" share only letters with an entry.
    // The trailing slash of "/opt/" and the ".." in a folder make no difference.
    const std::pair<const char*, bool> cases[] = {{"/usr", true},         {"/usr/share/talvo/games/demo", true},
                                                  {"/opt/castle", true},  {"/usr/../usr/games", true},
                                                  {"/usr2/games", false}, {"/home/castle/usr", false},
                                                  {"/", false},           {"/op", false}};
    for (auto [folder, inside] : cases) EXPECT_EQ(is_inside_any(folder, system), inside) << folder;
}

TEST(SystemFolders, LinksAreFollowedAndTheProgramsOwnGamesAreAmongThem) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("talvo-system-" + std::to_string(::getpid()));
    fs::create_directories(dir / "games" / "castle");
    fs::create_directory_symlink(dir / "games", dir / "link");
    EXPECT_TRUE(is_inside_any(dir / "link" / "castle", {dir / "games"}));
    EXPECT_FALSE(is_inside_any(dir / "link" / "castle", {dir / "link2"}));
    fs::remove_all(dir);

    const std::vector<fs::path> folders = system_folders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "/usr");
    EXPECT_EQ(folders[2].filename(), "games");
    EXPECT_EQ(folders[2].parent_path().filename(), "talvo");
}

}  // namespace
}  // namespace talvo::platform
