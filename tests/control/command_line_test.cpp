/*
 * These tests follow a command line through three stages: taking the double-dash options out,
 * reading what is left as a game name with switches, and running the built program through a
 * shell. The reading tests share one fixture that compiles a small game into its own directory,
 * and each run gets a new Game with test devices so that no setting carries over. Results are
 * compared as exit statuses, settings in the Game, and the exact text shown. The last test also
 * needs TALVO_BIN in the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "control/command_line.h"
#include "support/fixture.h"

namespace talvo {
namespace {

// (A blank line's space does not reach the screen.)
constexpr const char* Usage =
    "\n"
    "Command format: TALVO filename\n"
    " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n"
    "\n";

constexpr const char* NoGameText =
    "\n"
    "Final version data file not present on default drive.\n"
    "You need to compile your adventure, before playing it.\n"
    "(i.e., First \"KELDRA VESPERIN\")\n"
    "TALVO program terminated.\n";

// One room is enough for a game that compiles, and the load error expected at the end of
// ProgramExitStatuses depends on that count ("announces 1").
constexpr const char* Source = R"(
[[room]]
name = "Hall"
)";

// Runs the reading once and keeps what came of it. The terminal and printer stand before game
// because members are initialised in declaration order and game is built from them.
struct Started {
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game game{terminal, printer};
    std::optional<int> status;
    std::optional<NoGame> no_game;
    std::string text;  // the usage text or the game's own message for a game not found

    explicit Started(const std::vector<std::string>& args) {
        GameArguments read = read_arguments(game, args);
        status = read.exit_status;
        no_game = read.no_game;
        if (no_game) print_no_game(game, *no_game);
        // Taken after both calls, so the usage text and the message for a game not found arrive in
        // the same string, whichever was written.
        text = terminal.take_text();
    }
};

// The fixture's game lives in its own directory: the arguments name it.
class CommandLine : public ::testing::Test {
protected:
    // Here game is the compiled game on disk, not the Game inside Started. It must come before
    // dir, whose initialiser asks it for its directory.
    testing::CompiledFixture game{Source, "CASTLE"};
    std::string dir = game.directory().string();
};

TEST_F(CommandLine, SwitchesAndArgumentCounts) {
    struct Case {
        std::vector<std::string> args;
        // No status means that the reading succeeded and play may go on.
        std::optional<int> status;
        bool echo_upper;
        bool bios;
    };
    const std::string castle = dir + "/castle";
    // Switches work with or without the slash, in either case and with spaces around them, and a
    // repeated one does not toggle back. They take effect even when the line is refused: castle
    // with /L /B /L is one argument too many, yet echo_upper ends false and bios_output true.
    const Case cases[] = {
        {{castle}, std::nullopt, true, false},
        {{castle, "/b", "/l"}, std::nullopt, false, true},
        {{castle, "L", "B"}, std::nullopt, false, true},
        {{castle, " /L "}, std::nullopt, false, false},
        {{castle, "/L", "/L"}, std::nullopt, false, false},
        {{"/L", castle}, ExitUsageWrong, true, false},  // a switch first is the game name
        {{castle, "extra"}, ExitUsageWrong, true, false},
        {{castle, "/L", "/B", "/L"}, ExitUsageWrong, false, true},
        {{}, ExitUsageWrong, true, false},
        {{"?"}, ExitUsageAsked, true, false},
        {{"help"}, ExitUsageAsked, true, false},
        {{"HELP", "/B"}, ExitUsageAsked, true, true},
        {{"?", "x"}, ExitUsageWrong, true, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make blanks visible in a failure message, as in "[ /L ]".
        for (const auto& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        Started run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.game.files.echo_upper, c.echo_upper);
        EXPECT_EQ(run.game.files.bios_output, c.bios);
        // This asks whether a status is present, not whether it is nonzero, so both kinds of usage
        // exit expect the text.
        std::string expected = c.status ? Usage : "";
        if (c.status == ExitUsageWrong) expected += "Try 'talvo --help' for more.\n";
        EXPECT_EQ(run.text, expected);
    }
}

TEST_F(CommandLine, NameIsUpperCasedAndTheDirectoryKeepsItsCase) {
    std::filesystem::path mixed = game.directory() / "Games.Dir";
    std::filesystem::create_directory(mixed);
    // The copies get a lower-case name, castle.DA1 and so on, so finding CASTLE.DA1 below shows
    // that file names match whatever their case.
    for (const char* ext : {".DA1", ".DA2", ".D$$"}) {
        std::filesystem::copy_file(game.file(ext), mixed / (std::string("castle") + ext));
    }
    Started run({dir + "/Games.Dir/Castle"});
    ASSERT_EQ(run.status, std::nullopt) << run.text;
    const GameFiles& f = run.game.files;
    EXPECT_EQ(f.directory, mixed);
    EXPECT_EQ(f.game_name, "CASTLE");
    EXPECT_EQ(f.dat_file_name, "CASTLE.DAT");
    EXPECT_EQ(f.ttl_file_name, "CASTLE.TTL");
    EXPECT_EQ(f.descr_file_name, "CASTLE.D$$");
    EXPECT_EQ(f.ins_file_name, "CASTLE.INS");
    EXPECT_TRUE(f.final_version);
    EXPECT_TRUE(file_exists(run.game, "CASTLE.DA1"));
    EXPECT_FALSE(file_exists(run.game, "CASTLE.INS"));

    // Only the directory's case differs here. Directories must match exactly, so this part relies
    // on a case-sensitive file system.
    Started wrong_case({dir + "/games.dir/Castle"});
    EXPECT_EQ(wrong_case.status, ExitNoGame);
    EXPECT_EQ(wrong_case.text, "Cannot find directory: " + dir + "/games.dir\n");
}

TEST_F(CommandLine, BackslashesSeparateDirectoriesToo) {
    std::filesystem::create_directories(game.directory() / "adv");
    for (const char* ext : {".DA1", ".DA2", ".D$$"}) {
        std::filesystem::copy_file(game.file(ext), game.directory() / "adv" / (std::string("CASTLE") + ext));
    }
    Started run({dir + "\\adv\\castle"});
    EXPECT_EQ(run.status, std::nullopt) << run.text;
    EXPECT_EQ(run.game.files.directory, game.directory() / "adv");

    // The message repeats the directory as it was typed, backslashes included.
    Started missing({dir + "\\nowhere\\castle"});
    EXPECT_EQ(missing.status, ExitNoGame);
    EXPECT_EQ(missing.text, "Cannot find directory: " + dir + "\\nowhere\n");
}

TEST_F(CommandLine, MissingGameFiles) {
    // One file of the compiled set is gone and a CASTLE.DAT lies beside the rest. That still
    // counts as no game to play, and final_version stays false.
    std::filesystem::remove(game.file(".DA2"));
    std::filesystem::copy_file(game.file(".DA1"), game.directory() / "CASTLE.DAT");
    Started run({dir + "/castle"});
    EXPECT_EQ(run.status, ExitNoGame);
    EXPECT_EQ(run.text, NoGameText);
    EXPECT_FALSE(run.game.files.final_version);
}

TEST(PortOptions, TakenOutBeforeTheGameArguments) {
    RunOptions options;
    // A value may follow as the next word (--seed 42) or after an equals sign (--printer=out.prn).
    // The bare "--" is dropped and ends the options, so --odd reaches the game arguments, which
    // keep their order.
    PortOptions p = take_port_options({"--plain", "castle", "--seed", "42", "/L", "--no-wait", "--printer=out.prn",
                                       "--status-line", "--json", "--", "--odd"},
                                      options);
    EXPECT_FALSE(p.exit_status);
    EXPECT_EQ(p.arguments, (std::vector<std::string>{"castle", "/L", "--odd"}));
    EXPECT_TRUE(options.plain);
    EXPECT_TRUE(options.no_wait);
    EXPECT_TRUE(options.status_line);
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.printer, "out.prn");

    struct Case {
        std::vector<std::string> args;
        int status;
        bool is_error;
        const char* starts;
    };
    // Asking for help or the version gives status 0 and ordinary output; a mistake gives 2 and
    // error output. An option that takes no value is unknown when given one, and is reported
    // whole, as --plain=yes.
    const Case cases[] = {
        {{"--help"}, 0, false, "usage: talvo"},
        {{"castle", "--version"}, 0, false, "talvo " TALVO_VERSION " (commit "},
        {{"--seed"}, 2, true, "talvo: --seed needs a whole number"},
        {{"--seed", "x1"}, 2, true, "talvo: --seed needs a whole number"},
        {{"--printer"}, 2, true, "talvo: --printer needs a path"},
        {{"--colour"}, 2, true, "talvo: unknown option --colour"},
        {{"--plain=yes"}, 2, true, "talvo: unknown option --plain=yes"},
        {{"--json=yes"}, 2, true, "talvo: unknown option --json=yes"},
    };
    for (const Case& c : cases) {
        RunOptions o;
        PortOptions r = take_port_options(c.args, o);
        ASSERT_TRUE(r.exit_status) << c.starts;
        EXPECT_EQ(*r.exit_status, c.status) << c.starts;
        EXPECT_EQ(r.output_is_error, c.is_error) << c.starts;
        // Searching backwards from position 0 can match only there, so this tests the beginning of
        // the output.
        EXPECT_EQ(r.output.rfind(c.starts, 0), 0u) << r.output;
        if (c.is_error) {
            EXPECT_TRUE(r.output.ends_with("\nusage: talvo [options] GAME [/L] [/B]\nTry 'talvo --help' for more.\n"))
                << r.output;
        }
    }
}

// The help is made from the table: every option appears with its value at
// the start of a line, its text from the same column on.
TEST(PortOptions, HelpShowsEveryOptionOfTheTable) {
    const std::string help = help_text();
    EXPECT_EQ(help.rfind("usage: talvo [options] GAME [/L] [/B]\n", 0), 0u);
    EXPECT_NE(help.find("\n  --printer PATH    where the printer transcript goes (a file, or |COMMAND);\n"
                        "                    NAME.PRN beside the game by default\n"),
              std::string::npos)
        << help;
    for (const PortOption& option : port_options()) {
        std::string left = "\n  --" + std::string(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        // The width counts the leading newline, so the text starts after 20 characters: "--printer
        // PATH" with its indent takes 16 and gets 4 blanks. A longer entry would be cut here and
        // not be found.
        left.resize(21, ' ');
        std::string first_line(option.help.substr(0, option.help.find('\n')));
        EXPECT_NE(help.find(left + first_line + "\n"), std::string::npos) << option.name;
    }
}

// The program itself: exit statuses and the one-line load error.
TEST_F(CommandLine, ProgramExitStatuses) {
    const char* bin = std::getenv("TALVO_BIN");
    ASSERT_NE(bin, nullptr);
    std::string talvo = std::string(bin) + "/talvo";
    // The arguments go to the shell as they stand, so callers quote paths and the "?" themselves.
    // A run that did not exit normally gives -1, which matches no expected status.
    auto status = [&](const std::string& args) {
        int raw = std::system((talvo + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("'" + dir + "/castle'"), 0);
    EXPECT_EQ(status("'?'"), 0);
    EXPECT_EQ(status(""), 2);
    EXPECT_EQ(status("a x"), 2);
    EXPECT_EQ(status("--version"), 0);
    EXPECT_EQ(status("--nonsense"), 2);
    EXPECT_EQ(status("'" + dir + "/nothing/castle'"), 1);
    EXPECT_EQ(status("'" + dir + "/other'"), 1);

    // At 100 bytes the file holds no complete room record, while CASTLE.DA1 still announces one.
    std::filesystem::resize_file(game.file(".DA2"), 100);
    std::string err = (game.directory() / "err.txt").string();
    int raw = std::system((talvo + " '" + dir + "/castle' 2>'" + err + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::FILE* f = std::fopen(err.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    // fgets keeps the line's newline, so the comparison covers the whole first line of the error
    // output.
    EXPECT_EQ(std::string(line), "talvo: " + dir + "/CASTLE.DA2: holds 0 room records, but CASTLE.DA1 announces 1\n");
}

}  // namespace
}  // namespace talvo
