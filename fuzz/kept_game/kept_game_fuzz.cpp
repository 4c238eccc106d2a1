// Fuzz target of the kept game (--resume, the page's kept state): the input
// is the file, read against a small compiled game. It is either refused
// with a reason, or gives a game now and undo steps that each lead back to
// a game RESTORE would take; written out again it reads back to the same
// game and the newest of the same steps. The game is then played on from
// it, every step undone and redone at the prompt.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "control/control.h"
#include "fixture_game.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;
using namespace talvo;

// Three rooms, a carried bag with a coin in it, a lamp and a creature
// that follows the player.
constexpr std::string_view FuzzGame = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"
exits = { north = "yard" }

[[room]]
id = "yard"
name = "Yard"
exits = { south = "hall", east = "shed" }

[[room]]
id = "shed"
name = "Shed"
exits = { west = "yard" }

[[noun]]
id = "bag"
name = "BAG"
location = "carried"
closable = true
is_open = true

[[noun]]
id = "coin"
name = "COIN"
location = "bag"

[[noun]]
id = "lamp"
name = "LAMP"
location = "yard"

[[creature]]
id = "cat"
name = "CAT"
location = "hall"
follows_player = true
)";

void put(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool same_step(const UndoStep& a, const UndoStep& b) {
    if (a.command != b.command || a.changes.size() != b.changes.size()) return false;
    for (std::size_t i = 0; i < a.changes.size(); ++i) {
        if (a.changes[i].word != b.changes[i].word || a.changes[i].bits != b.changes[i].bits) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto fixture = std::make_unique<testing::GameFixture>(FuzzGame);
    const fs::path file = fuzzing::scratch_folder() / "kept";
    put(file, std::string_view(reinterpret_cast<const char*>(data), size));

    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    auto g = fuzzing::fixture_game(*fixture, terminal, printer);
    std::string refusal;
    std::optional<KeptGame> kept = read_kept_game(*g, file, refusal);
    if (!kept) {
        if (refusal.empty()) std::abort();
        return 0;
    }
    if (kept->undo.size() > UndoDepth) std::abort();

    // Written out again, it reads back the same: the game now, and the
    // newest steps (as many as the text keeps).
    apply_saved_game(kept->now, g->world);
    g->control.undo = kept->undo;
    put(file, kept_game_text(*g));
    std::optional<KeptGame> again = read_kept_game(*g, file, refusal);
    if (!again || !(again->now == kept->now) || again->undo.size() > kept->undo.size()) std::abort();
    const std::size_t dropped = kept->undo.size() - again->undo.size();
    for (std::size_t i = 0; i < again->undo.size(); ++i) {
        if (!same_step(again->undo[i], kept->undo[dropped + i])) std::abort();
    }

    // Played on from there: every step undone, then redone.
    platform::TestTerminal play_terminal;
    auto play = fuzzing::fixture_game(*fixture, play_terminal, printer);
    const std::size_t steps = kept->undo.size();
    play->control.resume = std::move(kept);
    for (std::size_t i = 0; i <= steps; ++i) play_terminal.type("\\UNDO\r");
    for (std::size_t i = 0; i <= steps; ++i) play_terminal.type("\\REDO\r");
    play_terminal.type("LOOK\rQUIT\rY\r");
    play_game(*play);
    if (!play->world.is_room(play->world.current_room)) std::abort();
    return 0;
}
