#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "world/build_version.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BuildVersion, NamesTheReleaseAndTheCommit) {
    EXPECT_EQ(std::string(build_version()).rfind(TALVO_VERSION " (commit ", 0), 0u) << build_version();
}

// The script that writes build_version() at build time, run on a checkout of
// its own, on a folder without .git and on a folder inside a checkout (a
// tarball unpacked in another repository): only the first has a commit.
TEST(BuildVersion, CommitOnlyFromTheSourcesOwnCheckout) {
    if (run("git --version") != 0) GTEST_SKIP() << "no git";
    const fs::path root = fs::temp_directory_path() / ("talvo_build_version_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "plain");
    fs::create_directories(root / "checkout/unpacked");
    const std::string checkout = (root / "checkout").string();
    ASSERT_EQ(run("git -C '" + checkout + "' init -q && git -C '" + checkout +
                  "' -c user.name=t -c user.email=t@t commit -q --allow-empty -m one"),
              0);

    const struct {
        fs::path source;
        const char* expected;
    } cases[] = {
        {root / "checkout", R"re(return "9\.8\.7 \(commit [0-9a-f]{7,}\)")re"},
        {root / "plain", R"re(return "9\.8\.7 \(commit unknown: not built from a git checkout\)")re"},
        {root / "checkout/unpacked", R"re(return "9\.8\.7 \(commit unknown: not built from a git checkout\)")re"},
    };
    for (const auto& c : cases) {
        const fs::path out = root / "build_version.cpp";
        fs::remove(out);
        ASSERT_EQ(run("cmake -DSOURCE_DIR='" + c.source.string() + "' -DVERSION=9.8.7 -DGIT=git -DOUTPUT='" +
                      out.string() + "' -P '" TALVO_SOURCE_DIR "/src/world/build_version.cmake'"),
                  0);
        const std::string text = read(out);
        EXPECT_TRUE(std::regex_search(text, std::regex(c.expected))) << c.source << "\n" << text;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace talvo
