// The whole state of one game: the world, and each layer's own state
// (console, parser, rooms, the turn, the prompt loop), with the platform
// services it was given. Each layer's state is written only by that layer's
// code; another layer reads it, or asks for a change by a named call. Every routine takes a Game&, so
// tests can run several games side by side.
//
// Game sits above the layers it gathers: it includes only their state
// headers (plain data) and the platform seam; the world layer, the tools and
// the loader never see it.
#pragma once

#include "console/console_state.h"
#include "console/game_out.h"
#include "control/control_state.h"
#include "game/turn_state.h"
#include "parser/parse_state.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "platform/terminal.h"
#include "rooms/rooms_state.h"
#include "texts/texts_state.h"
#include "world/world.h"

namespace talvo {

class Game {
public:
    Game(platform::Terminal& terminal, platform::Printer& printer)
        : terminal(terminal), printer(printer), out(terminal, printer, console) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Terminal& terminal;
    platform::Printer& printer;
    platform::Random random;

    World world;
    GameFiles files;
    ParseState parse;
    ConsoleState console;
    RoomsState rooms;
    TextsState texts;
    TurnState turn;
    ControlState control;
    RunOptions options;
    GameOut out;
};

}  // namespace talvo
