/*
 * Checks that find_file() finds a file whatever the case of its name, and that read_text_lines()
 * splits a file into lines without their ends. Each test fills a temporary directory of its own,
 * which goes when the fixture does. Names that differ only in case stand side by side, so that
 * directory must be on a file system that tells them apart.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace talvo::platform {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("talvo-text-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(dir);
    }
    ~TextFileTest() override { fs::remove_all(dir); }
    // Binary mode keeps \r\n and Ctrl-Z exactly as the test gives them.
    void file(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    fs::path dir;
};

TEST_F(TextFileTest, FindsAFileWhateverTheCaseOfItsName) {
    file("castle.ttl", "");
    EXPECT_EQ(find_file(dir, "CASTLE.TTL"), dir / "castle.ttl");
    EXPECT_EQ(find_file(dir, "Castle.Ttl"), dir / "castle.ttl");
    EXPECT_EQ(find_file(dir, "CASTLE.INS"), std::nullopt);
    EXPECT_EQ(find_file(dir, ""), std::nullopt);
    fs::create_directory(dir / "CASTLE.DA1");
    EXPECT_EQ(find_file(dir, "castle.da1"), std::nullopt);  // a directory is no file
    file("Castle.TTL", "");
    file("CASTLE.TTL", "");
    EXPECT_EQ(find_file(dir, "castle.ttl"), dir / "castle.ttl");  // the exact name first
    // Capitals sort before small letters, so "CASTLE.TTL" comes before "Castle.TTL" and
    // "castle.ttl".
    EXPECT_EQ(find_file(dir, "castle.TTL"), dir / "CASTLE.TTL");  // else the first in byte order
}

TEST_F(TextFileTest, LinesWithDosOrUnixEndsUpToCtrlZ) {
    file("a", "one\r\ntwo\nthree");
    file("b", "one\r\n\r\nlast\r\n\x1Ahidden\r\n");
    file("c", "");
    EXPECT_EQ(read_text_lines(dir / "a"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(read_text_lines(dir / "b"), (std::vector<std::string>{"one", "", "last"}));
    // An empty file gives an empty list, a missing one no list.
    EXPECT_EQ(read_text_lines(dir / "c"), std::vector<std::string>{});
    EXPECT_EQ(read_text_lines(dir / "missing"), std::nullopt);
}

}  // namespace
}  // namespace talvo::platform
