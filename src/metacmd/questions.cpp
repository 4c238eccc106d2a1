// The two questions a meta-command can put to the player: a number in
// a range, and one of the game's questions with its expected answer.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "metacmd/interpreter.h"
#include "metacmd/metacmd.h"
#include "platform/ascii.h"

namespace talvo::metacmd {

void ask_number(Game& g, int16_t low, int16_t high) {
    // A reversed range is asked the right way round; a range of negative
    // numbers only, which no typed answer can reach (a sign is never read),
    // takes any answer, as a range of one number does.
    if (low > high) std::swap(low, high);
    const bool any_answer = low == high || high < 0;
    while (true) {
        g.out.write("What number");
        if (low == high) {
            g.out.write(" ? ");
        } else {
            g.out.write(" (from ");
            g.out.write_int(low);
            g.out.write(" to ");
            g.out.write_int(high);
            g.out.write(") ? ");
        }
        const LineStr line = read_command_line(g, platform::InputKind::Number);
        if (g.console.input_ended) return;  // no answer can ever come
        const int16_t n = number_in_text(line);
        if (any_answer || (n >= low && n <= high)) {
            g.world.number_entered = n;
            return;
        }
    }
}

void ask_question(Game& g, int16_t question) {
    World& w = g.world;
    w.answer_correct = false;
    if (question < 1 || question > QuestionCount) return;
    const auto q = static_cast<std::size_t>(question);
    if (w.questions[q] == "NONE") return;

    // The stored answer loses its spaces and is framed by one on each side,
    // so it is found only as a whole word of the player's line.
    std::string answer;
    for (char c : w.answers[q].view()) {
        if (c != ' ') answer += c;
    }
    w.answers[q] = " " + answer + " ";

    w.questions[q] = std::string(ascii::trim_start(w.questions[q].view()));
    g.out.write(w.questions[q].view());

    const LineStr line = read_command_line(g, platform::InputKind::Line);
    const std::string framed = "   " + line + "   ";
    if (framed.find(w.answers[q].view()) != std::string::npos) w.answer_correct = true;
}

}  // namespace talvo::metacmd
