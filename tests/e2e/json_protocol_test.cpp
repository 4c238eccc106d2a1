// `talvo --json` through the real program: every kind of input and how it
// is answered, bad input lines, the end of input at every kind of wait, and
// load errors as error objects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/fixture.h"
#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

// Each test scripts a whole run as a list of JSON input lines, lets the real program play them in
// JSON mode, and checks the objects it printed. Most go through play(), which adds the newlines
// and hands the run to parse(); parse() turns the output into a Session, and the tests compare its
// input kinds, errors, joined text and last object. Porch gives one command for a number, one for
// yes or no and one for a typed answer, so that those kinds of input can be reached at will. The
// last test uses pipes of its own, because it has to write its whole input before it reads.
constexpr const char* Porch = R"(
[game]
start_room = "porch"
intro = "A porch."

[synonyms]
DUMMY_VERB1 = ["PONDER"]
DUMMY_VERB2 = ["WONDER"]
DUMMY_VERB3 = ["RIDDLE"]

[[question]]
text = "What walks on four legs?"
answer = "MAN"

[[room]]
id = "porch"
name = "Porch"
description = "You are on a porch."

[[command]]
under = "DUMMY_VERB1"
tokens = "ASK_NUMBER 1 9 DONE"

[[command]]
under = "DUMMY_VERB2"
tokens = "ANSWER_YES PRINT_MESSAGE 1 DONE"

[[command]]
under = "DUMMY_VERB3"
tokens = "ASK_QUESTION 1 DONE"

[messages]
1 = "Yes it is."
)";

// Gives the object without a newline: whoever sends it adds one, and with_gen further down counts
// on "}" being the last character.
std::string line(std::string_view text) {
    return platform::json::ObjectWriter("line").field("text", text).text();
}
// The name is a named key such as "Enter" or "F8", or a single character such as "l".
std::string key(std::string_view name) { return platform::json::ObjectWriter("key").field("key", name).text(); }
// Scripts start with it because the first input of a run is of kind "key", where a line object is
// refused.
const std::string Enter = key("Enter");

// The typed objects of one run in the order they were printed, with the exit status and the raw
// output for failure messages. The accessors dereference string("type") unchecked, which holds
// because parse() keeps no object without a type.
struct Session {
    std::vector<platform::json::Object> objects;
    int status = -1;
    std::string output;

    // One entry for each object of that type, in order. A missing field gives an empty entry, so
    // the size is still the number of such objects.
    [[nodiscard]] std::vector<std::string> all(std::string_view type, std::string_view field) const {
        std::vector<std::string> values;
        for (const auto& o : objects) {
            if (*o.string("type") == type) values.push_back(o.string(field) ? *o.string(field) : "");
        }
        return values;
    }
    [[nodiscard]] std::vector<std::string> inputs() const { return all("input", "kind"); }
    [[nodiscard]] std::vector<std::string> errors() const { return all("error", "message"); }
    // Joined with nothing in between, so a phrase that the program split over two text objects is
    // still found.
    [[nodiscard]] std::string text() const {
        std::string text;
        for (const std::string& t : all("text", "text")) text += t;
        return text;
    }
    // -1 stands for a missing field; the tests expect 0 or more, so an absent number can't pass
    // for a right one. A field that holds something other than a number throws from std::get.
    [[nodiscard]] double number(const platform::json::Object& o, std::string_view field) const {
        auto it = o.fields.find(field);
        return it == o.fields.end() ? -1 : std::get<double>(it->second);
    }
};

// Every output line must be one object with a type (stderr is mixed in, so
// a stray message there fails too).
Session parse(const TalvoRun& run) {
    Session s;
    s.status = run.status;
    s.output = run.output;
    std::size_t start = 0;
    while (start < run.output.size()) {
        std::size_t end = run.output.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "the output ends inside a line";
        // Needed for the loop to end: npos + 1 wraps to 0, and the scan would begin again at the
        // first line for ever.
        if (end == std::string::npos) end = run.output.size();
        const std::string text = run.output.substr(start, end - start);
        platform::json::ParseResult parsed = platform::json::parse_object(text);
        EXPECT_TRUE(parsed.object && parsed.object->string("type")) << text;
        // A bad line has already failed the test above; leaving it out lets the rest be read
        // without a null type.
        if (parsed.object && parsed.object->string("type")) s.objects.push_back(*parsed.object);
        start = end + 1;
    }
    return s;
}

// The messages are sent as they are, so a test can pass broken JSON or a blank line. After the
// last one the input is over, and with an empty list it is over at the first wait.
Session play(const std::vector<std::string>& messages, const char* source = Porch) {
    std::string input;
    for (const std::string& m : messages) input += m + "\n";
    return parse(run_talvo(source, input, 1, {"--json"}));
}

using Kinds = std::vector<std::string>;

TEST(JsonProtocol, EveryKindOfInputIsAnnouncedAndAnswered) {
    const Session s = play({
        Enter,                                         // the pause after the introduction
        line("ponder"), line("5"),                     // a number
        line("wonder"), line("y"),                     // yes or no
        line("riddle"), line("man"),                   // the author's question
        key("F8"),                                     // a command key: LOOK, complete
        key("l"), key("o"), key("o"), key("k"), Enter,  // typed key by key
        key("?"), key("x"), Enter,                     // the key help and its pause
        line("quit"), line("y"),
    });
    // One kind for each of the 18 messages. F8, the five keys of the typed LOOK and "?" make the
    // seven commands in a row, since each key is answered by a new input object. The two keys
    // after them are the help's pause: "x" is echoed and a key is asked for again, then Enter
    // leads on to the next command.
    const Kinds expected = {"key",     "command", "number",  "command", "yesno",   "command", "line",
                            "command", "command", "command", "command", "command", "command", "command",
                            "key",     "key",     "command", "yesno"};
    EXPECT_EQ(s.inputs(), expected) << s.output;
    EXPECT_TRUE(s.errors().empty()) << s.output;
    const std::string text = s.text();
    // The echoes are in capitals though the script types small letters, and "Yes it is." is
    // message 1, printed by the command after ANSWER_YES.
    for (const char* shown : {"What number (from 1 to 9) ? 5\n", "Please answer Yes or No: Y\nYes it is.\n",
                              "What walks on four legs?MAN\n",
                              "You may use a single key", "-- Hit <RETURN> to continue --x\n"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    // F8 and the typed keys: both a LOOK, echoed as typing is.
    const std::size_t first = text.find("What Now? LOOK\n");
    // The second search starts one past this hit, so that the same echo isn't found twice; from
    // npos it would start at 0 again.
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("What Now? LOOK\n", first + 1), std::string::npos) << text;
    ASSERT_FALSE(s.objects.empty());
    const auto& end = s.objects.back();
    EXPECT_EQ(*end.string("type"), "end");
    EXPECT_EQ(*end.string("outcome"), "quit");
    EXPECT_EQ(s.number(end, "exit_status"), 0);
    EXPECT_EQ(s.number(end, "turns"), 7);  // ponder, wonder, riddle, F8, look, the help's look, quit
    EXPECT_EQ(s.status, 0);
}

TEST(JsonProtocol, ALineIsTakenWholeOrGoesOnALineBegunWithKeys) {
    const Session s = play({
        Enter,
        key("l"), line("ook"),  // a line begun with a key goes on with the line's text
        line("wait-x"),         // "-" is UP, and the rest of the line goes with it
        line("?x"), Enter,      // the key help; its pause is a new input, the "x" dropped
        line("quit"), line("y"),
    });
    // "l" and "ook" take an input each but make one command, so there are four command inputs
    // before the help's pause and still just four turns in the whole run.
    const Kinds expected = {"key", "command", "command", "command", "command", "key", "command", "yesno"};
    EXPECT_EQ(s.inputs(), expected) << s.output;
    EXPECT_TRUE(s.errors().empty()) << s.output;
    const std::string text = s.text();
    // The newline straight after WAITUP shows that "-" completed the line and the "x" behind it
    // was dropped. The pause likewise has no "x" before its newline, unlike the one answered by a
    // key in the test above.
    for (const char* shown : {"What Now? LOOK\n", "What Now? WAITUP\n", "-- Hit <RETURN> to continue --\n"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    EXPECT_EQ(s.number(s.objects.back(), "turns"), 4) << s.output;  // look, up, the help's look, quit
}

TEST(JsonProtocol, ABadLineGetsAnErrorAndTheSameInputAgain) {
    struct Case {
        std::string bad;
        const char* message;  // a part of the error's message
    };
    const Case cases[] = {
        {"garbage", "not a JSON object"},
        {R"({"type":"line")", "not a JSON object"},
        {R"({"type":"line","text":["look"]})", "never nested"},
        {R"({"text":"look"})", "no \"type\""},
        {R"({"type":7})", "no \"type\""},
        {R"({"type":"shout","text":"look"})", "unknown type \"shout\""},
        {R"({"type":"line"})", "needs a \"text\""},
        {R"({"type":"line","text":"get\rlamp"})", "control characters"},
        {R"({"type":"key"})", "needs a \"key\""},
        {R"({"type":"key","key":"F11"})", "unknown key \"F11\""},
        {R"({"type":"key","key":"ab"})", "unknown key"},
        {R"({"type":"key","key":"\u0007"})", "unknown key"},
        {std::string(70000, 'x'), "longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        const Session s = play({Enter, c.bad, line("look")});
        // Enter answers the key, the bad line the first command, the look the second, and the
        // third meets the end of the input. A bad line that used up its input without a new one
        // would leave three kinds.
        const Kinds expected = {"key", "command", "command", "command"};
        EXPECT_EQ(s.inputs(), expected) << c.bad;
        ASSERT_EQ(s.errors().size(), 1U) << c.bad << "\n" << s.output;
        EXPECT_NE(s.errors()[0].find(c.message), std::string::npos) << c.bad << ": " << s.errors()[0];
        // Can't come back as end(): the assertion above has found exactly one error object.
        const auto& error = *std::find_if(s.objects.begin(), s.objects.end(),
                                          [](const auto& o) { return *o.string("type") == "error"; });
        // Input lines are counted from 1, and Enter was the first.
        EXPECT_EQ(s.number(error, "input_line"), 2) << c.bad;
        // The error repeats the refused line. Of these cases only the 70000 bytes are above 200,
        // and there the field must be present but empty.
        EXPECT_EQ(*error.string("text"), c.bad.size() > 200 ? "" : c.bad) << c.bad;
        EXPECT_EQ(s.number(s.objects.back(), "turns"), 1) << c.bad;  // only the look was played
    }
}

TEST(JsonProtocol, ALineWhereAKeyIsWantedIsRefused) {
    const Session s = play({line(""), Enter, line("look")});
    // The refused line is answered by a second "key", which Enter then satisfies. Even an empty
    // line object doesn't count as Enter.
    const Kinds expected = {"key", "key", "command", "command"};
    EXPECT_EQ(s.inputs(), expected) << s.output;
    ASSERT_EQ(s.errors().size(), 1U);
    EXPECT_NE(s.errors()[0].find("a key is wanted here"), std::string::npos);
}

TEST(JsonProtocol, BlankLinesAreIgnored) {
    const Session s = play({Enter, "", "   ", line("look")});
    // Three kinds for four lines: Enter, the look and the end of the input. A blank line that was
    // answered with a new input object would add to them.
    const Kinds expected = {"key", "command", "command"};
    EXPECT_EQ(s.inputs(), expected) << s.output;
    EXPECT_TRUE(s.errors().empty());
}

TEST(JsonProtocol, TheEndOfInputEndsTheGameAtEveryKindOfWait) {
    struct Case {
        std::vector<std::string> messages;
        const char* last_kind;
    };
    // Each script stops right after the message that brings up the wait, so the last input object
    // announced is the one the end of the input meets. SAVE is here because it asks for a name
    // with a "line" input.
    const Case cases[] = {
        {{}, "key"},
        {{Enter}, "command"},
        {{Enter, key("g")}, "command"},  // in the middle of a typed line
        {{Enter, line("ponder")}, "number"},
        {{Enter, line("wonder")}, "yesno"},
        {{Enter, line("riddle")}, "line"},
        {{Enter, line("save")}, "line"},
        {{Enter, line("quit")}, "yesno"},
        {{Enter, key("?")}, "key"},
    };
    for (const Case& c : cases) {
        const Session s = play(c.messages);
        ASSERT_FALSE(s.inputs().empty());
        EXPECT_EQ(s.inputs().back(), c.last_kind) << c.last_kind;
        EXPECT_EQ(s.status, 0);
        ASSERT_FALSE(s.objects.empty());
        const auto& end = s.objects.back();
        EXPECT_EQ(*end.string("type"), "end") << s.output;
        EXPECT_EQ(*end.string("outcome"), "input_over") << s.output;
        // The leading newline checks that the closing report starts on a line of its own, even
        // after a prompt or a half-typed command.
        EXPECT_NE(s.text().find("\nYou have seen 1 locations (out of 1)"), std::string::npos) << s.output;
    }
}

// The hello object opens every run, start-up failures included.
TEST(JsonProtocol, TheHelloObjectComesFirst) {
    const Session s = play({Enter, line("quit"), line("y")});
    ASSERT_FALSE(s.objects.empty());
    const auto& hello = s.objects.front();
    EXPECT_EQ(*hello.string("type"), "hello");
    ASSERT_NE(hello.string("protocol"), nullptr);
    EXPECT_EQ(*hello.string("protocol"), "1.0");
    ASSERT_NE(hello.string("talvo"), nullptr);
    EXPECT_EQ(*hello.string("talvo"), TALVO_VERSION);
    // Found at the very first byte, and not again from the second byte on: one hello for the run.
    EXPECT_EQ(s.output.find(R"({"type":"hello")"), 0U);
    EXPECT_EQ(s.output.find(R"({"type":"hello")", 1), std::string::npos);
}

// A client may send answers ahead of the inputs: the gen of the last line
// read comes back on the next input object, and on a refused line's error.
TEST(JsonProtocol, TheGenOfAnInputLineComesBackOnTheNextInput) {
    // Puts the field before the closing brace: {"type":"shout"} with "4" becomes
    // {"type":"shout","gen":4}. The gen goes in as raw JSON, so a fraction or a quoted string can
    // be sent too.
    auto with_gen = [](std::string message, const char* gen) {
        return message.insert(message.size() - 1, std::string(",\"gen\":") + gen);
    };
    const Session s = play({with_gen(Enter, "1"), with_gen(line("look"), "2"), line("wait"),
                            with_gen(R"({"type":"shout"})", "4"), with_gen(line("look"), "5.5"),
                            with_gen(line("look"), "\"6\""), with_gen(line("quit"), "9007199254740991"),
                            with_gen(line("y"), "0")});
    std::vector<std::string> gens;
    for (const auto& o : s.objects) {
        const std::string type = *o.string("type");
        if (type != "input" && type != "error") continue;
        auto gen = o.fields.find("gen");
        const bool has = gen != o.fields.end();
        // The largest gen sent, 9007199254740991, is one a double holds exactly, so the cast gives
        // back the same digits.
        const auto number = has ? static_cast<long long>(std::get<double>(gen->second)) : 0;
        gens.push_back(type + " " + (has ? std::to_string(number) : "-"));
    }
    // The refused lines with a gen that is not a whole number change nothing.
    const std::vector<std::string> expected = {"input -",     "input 1", "input 2", "input 2", "error 4",
                                               "input 4",     "error -", "input 4", "error -", "input 4",
                                               "input 9007199254740991"};
    EXPECT_EQ(gens, expected) << s.output;
    // Index 1 is the error for 5.5; index 0 belongs to the unknown type "shout".
    EXPECT_NE(s.errors().at(1).find("\"gen\" must be a whole number"), std::string::npos) << s.output;
    EXPECT_EQ(*s.objects.back().string("outcome"), "quit") << s.output;
}

// Every way the game cannot start: the hello, an error object that says
// why, and the end object, with nothing on standard error.
TEST(JsonProtocol, StartUpFailuresSendAnErrorAndTheEndAndNothingOnStandardError) {
    CompiledFixture game(Porch);
    CompiledFixture damaged(Porch, "BROKEN");
    {
        // Cuts the data file down to a single line. The block around it closes the stream, so the
        // text is on disk before the program runs.
        std::ofstream da1(damaged.file(".DA1"), std::ios::binary | std::ios::trunc);
        da1 << "12\r\n";
    }
    // The expected looked_for paths are built from this and compared as whole strings, so it has
    // to be absolute and without "." or ".." parts.
    const std::filesystem::path dir = std::filesystem::absolute(game.directory()).lexically_normal();
    // This folder gets the files of two games, A and B, so naming the folder doesn't settle which
    // one to play.
    std::filesystem::create_directory(dir / "two");
    for (const char* ext : {".DA1", ".DA2", ".D$$"}) {
        std::filesystem::copy_file(game.file(ext), dir / "two" / (std::string("A") + ext));
        std::filesystem::copy_file(game.file(ext), dir / "two" / (std::string("B") + ext));
    }
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* error;       // the start of the error's message
        std::string looked_for;  // the end's field, "" for none
        const char* text;        // a part of the text objects, if any
    };
    // Status 1 goes with a game or transcript that can't be opened, and looked_for then holds the
    // full path; status 2 goes with wrong arguments and no such path. In the "--seed" case the
    // mistake stands before "--json", and the failure must still come as JSON objects.
    const Case cases[] = {
        {{"--json", (damaged.directory() / "BROKEN").string()}, 1, "ends after line 1",
         (std::filesystem::absolute(damaged.directory()).lexically_normal() / "BROKEN").string(), ""},
        {{"--json", "NOPE"}, 1, "no game NOPE in ", (dir / "NOPE").string(), "Final version data file"},
        {{"--json", "nowhere/GAME"}, 1, "no game GAME in ", (dir / "nowhere/GAME").string(),
         "Cannot find directory: nowhere"},
        {{"--json", "two"}, 1, "the folder ", (dir / "two").string(), ""},
        {{"--json", "--transcript", "/nonexistent/t.txt", "TEST"}, 1,
         "cannot write the transcript /nonexistent/t.txt: No such file or directory", (dir / "TEST").string(), ""},
        {{"--seed", "x", "--json", "TEST"}, 2, "--seed needs a whole number", "", ""},
        {{"--json", "--colour", "TEST"}, 2, "unknown option --colour", "", ""},
        {{"--json", "TEST", "extra"}, 2, "the arguments name no game: usage: talvo", "", "Command format: TALVO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        RunExtras apart;
        // Keeps standard error out of run.output, so that the check for its emptiness below has
        // something to look at.
        apart.errors_apart = true;
        TalvoRun run = run_talvo({dir, c.arguments, "", {}, std::nullopt}, apart);
        EXPECT_EQ(run.errors, "");
        const Session s = parse(run);
        EXPECT_EQ(s.status, c.status);
        // Hello, error and end at the least; text objects may stand between them.
        ASSERT_GE(s.objects.size(), 3U) << s.output;
        EXPECT_EQ(*s.objects.front().string("type"), "hello");
        ASSERT_EQ(s.errors().size(), 1U) << s.output;
        EXPECT_EQ(s.errors()[0].rfind(c.error, 0), 0U) << s.errors()[0];
        EXPECT_NE(s.text().find(c.text), std::string::npos) << s.output;
        const auto& end = s.objects.back();
        EXPECT_EQ(*end.string("type"), "end");
        EXPECT_EQ(*end.string("outcome"), "no_game");
        EXPECT_EQ(s.number(end, "exit_status"), c.status);
        EXPECT_EQ(end.string("looked_for") ? *end.string("looked_for") : "", c.looked_for) << s.output;
    }
}

// A client that writes all its answers before it reads anything, through
// pipes: talvo must read them on while its output waits for room, or both
// wait for each other for ever. Returns the output, or "" when no byte of
// the input could be written for 10 seconds.
std::string play_without_reading(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                                 const std::string& input) {
    int to_talvo[2];
    int from_talvo[2];
    if (pipe(to_talvo) != 0 || pipe(from_talvo) != 0) return "";
    const std::string binary = (std::filesystem::path(std::getenv("TALVO_BIN")) / "talvo").string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_talvo[0], 0);
        dup2(from_talvo[1], 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        // The child must not keep to_talvo[1]: with a write end of its own input open it would
        // never see the input end.
        for (int fd : {to_talvo[0], to_talvo[1], from_talvo[0], from_talvo[1], null}) close(fd);
        if (chdir(directory.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        // _exit leaves out the exit handlers and buffered output that the child copied from the
        // test process.
        _exit(127);
    }
    close(to_talvo[0]);
    // Without this the read loop below would wait for ever, as the pipe would still have a writer
    // after the game had ended.
    close(from_talvo[1]);
    // If the game ends early, write() then fails and the loop stops, where the signal would have
    // killed the whole test program. It comes after the fork because an ignored signal stays
    // ignored through execv, and the game is to keep its default.
    signal(SIGPIPE, SIG_IGN);
    std::string_view rest = input;
    bool stalled = false;
    while (!rest.empty()) {
        pollfd room{to_talvo[1], POLLOUT, 0};
        if (poll(&room, 1, 10000) != 1) {
            stalled = true;
            break;
        }
        // The pipe end is a blocking one. On Linux a pipe that poll() calls writable has room for
        // 4096 bytes, so a piece of that size can't hang here and get past the time limit.
        ssize_t n = write(to_talvo[1], rest.data(), std::min<std::size_t>(rest.size(), 4096));
        if (n <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Ends the input, so a game that didn't act on the quit still comes to a stop.
    close(to_talvo[1]);
    std::string output;
    if (stalled) kill(pid, SIGKILL);
    char buffer[65536];
    // Has to come before waitpid: a game with more output than the pipe holds can't exit until
    // somebody reads it.
    for (ssize_t n; (n = read(from_talvo[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(from_talvo[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return stalled ? "" : output;
}

TEST(JsonProtocol, AnswersWrittenAheadWithoutReadingDoNotStallTheGame) {
    CompiledFixture game(Porch);
    std::string input = Enter + "\n";
    // A look line is 30 bytes with its newline, which makes 120000 bytes of input for the 4000 of
    // them.
    constexpr int Looks = 4000;  // some 120 KB of answers for 600 KB of output: more than two pipes hold
    for (int i = 0; i < Looks; ++i) input += line("look") + "\n";
    input += line("quit") + "\n" + line("y") + "\n";
    TalvoRun run;
    // play_without_reading reports no exit status, so this one is filled in by hand and isn't
    // checked below.
    run.status = 0;
    run.output = play_without_reading(game.directory(), {"--json", game.name()}, input);
    ASSERT_FALSE(run.output.empty()) << "talvo read no more input while its output waited";
    const Session s = parse(run);
    ASSERT_FALSE(s.objects.empty());
    EXPECT_EQ(*s.objects.back().string("outcome"), "quit") << s.output.substr(s.output.size() - 500);
    // 4001 turns: each look and the quit count as one, the "y" that confirms it does not. A single
    // answer lost on the way would show here.
    EXPECT_EQ(s.number(s.objects.back(), "turns"), Looks + 1);
}

}  // namespace
}  // namespace talvo::testing
