// A game on the test terminal and printer, with no waits.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "game/game.h"
#include "platform/test_terminal.h"

namespace talvo::testing {

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() { g.options.no_wait = true; }

    // The printer's bytes, taken and cleared.
    std::string take_printed() {
        std::string text = printer.printed;
        printer.printed.clear();
        return text;
    }

    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g{terminal, printer};
};

}  // namespace talvo::testing
