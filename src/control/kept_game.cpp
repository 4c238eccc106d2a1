// The game a front end keeps between visits: the saved-game form of now,
// one text that reads as NAME.$AV up to its end-of-file mark, and after it
// the undo steps' differences.
#include <algorithm>
#include <bit>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "control/control.h"
#include "platform/save_files.h"
#include "verbs/save_restore.h"
#include "world/save_image.h"
#include "world/saved_game.h"

namespace talvo {

namespace {

constexpr char EndMark = '\x1a';
constexpr std::size_t MaxStateBytes = 256 * 1024;  // as RESTORE reads a save
// The kept text: the state, the steps and their command lines.
constexpr std::size_t MaxKeptBytes = MaxStateBytes + KeptUndoBytes + UndoDepth * 512;

// A command line that a step can keep: one line, no mark.
bool keepable(std::string_view command) { return command.find_first_of("\r\n\x1a") == std::string_view::npos; }

void append_hex(std::string& text, uint64_t value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

std::size_t hex_digits(uint64_t value) {
    return value == 0 ? 1 : (static_cast<std::size_t>(std::bit_width(value)) + 3) / 4;
}

// A step's text, as kept_game_text writes it: the command line, then its
// changes as "word:bits" pairs apart by spaces, each line ended by CR LF.
std::size_t step_size(const UndoStep& step) {
    std::size_t size = step.command.size() + 4 + (step.changes.empty() ? 0 : step.changes.size() * 2 - 1);
    for (const ImageChange& change : step.changes) size += hex_digits(change.word) + hex_digits(change.bits);
    return size;
}

void append_step(const UndoStep& step, std::string& text) {
    text.append(step.command).append("\r\n");
    for (std::size_t i = 0; i < step.changes.size(); ++i) {
        if (i > 0) text.push_back(' ');
        append_hex(text, step.changes[i].word);
        text.push_back(':');
        append_hex(text, step.changes[i].bits);
    }
    text.append("\r\n");
}

// "word:bits word:bits ..." back into a difference; false for any fault.
bool parse_changes(std::string_view text, std::size_t words, ImageDelta& changes) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t colon = pair.find(':');
        if (colon == std::string_view::npos) return false;
        ImageChange change;
        auto [word_end, word_error] = std::from_chars(pair.data(), pair.data() + colon, change.word, 16);
        auto [bits_end, bits_error] =
            std::from_chars(pair.data() + colon + 1, pair.data() + pair.size(), change.bits, 16);
        if (word_error != std::errc() || bits_error != std::errc() || word_end != pair.data() + colon ||
            bits_end != pair.data() + pair.size() || change.word >= words) {
            return false;
        }
        changes.push_back(change);
    }
    return !changes.empty();
}

}  // namespace

void kept_game_text(const Game& g, std::string& text) {
    const ControlState& c = g.control;
    text.clear();
    append_saved_game(capture_saved_game(g.world, g.files.dat_file_name), text);
    text.push_back(EndMark);
    // The newest steps that fit, then written oldest first.
    std::size_t kept = 0;
    std::size_t count = 0;
    for (auto step = c.undo.rbegin(); step != c.undo.rend() && keepable(step->command); ++step) {
        kept += step_size(*step);
        if (kept > KeptUndoBytes) break;
        ++count;
    }
    for (std::size_t i = c.undo.size() - count; i < c.undo.size(); ++i) {
        append_step(c.undo[i], text);
        text.push_back(EndMark);
    }
}

std::string kept_game_text(const Game& g) {
    std::string text;
    kept_game_text(g, text);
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
    struct Written {
        std::string_view command;
        std::string_view changes;
    };
    std::vector<Written> steps;  // oldest first, as written
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    while (!rest.empty()) {
        end = rest.find(EndMark);
        std::string_view step = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t line_end = step.find("\r\n");
        if (line_end == std::string_view::npos) {
            steps.clear();  // a step that cannot be read: the older ones are lost with it
            continue;
        }
        std::string_view changes = step.substr(line_end + 2);
        if (changes.ends_with("\r\n")) changes.remove_suffix(2);
        steps.push_back({step.substr(0, line_end), changes});
    }
    // Each step, newest first, from the image of now back to the game before
    // it, which must be one RESTORE would take.
    World world = g.world;
    apply_saved_game(kept.now, world);
    SaveImage image, taken;
    capture_image(world, image);
    for (auto step = steps.rbegin(); step != steps.rend() && kept.undo.size() < UndoDepth; ++step) {
        ImageDelta changes;
        if (!parse_changes(step->changes, image.size(), changes)) break;
        apply_difference(changes, image);
        apply_image(image, world);
        // Only an image a world gives is one undo can go back to: a yes/no
        // of any byte but 0 and 1, or bytes after a word's end, are not.
        capture_image(world, taken);
        if (taken != image) break;
        const std::string before = format_saved_game(capture_saved_game(world, g.files.dat_file_name));
        if (parse_saved_game(before, g.world, g.files.dat_file_name).fault != SaveFault::None) break;
        kept.undo.push_front({std::move(changes), std::string(step->command)});
    }
    return kept;
}

}  // namespace talvo
