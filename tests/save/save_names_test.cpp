#include <gtest/gtest.h>

#include <string>

#include "verbs/save_restore.h"

namespace talvo {
namespace {

TEST(SaveNames, CutAtTheFirstFullStopAndAtEightCharacters) {
    EXPECT_EQ(save_file_name("ADVENTURE1"), "ADVENTUR.$AV");
    EXPECT_EQ(save_file_name("OLD.SAV"), "OLD.$AV");
    EXPECT_EQ(save_file_name("AB"), "AB.$AV");
    EXPECT_EQ(save_file_name("ADVENT.$AV"), "ADVENT.$AV");
    EXPECT_EQ(save_file_name("GAME_1!"), "GAME_1!.$AV");
    // Whatever follows the cut cannot matter.
    EXPECT_EQ(save_file_name("ABCDEFGH/../../X"), "ABCDEFGH.$AV");
    EXPECT_EQ(save_file_name("GOOD./ETC/PASSWD"), "GOOD.$AV");
}

TEST(SaveNames, RestoreAppendsTheExtensionUnlessItIsThere) {
    EXPECT_EQ(restore_file_name("ADVENT"), "ADVENT.$AV");
    EXPECT_EQ(restore_file_name("ADVENT.$AV"), "ADVENT.$AV");
    EXPECT_EQ(restore_file_name("AB"), "AB.$AV");
    EXPECT_EQ(restore_file_name("OLD.SAV"), "OLD.SAV.$AV");  // looked for, and not found, as before
}

TEST(SaveNames, HostileNamesGiveNoFileName) {
    const std::string hostile[] = {
        "../ESCAPE", "/TMP/X", "A/B", "..\\UP", "C:GAME", "A B", " LEAD", "\x01X", "X\x1b[2J", "TAB\tX",
        "ST*R", "Q?", "P|PE", "<IN", "OUT>", "SEMI;", "COMMA,", "PLUS+", "EQ=", "[BR]", "QU\"OTE", "HI\x80",
        "DEL\x7f", ".", ".HIDDEN", "..",
    };
    for (const std::string& name : hostile) {
        EXPECT_EQ(save_file_name(name), "") << name;
        if (name.find_first_not_of('.') != std::string::npos && name != ".HIDDEN") {
            EXPECT_EQ(restore_file_name(name), "") << name;
        }
    }
    // A restore name made only of full stops can only name a file of the
    // game's directory: it is looked for there among the entries.
    EXPECT_EQ(restore_file_name(".."), "...$AV");
}

}  // namespace
}  // namespace talvo
