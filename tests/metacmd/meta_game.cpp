/*
 * Feeds chosen words to the meta-command interpreter through the game's own parse state, and keeps
 * its result in command_pending.
 */
#include "meta_game.h"

#include "metacmd/metacmd.h"

namespace talvo::test {

void MetaGame::run(std::string_view verb, std::string_view noun, std::string_view object) {
    Game& g = game();
    g.parse.verb_word = verb;
    g.parse.noun_word = noun;
    g.parse.object_word = object;
    g.turn.command_pending = execute_meta_commands(g, g.parse.verb_word, g.parse.noun_word, g.parse.object_word);
}

}  // namespace talvo::test
