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
#include "texts/texts.h"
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
// for none. The word's number in the index, when it was looked up, is
// left in word_number.
int list_of_verb(const World& w, const WordStr& verb, int& word_number) {
    if (!w.words.answers_for(verb.view())) return verb_number(w, verb.view());
    word_number = w.words.find(verb.view());
    const int number = w.words.verb(word_number);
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

[[gnu::noinline, gnu::cold]] void illegal_token(Game& g, const Call& call, int16_t slot) {
    g.out.write_line("ERROR: Illegal Token # " + num(slot) + " in CMD # " + num(call.command));
}

// A step of op General (and IS_CARRIED of a noun inside another).
[[gnu::noinline]] bool perform_general_step(Game& g, Call& call, const CommandStep& step, bool& acted) {
    const int token = step.token;
    if (metacmd::is_condition(token)) {
        const int quick = metacmd::quick_condition(g, token, step.p1, step.p2);
        return quick >= 0 ? quick != 0 : metacmd::evaluate_condition(g, call, token, step.p1, step.p2);
    }
    if (metacmd::is_action(token)) {
        if (call.watched) note_fired(g, call.command);
        if (metacmd::quick_action(g, token, step.p1, step.p2)) return true;
        if (token == metacmd::DONE) return false;  // ends the command, changes nothing
        acted = true;
        return metacmd::perform_action(g, call, token, step.p1, step.p2);
    }
    illegal_token(g, call, step.slot);
    return true;
}

// One step's truth: a condition's, or true when an action lets the command
// go on. `acted` is set by an action other than a quick one. The steps of
// an op other than General had their operands checked at load.
TALVO_HOT_INLINE bool perform_step(Game& g, Call& call, const CommandStep& step, bool& acted) {
    World& w = g.world;
    auto variable = [&w](int16_t index) -> int16_t& { return w.variables[static_cast<std::size_t>(index)]; };
    auto flag = [&w](int16_t index) -> bool& { return w.flags[static_cast<std::size_t>(index)]; };
    auto fired = [&g, &call] {
        if (call.watched) note_fired(g, call.command);
    };
    switch (step.op) {
        case StepOp::General: break;
        case StepOp::RoomEq: return w.current_room == step.p1;
        case StepOp::RoomGt: return w.current_room > step.p1;
        case StepOp::RoomLt: return w.current_room < step.p1;
        case StepOp::TurnsEq: return w.turn_count == step.p1;
        case StepOp::TurnsGt: return w.turn_count > step.p1;
        case StepOp::TurnsLt: return w.turn_count < step.p1;
        case StepOp::VarEq: return variable(step.p1) == step.p2;
        case StepOp::VarGt: return variable(step.p1) > step.p2;
        case StepOp::VarLt: return variable(step.p1) < step.p2;
        case StepOp::FlagOn: return flag(step.p1);
        case StepOp::FlagOff: return !flag(step.p1);
        case StepOp::NounCarried: {
            const int16_t at = w.nouns[static_cast<std::size_t>(step.p1 - FirstNoun)].location;
            if (w.is_noun(at)) break;  // inside another noun: the containers are climbed
            return at == Carried;
        }
        case StepOp::Chance: return step.p1 > static_cast<int16_t>(g.random.below(100));
        case StepOp::VarSet: fired(); variable(step.p1) = step.p2; return true;
        case StepOp::VarAdd: fired(); variable(step.p1) = wrap16(variable(step.p1) + step.p2); return true;
        case StepOp::VarSub: fired(); variable(step.p1) = wrap16(variable(step.p1) - step.p2); return true;
        case StepOp::FlagSet: fired(); flag(step.p1) = true; return true;
        case StepOp::FlagClear: fired(); flag(step.p1) = false; return true;
        case StepOp::Done: fired(); return false;
    }
    return perform_general_step(g, call, step, acted);
}

// The steps from `at` on with NOT and OR: a failed condition ends the
// command unless an OR chain is open; the first action after a chain
// decides it.
[[gnu::noinline]] bool run_joined_steps(Game& g, Call& call, const CommandStep* at, const CommandStep* end,
                                        bool acted) {
    bool ok = true, or_acc = false, in_or = false, group = false;
    for (; at != end; ++at) {
        const CommandStep& step = *at;
        ok = perform_step(g, call, step, acted);
        if (step.flags & CommandStep::Negated) ok = !ok;
        if (at + 1 == end) break;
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
}

// A head's word test: ANY fits every word. A head's word is never NoWord
// (such a command can fit no call and is compiled as HeadNever).
TALVO_HOT_INLINE bool fits(int16_t field, int word) { return field == AnyWord || field == word; }

// The scan as one run of the compiled program (world/command_program.h).
// The scan's place (the command and the last one to try) and
// the words' numbers are kept in locals; they are read back from the call
// only after a step of the decoded path that acted (it may have moved the
// scan or changed the words), and handed to it before such a step. Only
// such a step changes the words, so they are looked up again only after
// one. Watched: a tool watches which commands fire.
template <bool Watched>
void run_program(Game& g, Call& call) {
    World& w = g.world;
    const CommandCode& code = w.code;
    const ProgramStep* const base = code.program.steps.data();
    const uint32_t* const heads = code.program.heads.data();
    const int loaded = loaded_commands(g);
    // The words are looked up at the first head that tests them (a list of
    // commands under ANY ANY ANY never does).
    bool known = false;
    int verb = NoWord, noun = NoWord, object = NoWord;
    // The first command of the list is always tried; after it the scan
    // goes on while the command is below the list's last.
    int command = call.command;
    int stop = std::min(std::max(command + 1, call.last), loaded);
    const ProgramStep* op = base + heads[command + 1];
    bool chain = false, term = false;  // the open OR chain of a Joined step
    bool holds = false, acted = false;
    auto variable = [&w](int16_t index) -> int16_t& { return w.variables[static_cast<std::size_t>(index)]; };
    auto flag = [&w](int16_t index) -> bool& { return w.flags[static_cast<std::size_t>(index)]; };
    auto counter = [&w](int16_t index) { return w.counters[static_cast<std::size_t>(index)]; };

// A step that fails goes to the next head, op->c ops on.
#define HOLDS(test)            \
    if (!(test)) {             \
        op += op->c;           \
        DISPATCH();            \
    }                          \
    ++op;                      \
    DISPATCH()
#define FIRED() \
    if constexpr (Watched) note_fired(g, command)

#if defined(__GNUC__) && !defined(__EMSCRIPTEN__) && !defined(TALVO_SWITCH_DISPATCH)
#define TALVO_THREADED_OPS
    // Threaded: each op jumps straight to the next one's code. (WebAssembly
    // has no computed jumps: there the switch below is the better form.)
    static void* const labels[] = {
#define TALVO_PROGRAM_LABEL(name) &&op_##name,
        TALVO_PROGRAM_OPS(TALVO_PROGRAM_LABEL)
#undef TALVO_PROGRAM_LABEL
    };
#define OP(name) op_##name:
#define DISPATCH() goto* labels[static_cast<std::size_t>(op->op)]
#define END_OPS
    DISPATCH();
#else
#define OP(name) case ProgramOp::name:
#define DISPATCH() goto dispatch
#define END_OPS }
dispatch:
    switch (op->op) {
#endif
    OP(Head) {
        if (++command > stop) goto done;
        if (!known) {
            know_words(g, call);
            verb = call.word_numbers[0];
            noun = call.word_numbers[1];
            object = call.word_numbers[2];
            known = true;
        }
        if (!(fits(op->a, verb) && fits(op->b, noun) && fits(op->c, object))) {
            if (op->mode == 0) {
                op += op->aux;
                DISPATCH();
            }
            // The commands after it that test the same words are refused too.
            command = std::min(command + op->mode, stop);
            op = base + heads[command + 1];
            DISPATCH();
        }
        ++op;
        DISPATCH();
    }
    OP(HeadAny) {
        if (++command > stop) goto done;
        ++op;
        DISPATCH();
    }
    OP(HeadNever) {
        if (++command > stop) goto done;
        op += op->aux;
        DISPATCH();
    }
    OP(End) goto done;
    // A condition op fails or goes on; its InChain twin hands its truth to
    // the chain (join).
#define CONDITION(name, test) \
    OP(name) HOLDS(test);     \
    OP(name##InChain) {       \
        holds = (test);       \
        goto join;            \
    }
    CONDITION(RoomEq, w.current_room == op->a)
    CONDITION(RoomGt, w.current_room > op->a)
    CONDITION(RoomLt, w.current_room < op->a)
    CONDITION(TurnsEq, w.turn_count == op->a)
    CONDITION(TurnsGt, w.turn_count > op->a)
    CONDITION(TurnsLt, w.turn_count < op->a)
    CONDITION(VarEq, variable(op->a) == op->b)
    CONDITION(VarGt, variable(op->a) > op->b)
    CONDITION(VarLt, variable(op->a) < op->b)
    CONDITION(CounterEq, counter(op->a) == op->b)
    CONDITION(CounterGt, counter(op->a) > op->b)
    CONDITION(CounterLt, counter(op->a) < op->b)
    CONDITION(FlagOn, flag(op->a))
    CONDITION(FlagOff, !flag(op->a))
    CONDITION(Chance, op->a > static_cast<int16_t>(g.random.below(100)))
    CONDITION(NounIs, g.parse.noun_number == op->a)
    CONDITION(ObjectIs, g.parse.object_number == op->a)
    CONDITION(FirstTurn, g.turn.first_turn)
    CONDITION(CarryingSomething, w.carried_count > 0)
    CONDITION(CarryingNothing, w.carried_count < 1)
    CONDITION(Present, metacmd::present(g, op->a))
#undef CONDITION
    // A noun inside another: the containers are climbed on the decoded path.
    OP(NounCarried) {
        const int16_t at = w.nouns[static_cast<std::size_t>(op->a)].location;
        if (at == Carried) {
            ++op;
            DISPATCH();
        }
        if (w.is_noun(at)) goto general;
        op += op->c;
        DISPATCH();
    }
    OP(NounCarriedInChain) {
        const int16_t at = w.nouns[static_cast<std::size_t>(op->a)].location;
        if (at != Carried && w.is_noun(at)) goto joined;
        holds = at == Carried;
        goto join;
    }
    OP(VarSet) {
        FIRED();
        variable(op->a) = op->b;
        ++op;
        DISPATCH();
    }
    OP(VarAdd) {
        FIRED();
        variable(op->a) = wrap16(variable(op->a) + op->b);
        ++op;
        DISPATCH();
    }
    OP(VarSub) {
        FIRED();
        variable(op->a) = wrap16(variable(op->a) - op->b);
        ++op;
        DISPATCH();
    }
    OP(FlagSet) {
        FIRED();
        flag(op->a) = true;
        ++op;
        DISPATCH();
    }
    OP(FlagClear) {
        FIRED();
        flag(op->a) = false;
        ++op;
        DISPATCH();
    }
    OP(AddPoints) {
        FIRED();
        w.bonus_points = wrap16(w.bonus_points + op->a);
        ++op;
        DISPATCH();
    }
    OP(PrintMessage) {
        FIRED();
        print_description(g, DescrKind::Message, op->a);
        ++op;
        DISPATCH();
    }
    OP(Done) {
        FIRED();
        op += op->c;
        DISPATCH();
    }
    OP(General) {
    general:
        call.command = command;
        acted = false;
        holds = perform_general_step(g, call, code.steps[op->aux], acted);
        if (acted) goto read_back;
        HOLDS(holds);
    }
    OP(Joined) {
    joined:
        call.command = command;
        acted = false;
        holds = perform_step(g, call, code.steps[op->aux], acted);
        goto join;
    }
    OP(RunCommand) {
        call.command = command;
        const DecodedCommand& decoded = code.commands[op->aux];
        const CommandStep* const first = code.steps.data() + decoded.first_step;
        holds = false;
        acted = run_joined_steps(g, call, first, first + decoded.step_count, false);
        if (acted) goto read_back;
        op += op->c;
        DISPATCH();
    }
    END_OPS

    // A step under NOT or in an OR chain: its truth joins the chain as the
    // op's mode says (ChainMode, NOT in bit 0).
    static_assert(static_cast<int>(ChainMode::Start) == 1 && static_cast<int>(ChainMode::And) == 2 &&
                  static_cast<int>(ChainMode::Next) == 3 && static_cast<int>(ChainMode::Close) == 4);
join:
#if defined(TALVO_THREADED_OPS)
    {
        static void* const modes[] = {&&join_plain,     &&join_plain_not, &&join_start, &&join_start_not,
                                      &&join_and,       &&join_and_not,   &&join_next,  &&join_next_not,
                                      &&join_close,     &&join_close_not};
        goto* modes[op->mode];
    }
#else
    switch (op->mode) {
        case 0: goto join_plain;
        case 1: goto join_plain_not;
        case 2: goto join_start;
        case 3: goto join_start_not;
        case 4: goto join_and;
        case 5: goto join_and_not;
        case 6: goto join_next;
        case 7: goto join_next_not;
        case 8: goto join_close;
        default: goto join_close_not;
    }
#endif
#define JOIN_MODES(suffix, truth)                \
    join_plain##suffix:                          \
    HOLDS(truth);                                \
    join_start##suffix:                          \
    chain = (truth);                             \
    term = true;                                 \
    ++op;                                        \
    DISPATCH();                                  \
    join_and##suffix:                            \
    term = term && (truth);                      \
    ++op;                                        \
    DISPATCH();                                  \
    join_next##suffix:                           \
    chain = chain || (term && (truth));          \
    term = true;                                 \
    ++op;                                        \
    DISPATCH();                                  \
    join_close##suffix:                          \
    HOLDS(chain || (term && (truth)));
    JOIN_MODES(, holds)
    JOIN_MODES(_not, !holds)
#undef JOIN_MODES

read_back:
    // A step that acted: the scan may have stopped or moved (REDIRECT,
    // which also ends its command), the words may have changed.
    if (call.stop_scan) return;
    known = false;
    stop = std::min(call.last, loaded);
    if (holds) {
        ++op;
    } else {
        command = call.command;
        op = base + heads[command + 1];
    }
    DISPATCH();

done:
    call.command = command;
#undef OP
#undef DISPATCH
#undef END_OPS
#undef TALVO_THREADED_OPS
#undef HOLDS
#undef FIRED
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
    call.watched = !g.world.fired_commands.empty();
    const int index = list != 0 ? list : list_of_verb(g.world, verb, call.word_numbers[0]);
    call.trace = g.world.flags[0];
    if (call.trace) trace_heading(g, call, index);
    if (!metacmd::start_list(g, call, index)) return true;
    // The trace prints from the records; so does a world whose commands
    // were never decoded.
    if (!call.trace && g.world.code.program.heads.size() == static_cast<std::size_t>(loaded_commands(g)) + 2) {
        if (call.watched) {
            run_program<true>(g, call);
        } else {
            run_program<false>(g, call);
        }
        return !call.ends_turn;
    }

    // The commands of the list in order, the first one always; a REDIRECT
    // moves the scan to another list on the way.
    do {
        ++call.command;
        if (call.command > loaded_commands(g)) break;
        try_command(g, call);
        if (call.stop_scan) break;
    } while (call.command < call.last && call.command < MaxCommands);
    return !call.ends_turn;
}

bool execute_meta_commands(Game& g, WordStr& verb, WordStr& noun, WordStr& object) {
    return execute_meta_commands(g, verb, noun, object, g.parse.addressee, g.parse.addressee);
}

}  // namespace talvo
