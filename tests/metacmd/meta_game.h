// A compiled fixture game for the interpreter's tests, and one call of the
// interpreter on chosen words as the main pass of a turn makes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/test_terminal.h"
#include "support/fixture.h"

namespace talvo::test {

class MetaGame {
public:
    // Compiles and loads the source; a source that does not compile throws.
    explicit MetaGame(std::string_view source)
        : fixture_(std::make_unique<talvo::testing::GameFixture>(source)) {}

    Game& game() { return fixture_->game; }
    World& world() { return fixture_->game.world; }
    platform::TestTerminal& terminal() { return fixture_->terminal; }

    // Sets the parsed words (object "" for none; the object numbers are left
    // as the test set them), marks the command pending and calls the
    // interpreter with the parsed words, as the main pass does.
    void run(std::string_view verb, std::string_view noun = "", std::string_view object = "");
    // The text written since the last call, CR removed.
    std::string text() { return fixture_->terminal.take_text(); }

private:
    std::unique_ptr<talvo::testing::GameFixture> fixture_;
};

}  // namespace talvo::test
