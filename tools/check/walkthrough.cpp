/*
 * Plays test files against a compiled game and reports which checks fail. run_tests groups a test
 * with those that continue it, opens one session for the group, and hands all its input lines to
 * play_chain. That plays the game to its end and cuts the recorded text into one piece per input.
 * Only then are the checks applied, by check_holds, so a failed check does not stop the play or
 * the checks after it.
 */
#include "walkthrough.h"

#include <filesystem>

#include "console/console.h"
#include "control/control.h"
#include "game_session.h"

namespace talvo::check {
namespace {

// Runs of spaces and line ends as one space: a check may span a line the
// game wrapped.
std::string squeeze(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            // A space is only noted here and written before the next other character, so none is
            // left at either end: "  a \n b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

std::string indented(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line end; a line end that closes the text adds no empty line.
        if (end == std::string::npos) end = text.size();
        out += "    | " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    if (out.empty()) out = "    (nothing)\n";
    return out;
}

// What one played chain of tests gave: the start-up text, and for each input
// its text and the status line after it; `asked` inputs were asked for.
struct Played {
    std::string start;
    std::vector<std::string> texts;
    std::vector<std::string> statuses;
    std::size_t asked = 0;
};

Played play_chain(GameSession& session, const std::vector<std::string>& lines) {
    ScriptedTerminal& t = session.terminal();
    // All lines are queued before the game starts, as play_game returns only when the play is
    // over.
    for (const std::string& line : lines) t.give_line(line);
    Game& g = session.game();
    play_game(g);
    const std::string end_status = utf8_of(status_line_text(g, g.world.score));
    Played played;
    const auto& requests = t.requests;
    // The game may ask once more after the last line, or end before all lines are used, so the
    // smaller count is taken.
    played.asked = std::min(requests.size(), lines.size());
    // What was printed before the first request is the start-up text, or the whole text when
    // nothing was asked.
    played.start = utf8_of(t.text.substr(0, requests.empty() ? t.text.size() : requests[0].at));
    // With requests at 100 and 180, input 0 owns characters 100 to 179. The offsets belong to the
    // terminal's own text, so it is cut first and converted to UTF-8 afterwards.
    for (std::size_t k = 0; k < played.asked; ++k) {
        const std::size_t from = requests[k].at;
        const std::size_t to = k + 1 < requests.size() ? requests[k + 1].at : t.text.size();
        std::string text = t.text.substr(from, to - from);
        // The game's echo of the typed line ends the line of the prompt.
        const std::size_t echo = text.find('\n');
        text = echo == std::string::npos ? std::string() : text.substr(echo + 1);
        played.texts.push_back(utf8_of(text));
        // The status after an input is the one recorded at the next request; the last input takes
        // the one at the end of play.
        played.statuses.push_back(k + 1 < requests.size() ? requests[k + 1].status : end_status);
    }
    return played;
}

}  // namespace

bool check_holds(const Check& check, const std::string& text, const std::string& status) {
    const std::string& subject = check.status ? status : text;
    bool found = false;
    if (check.regex) {
        // An expression that did not compile was a fault of the file, and holds nowhere.
        if (!check.expression) return false;
        found = check.expression->search(subject);
    } else {
        // Both sides are squeezed, so "brass lamp" is found across a wrapped line. A regular
        // expression sees the text unsqueezed.
        found = squeeze(subject).find(squeeze(check.pattern)) != std::string::npos;
    }
    // A negated check holds when nothing was found.
    return found != check.negated;
}

WalkResult run_tests(const TestFile& file, const WalkOptions& options, std::ostream& out) {
    WalkResult result;
    std::string game = options.game;
    if (game.empty()) {
        if (file.game.empty()) {
            result.error = file.path + ": no game: give one with \"** game: PATH\" or --game";
            return result;
        }
        // The file's own game path counts from the folder of the test file, while options.game is
        // used as given.
        game = (std::filesystem::path(file.path).parent_path() / file.game).string();
    }
    const std::string where = std::filesystem::path(file.path).filename().string();
    for (std::size_t first = 0; first < file.tests.size();) {
        // If B continues A and C stands alone, the chains are A with B, then C. The first test of
        // the file starts a chain whatever its flag says.
        std::size_t last = first + 1;
        while (last < file.tests.size() && file.tests[last].continues) ++last;
        std::vector<std::string> lines;
        for (std::size_t k = first; k < last; ++k) {
            for (const Input& input : file.tests[k].inputs) lines.push_back(input.text);
        }
        std::string error;
        // Each chain gets a new session with the file's seed, so nothing carries over from the
        // chain before.
        std::unique_ptr<GameSession> session = GameSession::open(game, file.seed, error);
        if (!session) {
            result.error = error;
            return result;
        }
        const Played played = play_chain(*session, lines);
        std::size_t at = 0;  // the chain's input of the test's first input
        for (std::size_t k = first; k < last; ++k) {
            const Test& test = file.tests[k];
            std::string failure;
            auto fail_check = [&](const Check& check, const std::string& text, const std::string& status) {
                failure += "  the check at line " + std::to_string(check.line) + " failed: " + check.source + "\n";
                failure +=
                    check.status ? "  the status line was:\n" + indented(status) : "  the text was:\n" + indented(text);
            };
            if (options.verbose) {
                out << "* " << test.name << "\n";
                if (!test.continues) out << played.start << (played.start.ends_with('\n') ? "" : "\n");
            }
            // For a test that continues another this is still the start-up text of the whole
            // chain.
            for (const Check& check : test.start) {
                if (!check_holds(check, played.start, "")) {
                    failure += "  before the first command:\n";
                    fail_check(check, played.start, "");
                }
            }
            for (const Input& input : test.inputs) {
                // An input the game did not ask for fails the test even without checks. Further
                // ones add no text once the failure mentions the end of the game.
                if (at >= played.asked) {
                    if (failure.find("the game ended") == std::string::npos) {
                        failure += "  line " + std::to_string(input.line) + ": > " + input.text +
                                   "\n  the game ended before it asked for this line\n";
                    }
                    // The count must go on here too, as the next test of the chain finds its
                    // inputs by it.
                    ++at;
                    continue;
                }
                const std::string& text = played.texts[at];
                const std::string& status = played.statuses[at];
                if (options.verbose) out << "> " << input.text << "\n" << text << (text.ends_with('\n') ? "" : "\n");
                bool shown = false;
                for (const Check& check : input.checks) {
                    if (check_holds(check, text, status)) continue;
                    // The input line is printed once, above the first of its failed checks.
                    if (!shown) failure += "  line " + std::to_string(input.line) + ": > " + input.text + "\n";
                    shown = true;
                    fail_check(check, text, status);
                }
                ++at;
            }
            if (failure.empty()) {
                ++result.passed;
                if (options.verbose) out << "PASS  " << test.name << "\n";
            } else {
                ++result.failed;
                out << "FAIL  " << test.name << " (" << where << ":" << test.line << ")\n" << failure;
            }
        }
        first = last;
    }
    return result;
}

}  // namespace talvo::check
