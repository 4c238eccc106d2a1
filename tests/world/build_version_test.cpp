/*
 * Checks the version text built into the program and the CMake script that generates it. The
 * second test lays out a scratch folder tree, runs the script once for each source folder, reads
 * the generated file back and picks the commit out of its text. It is skipped where git cannot be
 * run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "world/build_version.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Gives the raw status from the shell, where 0 means success. In a chain with && the redirection
// binds to the last command only.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the written source returns after "9.8.7 (commit ", up to the ")".
std::string commit_in(const std::string& source) {
    const std::string start = "return \"9.8.7 (commit ";
    const std::size_t at = source.find(start);
    if (at == std::string::npos) return "<no version>";
    const std::size_t from = at + start.size();
    const std::size_t end = source.find(")\"", from);
    // Neither marker passes is_short_hash or equals the expected "unknown" text, so a malformed
    // file fails both kinds of case.
    return end == std::string::npos ? "<unterminated>" : source.substr(from, end - from);
}

bool is_short_hash(const std::string& text) {
    return text.size() >= 7 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(BuildVersion, NamesTheReleaseAndTheCommit) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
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
    // The identity is passed here so that the commit works on a machine with none configured, and
    // the empty commit supplies a hash.
    ASSERT_EQ(run("git -C '" + checkout + "' init -q && git -C '" + checkout +
                  "' -c user.name=t -c user.email=t@t commit -q --allow-empty -m one"),
              0);

    const struct {
        fs::path source;
        bool has_commit;
    } cases[] = {
        {root / "checkout", true},
        {root / "plain", false},
        {root / "checkout/unpacked", false},
    };
    for (const auto& c : cases) {
        const fs::path out = root / "build_version.cpp";
        // Without this, a script that wrote nothing would be judged by the file of the previous
        // case.
        fs::remove(out);
        ASSERT_EQ(run("cmake -DSOURCE_DIR='" + c.source.string() + "' -DVERSION=9.8.7 -DGIT=git -DOUTPUT='" +
                      out.string() + "' -P '" TALVO_SOURCE_DIR "/src/world/build_version.cmake'"),
                  0);
        const std::string commit = commit_in(read(out));
        if (c.has_commit) {
            EXPECT_TRUE(is_short_hash(commit)) << c.source << ": " << commit;
        } else {
            EXPECT_EQ(commit, "unknown: not built from a git checkout") << c.source;
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace talvo
