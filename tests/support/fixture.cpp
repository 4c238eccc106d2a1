/*
 * Turns a game source into files on disk and then into a loaded Game. The compiled fixture owns
 * the directory and removes it; the game fixture builds on it, fills the tables, names the game
 * and loads the world. Failures at compiling, writing or loading become exceptions.
 */
#include "fixture.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "compiler.h"
#include "world/game_files.h"
#include "world/loader.h"
#include "world/tables.h"

namespace talvo::testing {

std::filesystem::path make_temp_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}

// The location is held by reference, so the old place must be counted down before the new code
// overwrites it.
void move_thing(World& w, int thing, int to) {
    int16_t& location = thing >= FirstCreature ? w.creature(thing).location : w.noun(thing).location;
    w.adjust_count(location, -1);
    location = static_cast<int16_t>(to);
    w.adjust_count(location, +1);
}

CompiledFixture::CompiledFixture(std::string_view source, std::string_view name)
    : directory_(make_temp_directory()), name_(name) {
    auto result = compile_source(source, "fixture.toml");
    std::optional<std::string> error;
    if (auto* failure = std::get_if<CompileError>(&result)) {
        error = failure->text();
    } else {
        error = write_game_files(directory_, name_, game_files(std::get<CompiledGame>(result)));
    }
    // A constructor that throws gets no destructor call, so the directory has to be removed here.
    if (error) {
        std::error_code ec;
        std::filesystem::remove_all(directory_, ec);
        throw std::runtime_error(*error);
    }
}

CompiledFixture::~CompiledFixture() {
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
}

std::filesystem::path CompiledFixture::file(std::string_view extension) const {
    return directory_ / (name_ + std::string(extension));
}

GameFixture::GameFixture(std::string_view source, std::string_view name)
    : files(source, name), game(terminal, printer) {
    init_verb_table(game.world);
    init_token_params(game.world);
    set_game_name(game.files, files.directory(), files.name());
    // If loading throws, the files member is already complete and its destructor removes the
    // directory.
    if (auto error = load_game(game.world, game.files)) throw std::runtime_error(error->message());
}

}  // namespace talvo::testing
