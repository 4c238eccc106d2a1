/*
 * Loads a game into memory and feeds it queued lines in place of a keyboard. Opening a session
 * makes a scratch folder, compiles a TOML source into it if need be, points the saves and the
 * printer's file there and loads the world. The session owns the folder, the terminal and the
 * game. During play, input_wanted refills the key queue or marks the terminal dry, and read_key
 * drains the queue.
 */
#include "game_session.h"

#include <stdlib.h>

#include <system_error>

#include "compiler.h"
#include "console/console.h"
#include "control/command_line.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "world/loader.h"
#include "world/tables.h"

namespace talvo::check {

// The closing carriage return stands for the Enter key, so an empty line still queues one key. The
// cast keeps bytes above 127 from turning negative where char is signed.
void ScriptedTerminal::give_line(std::string_view line) {
    for (char c : line) keys_.push_back(static_cast<unsigned char>(c));
    keys_.push_back('\r');
}

void ScriptedTerminal::write(std::string_view bytes) {
    if (!keep_text || dry) return;
    // As a line-mode screen shows them: the bell rings, a backspace takes
    // back the character before it.
    for (char c : bytes) {
        if (c == '\b') {
            // A backspace stops at a newline, so it cannot join two lines.
            if (!text.empty() && text.back() != '\n') text.pop_back();
        } else if (c != '\r' && c != '\a') {
            text.push_back(c);
        }
    }
}

int ScriptedTerminal::read_key() {
    if (keys_.empty()) return platform::EndOfInput;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::input_wanted(platform::InputKind kind) {
    if (dry) return;
    // Even an empty answer from the fallback queues a carriage return, so the terminal does not go
    // dry while a fallback is set.
    if (keys_.empty() && fallback) give_line(fallback(kind));
    if (keys_.empty()) {
        dry = true;
        dry_kind = kind;
        return;
    }
    if (!keep_text) return;
    InputRequest request{text.size(), kind, {}};
    if (game != nullptr) request.status = utf8_of(status_line_text(*game, game->world.score));
    requests.push_back(std::move(request));
}

std::string utf8_of(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == '\n' || (byte >= 32 && byte < 127)) {
            out.push_back(c);
        } else {
            platform::append_cp437_utf8(out, byte);
        }
    }
    return out;
}

namespace {

std::filesystem::path make_scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvo-check-XXXXXX").string();
    // mkdtemp writes the folder's name over the X's in place, hence the mutable string. An empty
    // path tells the caller it failed.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

bool is_source(const std::string& path) {
    return path.size() > 5 && ascii::upper_case(path.substr(path.size() - 5)) == ".TOML";
}

}  // namespace

std::unique_ptr<GameSession> GameSession::open(const std::string& path, uint64_t seed, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    // The folder belongs to the session from here on, so each failing return below also removes
    // it, through the destructor.
    session->scratch_ = make_scratch();
    if (session->scratch_.empty()) {
        error = "cannot make a scratch folder in " + std::filesystem::temp_directory_path().string();
        return nullptr;
    }
    std::string game_path = path;
    if (is_source(path)) {
        // For example, games/cave.toml is compiled under the name CAVE, and the game is then
        // opened by that path without an extension.
        const std::string name = ascii::upper_case(std::filesystem::path(path).stem().string());
        CompileReport report = compile_file(path, session->scratch_.string(), name);
        if (!report.ok()) {
            for (const CompileError& e : report.errors) error += (error.empty() ? "" : "\n") + e.text();
            return nullptr;
        }
        game_path = (session->scratch_ / name).string();
    }
    session->game_ = std::make_unique<Game>(session->terminal_, session->printer_);
    Game& g = *session->game_;
    session->terminal_.game = &g;
    g.options.plain = true;
    g.options.no_wait = true;
    g.options.seed = seed;
    g.options.save_dir = session->scratch_.string();
    g.options.printer = (session->scratch_ / "printer.txt").string();
    const GameArguments arguments = read_arguments(g, {game_path});
    if (arguments.exit_status) {
        error = arguments.no_game ? arguments.no_game->explanation : path + ": no game there";
        return nullptr;
    }
    choose_save_folder(g.files, g.options);
    init_verb_table(g.world);
    g.world.bonus_points = 0;
    init_token_params(g.world);
    if (auto fault = load_game(g.world, g.files)) {
        error = (g.files.directory / fault->file).string() + ": " + fault->fault;
        return nullptr;
    }
    return session;
}

GameSession::~GameSession() {
    // The game goes before the folder it writes to. The error code keeps remove_all from throwing
    // out of a destructor.
    game_.reset();
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

}  // namespace talvo::check
