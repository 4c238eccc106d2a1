// Naming the game on the command line of the real program: by its path
// without an extension, by one of its files, by the folder that holds it;
// and what a name that finds no game says: where it looked, in plain words
// on standard error, before the game's own message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* Castle = R"(
[game]
start_room = "keep"
intro = "The castle awaits."

[[room]]
id = "keep"
name = "Keep"
description = "You stand in the keep."
)";

constexpr const char* NotCompiled =
    "\n"
    "Final version data file not present on default drive.\n"
    "You need to compile your adventure, before playing it.\n"
    "(i.e., First \"KELDRA VESPERIN\")\n"
    "TALVO program terminated.\n";

// The fixture's folder holds CASTLE; beside it, folders of one game, of
// two, of none and of an unfinished one.
class Naming : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"one", "two", "empty", "part"}) fs::create_directory(dir / folder);
        for (const char* ext : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"}) {
            fs::copy_file(game.file(ext), dir / "one" / (std::string("castle") + ext));
            fs::copy_file(game.file(ext), dir / "two" / (std::string("CASTLE") + ext));
            fs::copy_file(game.file(ext), dir / "two" / (std::string("Moat") + ext));
        }
        fs::copy_file(game.file(".DA1"), dir / "part" / "CASTLE.DA1");
        fs::copy_file(game.file(".DA1"), dir / "empty" / "NOTES.TXT");
    }

    // The run in the fixture's folder, standard error mixed in; the input
    // ends at once, so a game that starts ends with its final report.
    TalvoRun run(const std::string& name) const {
        return run_talvo({dir, {"--plain", "--no-wait", name}, "", {}, std::nullopt});
    }

    CompiledFixture game{Castle, "CASTLE"};
    fs::path dir = fs::absolute(game.directory()).lexically_normal();
};

TEST_F(Naming, AGameFileOrAFolderOfOneGameNamesTheGame) {
    for (const std::string& name : {std::string("castle"), std::string("CASTLE.DA1"), std::string("castle.d$$"),
                                    std::string("Castle.Da5"), std::string("one"), std::string("one/"),
                                    std::string("./one/castle.ttl"), (dir / "one").string(), std::string(".")}) {
        SCOPED_TRACE(name);
        TalvoRun r = run(name);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("The castle awaits."), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("You stand in the keep."), std::string::npos) << r.output;
    }
}

TEST_F(Naming, NoGameSaysWhereItLookedFirstThenTheGamesOwnMessage) {
    const std::string d = dir.string();
    struct Case {
        std::string name;
        std::string said;  // the whole output: standard error's line, then standard output
    };
    const std::string looked = ": looked for NOPE.D$$, NOPE.DA1 and NOPE.DA2 (in any case)\n";
    const Case cases[] = {
        {"nope", "talvo: no game NOPE in " + d + looked + NotCompiled},
        {"nope.da1", "talvo: no game NOPE in " + d + looked + NotCompiled},
        {"castle.sav", "talvo: no game CASTLE.SAV in " + d +
                           ": looked for CASTLE.SAV.D$$, CASTLE.SAV.DA1 and CASTLE.SAV.DA2 (in any case)\n" +
                           NotCompiled},
        {"part/castle", "talvo: no game CASTLE in " + d +
                            "/part: looked for CASTLE.D$$, CASTLE.DA1 and "
                            "CASTLE.DA2 (in any case); CASTLE.D$$ and CASTLE.DA2 are missing\n" +
                            NotCompiled},
        {"part", "talvo: no game in the folder " + d +
                     "/part: looked for the files NAME.D$$, NAME.DA1 and "
                     "NAME.DA2 of a game (in any case)\n" +
                     NotCompiled},
        {"empty", "talvo: no game in the folder " + d +
                      "/empty: looked for the files NAME.D$$, NAME.DA1 and "
                      "NAME.DA2 of a game (in any case)\n" +
                      NotCompiled},
        {"nowhere/castle", "talvo: no game CASTLE in " + d +
                               "/nowhere: there is no such folder\n"
                               "Cannot find directory: nowhere\n"},
        {"nowhere/", "talvo: no game in " + d +
                         "/nowhere: there is no such folder\n"
                         "Cannot find directory: nowhere\n"},
        {"two",
         "talvo: the folder " + d + "/two holds 2 games: CASTLE, MOAT; name one, as in: talvo " + d + "/two/CASTLE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TalvoRun r = run(c.name);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, c.said);
    }
}

TEST_F(Naming, ThePlainWordsGoToStandardErrorAndTheGamesMessageToStandardOutput) {
    RunExtras apart;
    apart.errors_apart = true;
    TalvoRun r = run_talvo({dir, {"--plain", "nope"}, "", {}, std::nullopt}, apart);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, NotCompiled);
    EXPECT_EQ(r.errors, "talvo: no game NOPE in " + dir.string() +
                            ": looked for NOPE.D$$, NOPE.DA1 and NOPE.DA2 (in any case)\n");
}

}  // namespace
}  // namespace talvo::testing
