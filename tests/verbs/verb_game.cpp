/*
 * Builds a game from a source file on disk and feeds it single commands, each parsed first and
 * then given straight to one handler. The state lives in the one fixture behind impl_, so what one
 * command changes is still there for the next. Lookups by name record a test failure and give 0
 * when nothing matches.
 */
#include "verb_game.h"

#include <fstream>
#include <sstream>

#include "console/console.h"
#include "support/fixture.h"

namespace talvo::testing {

std::string fixture_source(std::string_view file) {
    const std::string path = std::string(TALVO_SOURCE_DIR) + "/tests/verbs/games/" + std::string(file);
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct VerbGame::Impl {
    explicit Impl(std::string_view file) : fixture(fixture_source(file)) {}
    GameFixture fixture;
};

VerbGame::VerbGame(std::string_view file) : impl_(std::make_unique<Impl>(file)) { impl_->fixture.terminal.take_text(); }

VerbGame::~VerbGame() = default;

Game& VerbGame::game() { return impl_->fixture.game; }

std::string VerbGame::take_text() { return impl_->fixture.terminal.take_text(); }

std::string VerbGame::run(std::string_view line, Handler handler) {
    Game& g = game();
    // Text left from before is dropped here, and the parser's own text is taken after parsing, so
    // the result of a parsed line holds only what the handler printed.
    take_text();
    ControlState& c = g.control;
    LineStr text = line;
    normalise_line(g, text);
    c.input_line = text;
    c.command_text = text;
    c.line_was_split = false;
    c.more_commands = false;
    set_line_count(g, 0);
    g.parse.previous_verb = " ";
    parse_command(g, text);
    const std::string parsed = take_text();
    if (g.parse.parse_failed) {
        ADD_FAILURE() << "\"" << line << "\" did not parse:" << parsed;
        return parsed;
    }
    handler(g);
    return take_text();
}

int VerbGame::thing(std::string_view name) {
    const World& w = game().world;
    // Nouns are searched first, so a name shared by a noun and a creature gives the noun; among
    // equal names the lowest number wins.
    for (int n = FirstNoun; n <= w.max_noun; ++n) {
        if (w.noun(n).name == name) return n;
    }
    for (int n = FirstCreature; n <= w.max_creature; ++n) {
        if (w.creature(n).name == name) return n;
    }
    ADD_FAILURE() << "no noun or creature " << name;
    return 0;
}

int VerbGame::room(std::string_view name) {
    const World& w = game().world;
    for (int r = FirstRoom; r <= w.max_room; ++r) {
        if (w.room(r).name == name) return r;
    }
    ADD_FAILURE() << "no room " << name;
    return 0;
}

void VerbGame::enter(std::string_view name) {
    const int r = room(name);
    if (r != 0) game().world.current_room = static_cast<int16_t>(r);
}

}  // namespace talvo::testing
