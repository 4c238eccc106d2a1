// Fuzz target of the meta-command interpreter: the input is the game's
// commands (their verb codes and token slots), its list index for WAIT, the
// trace (bit 0 of byte 4) and the decoded commands (off with bit 1), and
// the keys the player types. Every call must end, stay inside its tables and
// leave the player in a room of the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "metacmd/metacmd.h"
#include "platform/test_terminal.h"
#include "world/indexes.h"
#include "world/tables.h"

namespace {

using namespace talvo;

// Rooms 2..4 (north of 2 is 3), nouns 200..202 (a bag carried, a coin in
// it, a lamp in room 2), creature 300 in room 2, following the player.
void make_world(World& w) {
    w.max_room = 4;
    w.max_noun = 202;
    w.max_creature = 300;
    w.current_room = 2;
    w.room(2).exits[ExitNorth] = 3;
    w.noun(200).location = Carried;
    w.noun(200).is_open = true;
    w.noun(201).location = 200;
    w.noun(202).location = 2;
    w.creature(300).location = 2;
    w.creature(300).follows_player = true;
    w.carried_count = 1;
    w.noun(200).item_count = 1;
    w.room(2).item_count = 2;
    for (int q = 1; q <= QuestionCount; ++q) w.questions[static_cast<std::size_t>(q)] = "NONE";
    w.questions[1] = "Who?";
    w.answers[1] = "ME";
}

int16_t read16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

constexpr std::size_t HeaderSize = 6;    // start, end, flags
constexpr std::size_t CommandSize = 62;  // verb code and 30 slots

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < HeaderSize) return 0;
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    World& w = g.world;
    init_verb_table(w);
    init_token_params(w);
    make_world(w);
    g.options.no_wait = true;

    const int wait = verb_number(w, "WAIT");
    w.command_start[static_cast<std::size_t>(wait)] = read16(data);
    w.command_end[static_cast<std::size_t>(wait)] = read16(data + 2);
    w.flags[0] = (data[4] & 1) != 0;
    g.parse.noun_number = static_cast<int16_t>(200 + data[5] % 4);
    std::size_t at = HeaderSize;
    int count = 0;
    while (size - at >= CommandSize && count < MaxCommands) {
        MetaCommand& c = w.commands[static_cast<std::size_t>(++count)];
        c.verb_code = read16(data + at);
        c.verb = "ANY";
        c.noun = "ANY";
        c.object = "ANY";
        for (std::size_t k = 0; k < TokenSlots; ++k) c.tokens[k] = read16(data + at + 2 + 2 * k);
        at += CommandSize;
    }
    w.command_count = static_cast<int16_t>(count);
    w.has_meta_commands = count > 0;
    // The decoded commands, as after loading; with bit 1 of the flags byte
    // the interpreter works from the records instead.
    if ((data[4] & 2) == 0) build_indexes(w);
    // What is left is typed, a line at a time.
    terminal.type(std::string(reinterpret_cast<const char*>(data + at), size - at));

    WordStr verb = "WAIT", noun = "COIN", object = "BAG";
    execute_meta_commands(g, verb, noun, object);
    if (!w.is_room(w.current_room)) std::abort();
    return 0;
}
