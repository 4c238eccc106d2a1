// Fixture games for tests: a game source (TOML, see docs/game-source.md)
// compiled by the project's compiler into a fresh temporary directory, which
// is removed again when the fixture goes; and the same game loaded into a
// Game with the test terminal and printer, ready to play.
//
//     talvo::testing::GameFixture f(R"(
//         [[room]]
//         id = "hall"
//         name = "Hall"
//     )");
//     f.game.world.current_room;      // 2
//     f.terminal.take_text();         // what the game wrote
//     f.files.game_path();            // argument for the talvo binary
//
// A source that does not compile, or files that do not load, throw
// std::runtime_error with the compiler's or the loader's message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/test_terminal.h"

namespace talvo::testing {

// The compiled files of a game source in a temporary directory.
class CompiledFixture {
public:
    explicit CompiledFixture(std::string_view source, std::string_view name = "TEST");
    ~CompiledFixture();
    CompiledFixture(const CompiledFixture&) = delete;
    CompiledFixture& operator=(const CompiledFixture&) = delete;

    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    // directory/NAME: the game argument of the talvo binary.
    [[nodiscard]] std::filesystem::path game_path() const { return directory_ / name_; }
    // directory/NAME.EXT for an extension such as ".DA1" or ".D$$".
    [[nodiscard]] std::filesystem::path file(std::string_view extension) const;

private:
    std::filesystem::path directory_;
    std::string name_;
};

// The compiled game, loaded: verb table and token parameters set up, the
// game's files found in the fixture's directory, the world loaded. Nothing
// has been shown yet (no title, intro or first room).
class GameFixture {
public:
    explicit GameFixture(std::string_view source, std::string_view name = "TEST");

    CompiledFixture files;
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game game;
};

// Creates an empty temporary directory (removed by the caller).
[[nodiscard]] std::filesystem::path make_temp_directory();

// Puts a noun or creature of a loaded world somewhere else, as the verbs
// do: the item counts of the old place and the new one are kept right.
void move_thing(World& w, int thing, int to);

}  // namespace talvo::testing
