// The game a front end keeps between visits: the saved-game form of now and
// of the undo steps, one text that reads as NAME.$AV up to its end-of-file
// mark, the steps after it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "control/control.h"
#include "platform/save_files.h"
#include "verbs/save_restore.h"
#include "world/saved_game.h"

namespace talvo {

namespace {

constexpr char EndMark = '\x1a';
constexpr std::size_t MaxStateBytes = 256 * 1024;  // as RESTORE reads a save
// The kept text: the state, the steps' texts and their command lines.
constexpr std::size_t MaxKeptBytes = MaxStateBytes + KeptUndoBytes + UndoDepth * 512;

// A command line that a step can keep: one line, no mark.
bool keepable(std::string_view command) { return command.find_first_of("\r\n\x1a") == std::string_view::npos; }

}  // namespace

std::string kept_game_text(const Game& g) {
    const ControlState& c = g.control;
    std::string text = format_saved_game(*c.saved_now);
    text.push_back(EndMark);
    std::vector<std::string> steps;
    std::size_t kept = 0;
    for (auto step = c.undo.rbegin(); step != c.undo.rend() && keepable(step->command); ++step) {
        std::string saved = format_saved_game(step->snapshot);
        kept += saved.size() + step->command.size();
        if (kept > KeptUndoBytes) break;
        steps.push_back(step->command + "\r\n" + saved);
    }
    std::reverse(steps.begin(), steps.end());
    for (const std::string& step : steps) text.append(step).push_back(EndMark);
    return text;
}

std::optional<KeptGame> read_kept_game(const Game& g, const std::filesystem::path& file, std::string& refusal) {
    const std::string file_name = file.filename().string();
    platform::ReadOutcome read = platform::read_file_bounded(file, MaxKeptBytes);
    if (!read.ok) {
        refusal = read.too_large ? "File " + file_name + " is damaged"
                                 : "Could not read " + file_name + " (" + read.message() + ")";
        return std::nullopt;
    }
    std::string_view rest = read.content;
    std::size_t end = rest.find(EndMark);
    std::optional<SavedGame> now = check_save(g, rest.substr(0, end), file_name, refusal);
    if (!now) return std::nullopt;
    KeptGame kept{std::move(*now), {}};
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    while (!rest.empty() && kept.undo.size() < UndoDepth) {
        end = rest.find(EndMark);
        std::string_view step = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::size_t line_end = step.find("\r\n");
        std::string ignored;
        std::optional<SavedGame> before = line_end == std::string_view::npos
                                              ? std::nullopt
                                              : check_save(g, step.substr(line_end + 2), file_name, ignored);
        if (!before) {
            kept.undo.clear();  // a step that cannot be read back: the older ones are lost with it
            continue;
        }
        kept.undo.push_back({std::move(*before), std::string(step.substr(0, line_end))});
    }
    return kept;
}

}  // namespace talvo
