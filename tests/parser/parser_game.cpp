/*
 * Runs a typed line through the parser's steps in order and copies out what each command gave. The
 * steps share the game's control and parse state, which the next command overwrites, so each
 * result is saved before the loop goes on. Printed messages are collected separately from the
 * terminal.
 */
#include "parser_game.h"

#include <sstream>

#include "parser/parser.h"
#include "control/control.h"

namespace talvo::parser_test {

std::vector<Piece> ParserGame::type_line(std::string_view line) {
    Game& g = game();
    ControlState& c = g.control;
    ParseState& p = g.parse;
    std::vector<Piece> pieces;

    c.input_line = ascii::trim_upcase(line);
    normalise_line(g, c.input_line);
    take_addressee(g, c.input_line);
    c.line_was_split = false;
    c.more_commands = false;
    p.previous_verb = " ";
    for (;;) {
        cut_next_command(c);
        parse_command(g, c.command_text, c.input_line.view(), c.line_was_split || c.more_commands);
        // A following piece that starts with no known verb takes its typed verb from here.
        p.previous_verb = p.verb_word;
        pieces.push_back({p.verb_word.str(), p.noun_word.str(), p.prep_word.str(), p.object_word.str(),
                          p.noun_number, p.object_number, p.parse_failed, p.typed_verb.str(),
                          p.noun_adjective.str(), p.object_adjective.str()});
        // A failed piece is still recorded, but the rest of the line is dropped.
        if (p.parse_failed || !c.more_commands) break;
    }
    return pieces;
}

std::string ParserGame::said() {
    std::istringstream text(terminal().take_text());
    std::string result;
    for (std::string line; std::getline(text, line);) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        result += line;
        result += '\n';
    }
    return result;
}

}  // namespace talvo::parser_test
