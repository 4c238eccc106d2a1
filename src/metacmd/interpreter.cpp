// The interpreter of the author's meta-commands: the list filed under the
// verb or the addressee, the matching on the player's words, the token
// stream with NOT and OR, REDIRECT, and the trace switched on by flag 0.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "metacmd/interpreter.h"
#include "metacmd/metacmd.h"
#include "platform/ascii.h"
#include "world/tables.h"

namespace talvo {
namespace {

using metacmd::Call;

int loaded_commands(const Game& g) { return std::clamp<int>(g.world.command_count, 0, MaxCommands); }

bool is_list_index(int index) { return index >= 0 && index < IndexCount; }
int16_t list_start(const Game& g, int index) {
    return is_list_index(index) ? g.world.command_start[static_cast<std::size_t>(index)] : 0;
}
int16_t list_end(const Game& g, int index) {
    return is_list_index(index) ? g.world.command_end[static_cast<std::size_t>(index)] : -1;
}

std::string num(int n) { return std::to_string(n); }

// A tool that watches the game sizes World::fired_commands; an action of a
// command marks it there.
void note_fired(Game& g, int command) {
    std::vector<bool>& fired = g.world.fired_commands;
    if (static_cast<std::size_t>(command) < fired.size()) fired[static_cast<std::size_t>(command)] = true;
}

void trace_heading(Game& g, const Call& call, int index) {
    g.out.write_line("For  Verb\"" + call.verb + "\"  Noun \"" + call.noun + "\"  Object \"" + call.object + "\"");
    g.out.write_line("For  Verb# or Name#=" + num(index) + "  Noun#=" + num(g.parse.noun_number) +
                     "  Object#=" + num(g.parse.object_number));
    g.out.write_line("Verb#= " + num(index) + "  StartIndex= " + num(list_start(g, index)) +
                     " EndIndex= " + num(list_end(g, index)));
}

bool fits(const WordStr& field, const WordStr& word) { return field == word || field == "ANY"; }

// The list of a verb word: the first verb-table entry equal to it, 0 (ANY)
// for none.
int list_of_verb(const World& w, const WordStr& verb) {
    if (!w.words.answers_for(verb.view())) return verb_number(w, verb.view());
    const int number = w.words.verb(w.words.find(verb.view()));
    return number < 0 ? VerbAny : number;
}

// A REDIRECT target's word: VERB, NOUN and OBJECT stand for the call's words,
// NAME for the addressee's name in capitals without its outer spaces.
WordStr redirected_word(const Game& g, const Call& call, const WordStr& field) {
    if (field == "VERB") return call.verb;
    if (field == "NOUN") return call.noun;
    if (field == "OBJECT") return call.object;
    if (field != "NAME") return field;
    return ascii::trim_upcase(g.parse.addressee_name.view());
}

// The token stream of one command. A condition that fails ends it; so do
// the zero slots after the last token (AT_ROOM 0 is never true) and the end
// of the 30 slots. A token whose operands would lie beyond the last slot is
// not performed.
void run_command(Game& g, Call& call) {
    const auto& slots = g.world.commands[static_cast<std::size_t>(call.command)].tokens;
    auto slot = [&slots](int k) { return slots[static_cast<std::size_t>(k - 1)]; };
    auto token_at = [&slot](int k) { return slot(k) & 0xFF; };

    int k = 1;
    bool ok = true, or_acc = false, in_or = false, group = false;
    while (ok) {
        if (k > TokenSlots) return;
        int t = token_at(k);
        const bool neg = t == metacmd::NOT;
        if (neg) {
            if (call.trace) g.out.write("NOT ");
            if (++k > TokenSlots) {
                if (call.trace) g.out.write_line("");
                return;
            }
            t = token_at(k);
        }
        const int n = std::clamp<int>(g.world.token_params[static_cast<std::size_t>(t)], 0, 2);
        if (k + n > TokenSlots) {
            if (call.trace && neg) g.out.write_line("");
            return;
        }
        const int16_t p1 = n > 0 ? slot(k + 1) : 0;
        const int16_t p2 = n > 1 ? slot(k + 2) : 0;
        if (call.trace) {
            std::string line = "Token #" + num(slot(k)) + " " + num(n) + " parameters ";
            if (n > 0) line += num(p1) + " ";
            if (n > 1) line += num(p2) + " ";
            g.out.write_line(line + " ");
        }

        if (metacmd::is_condition(t)) {
            ok = metacmd::evaluate_condition(g, call, t, p1, p2);
        } else if (metacmd::is_action(t)) {
            note_fired(g, call.command);
            ok = metacmd::perform_action(g, call, t, p1, p2);
        } else {
            g.out.write_line("ERROR: Illegal Token # " + num(slot(k)) + " in CMD # " + num(call.command));
        }
        if (neg) ok = !ok;

        k += n + 1;
        if (k > TokenSlots) return;
        const int next = token_at(k);
        if (in_or) {
            group = ok && group;
            ok = true;
            if (next > metacmd::OR) {  // the first action after the chain decides it
                ok = or_acc || group;
                in_or = false;
                or_acc = false;
            }
        }
        if (next == metacmd::OR) {
            if (call.trace) g.out.write_line("OR");
            or_acc = or_acc || (in_or ? group : ok);
            in_or = true;
            ok = true;
            group = true;
            ++k;
        }
    }
}

// The same command from its decoded steps (world/indexes.h): the walk over
// the slots was made at load, so only the tokens are left to do. Returns
// true when an action was performed (it may have changed the words).
bool run_steps(Game& g, Call& call, std::span<const CommandStep> steps) {
    bool ok = true, or_acc = false, in_or = false, group = false, acted = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CommandStep& step = steps[i];
        if (metacmd::is_condition(step.token)) {
            ok = metacmd::evaluate_condition(g, call, step.token, step.p1, step.p2);
        } else if (metacmd::is_action(step.token)) {
            if (!acted) note_fired(g, call.command);
            acted = true;
            ok = metacmd::perform_action(g, call, step.token, step.p1, step.p2);
        } else {
            g.out.write_line("ERROR: Illegal Token # " + num(step.slot) + " in CMD # " + num(call.command));
        }
        if (step.flags & CommandStep::Negated) ok = !ok;
        if (i + 1 == steps.size()) break;
        if (in_or) {
            group = ok && group;
            ok = true;
            if (step.flags & CommandStep::EndsOr) {  // the first action after the chain decides it
                ok = or_acc || group;
                in_or = false;
                or_acc = false;
            }
        }
        if (step.flags & CommandStep::OrFollows) {
            or_acc = or_acc || (in_or ? group : ok);
            in_or = true;
            ok = true;
            group = true;
        }
        if (!ok) break;
    }
    return acted;
}

// The call's words as word numbers, looked up again only where they changed.
void know_words(const Game& g, Call& call) {
    const WordIndex& index = g.world.words;
    const std::array<const WordStr*, 3> words{&call.verb, &call.noun, &call.object};
    for (std::size_t i = 0; i < words.size(); ++i) {
        int& number = call.word_numbers[i];
        if (number < 0 || index.word(number) != words[i]->view()) number = index.find(words[i]->view());
    }
    call.words_known = true;
}

bool fits(int field, int word) { return field == AnyWord || (field >= 0 && field == word); }

void try_decoded(Game& g, Call& call) {
    const CommandCode& code = g.world.code;
    const DecodedCommand& command = code.commands[static_cast<std::size_t>(call.command)];
    if (command.redirect_target) return;
    if (!call.words_known) know_words(g, call);
    if (!fits(command.verb, call.word_numbers[0]) || !fits(command.noun, call.word_numbers[1]) ||
        !fits(command.object, call.word_numbers[2])) {
        return;
    }
    if (run_steps(g, call, code.steps_of(command))) call.words_known = false;
}

// The slow path, from the records: the trace, and a world without decoded
// commands.
void try_command(Game& g, Call& call) {
    const MetaCommand& command = g.world.commands[static_cast<std::size_t>(call.command)];
    if (command.verb_code >= 2000) return;  // a REDIRECT target, never run itself
    if (!fits(command.verb, call.verb) || !fits(command.noun, call.noun) || !fits(command.object, call.object)) {
        return;
    }
    if (call.trace) {
        g.out.blank_line();
        g.out.write_line("Considering CMD #" + num(call.command) + " " + command.verb + " " + command.noun.str() +
                         " " + command.object.str());
    }
    run_command(g, call);
}

}  // namespace

namespace metacmd {

bool start_list(Game& g, Call& call, int index) {
    call.index = index;
    const int last = list_end(g, index);
    if (!is_list_index(index) || last < 0) return false;
    call.last = last;
    call.command = std::clamp(list_start(g, index) - 1, 0, loaded_commands(g));
    return true;
}

void redirect(Game& g, Call& call) {
    const int target = call.command + 1;
    if (target > loaded_commands(g)) return;
    const MetaCommand& record = g.world.commands[static_cast<std::size_t>(target)];
    const int index = record.verb_code - 2000;
    if (record.verb_code < 2000 || !is_list_index(index)) return;
    if (++call.redirects > MaxRedirects) {
        call.stop_scan = true;
        return;
    }

    const WordStr verb = redirected_word(g, call, record.verb);
    const WordStr noun = redirected_word(g, call, record.noun);
    const WordStr object = redirected_word(g, call, record.object);
    call.verb = verb;
    call.noun = noun;
    call.object = object;
    call.words_known = false;
    if (call.trace) {
        g.out.write_line("Re-Directing to " + verb + " " + noun.str() + " " + object.str());
        g.out.write_line("Verb# = " + num(index) + "  Start = " + num(list_start(g, index)) +
                         "  End = " + num(list_end(g, index)));
    }
    if (!start_list(g, call, index)) call.stop_scan = true;
}

}  // namespace metacmd

bool execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object, int16_t list, int16_t addressee) {
    Call call{verb, noun, object};
    call.addressee = addressee;
    const int index = list != 0 ? list : list_of_verb(g.world, verb);
    call.trace = g.world.flags[0];
    if (call.trace) trace_heading(g, call, index);
    if (!metacmd::start_list(g, call, index)) return true;
    // The trace prints from the records; so does a world whose commands
    // were never decoded.
    const bool decoded = !call.trace && g.world.code.commands.size() == static_cast<std::size_t>(loaded_commands(g)) + 1;

    // The commands of the list in order, the first one always; a REDIRECT
    // moves the scan to another list on the way.
    do {
        ++call.command;
        if (call.command > loaded_commands(g)) break;
        if (decoded) {
            try_decoded(g, call);
        } else {
            try_command(g, call);
        }
        if (call.stop_scan) break;
    } while (call.command < call.last && call.command < MaxCommands);
    return !call.ends_turn;
}

bool execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object) {
    return execute_meta_commands(g, verb, noun, object, g.parse.addressee, g.parse.addressee);
}

}  // namespace talvo
