// --transcript FILE: the bytes of the clean transcript, and a second run
// appended after a separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixture.h"
#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

constexpr const char* Cafe = R"(
[game]
start_room = "cafe"
intro = "Welcome."

[[room]]
id = "cafe"
name = "Café"
description = "A small café. ½ price today."
)";

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CleanTranscript, UTF8LinesWithAHeaderAppendedAfterASeparator) {
    CompiledFixture game(Cafe, "CAFE");
    const std::filesystem::path file = game.directory() / "play.txt";
    Invocation run{game.directory(),
                   {"--plain", "--no-wait", "--seed", "1", "--transcript", file.string(), game.game_path().string()},
                   "\nwaiy\bt\nscore\n",
                   {},
                   std::nullopt};
    ASSERT_EQ(run_talvo(run).status, 0);
    const std::string dir = std::filesystem::absolute(game.directory()).lexically_normal().string();
    // From the introduction on (the title above it names the version):
    // the typed line as it was left after its backspace, the blank lines
    // without their blank, no carriage returns, and the texts in UTF-8.
    const std::string report =
        "You have seen 1 locations (out of 1), in 2 turns.\n"
        "Your score is 0 out of a possible 0 points.\n"
        "(This game was saved 0 times and restored 0 times.)\n";
    const std::string game_text = " Welcome.\n"
                                  "\n"
                                  "                    -- Hit <RETURN> to continue --\n"
                                  "\n"
                                  "\n"
                                  "A small caf\u00e9. \u00bd price today.\n"
                                  "\n"
                                  "What Now? WAIT\n"
                                  "\n"
                                  "Time passes...\n"
                                  "\n"
                                  "What Now? SCORE\n"
                                  "\n" +
                                  report + "\nWhat Now?\n" + report;
    // The header: the game, its folder, then the date as YYYY-MM-DD HH:MM
    // and an empty line.
    const std::string head = "Talvo transcript of CAFE (" + dir + "), ";
    const std::string date_shape = "dddd-dd-dd dd:dd\n\n";
    std::string first = contents(file);
    ASSERT_EQ(first.rfind(head, 0), 0u) << first;
    ASSERT_GE(first.size(), head.size() + date_shape.size()) << first;
    for (std::size_t i = 0; i < date_shape.size(); ++i) {
        const char c = first[head.size() + i];
        if (date_shape[i] == 'd') {
            EXPECT_TRUE(c >= '0' && c <= '9') << first;
        } else {
            EXPECT_EQ(c, date_shape[i]) << first;
        }
    }
    const std::string body = first.substr(head.size() + date_shape.size());
    ASSERT_NE(body.find(" Welcome.\n"), std::string::npos) << body;
    EXPECT_EQ(body.substr(body.find(" Welcome.\n")), game_text);
    EXPECT_EQ(body.find('\r'), std::string::npos);

    ASSERT_EQ(run_talvo(run).status, 0);
    std::string both = contents(file);
    ASSERT_EQ(both.substr(0, first.size()), first);
    std::string second = both.substr(first.size());
    EXPECT_EQ(second.rfind("\n" + std::string(64, '-') + "\nTalvo transcript of CAFE (", 0), 0u) << second;
}

}  // namespace
}  // namespace talvo::testing
