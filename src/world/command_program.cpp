#include "world/command_program.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "world/indexes.h"
#include "world/tables.h"
#include "world/tokens.h"
#include "world/world.h"

namespace talvo {

namespace {

enum TokenNumber : int {
#define TALVO_PROGRAM_TOKEN(name, number, group, first, second) name = number,
    TALVO_TOKENS(TALVO_PROGRAM_TOKEN)
#undef TALVO_PROGRAM_TOKEN
};

constexpr bool is_action(int token) { return token >= FirstActionToken && token <= LastToken; }

// The op of a step that holds or fails, or General. The operands an op
// reads without a check were checked here.
ProgramStep step_op(const World& w, const CommandStep& step) {
    ProgramStep op;
    op.a = step.p1;
    op.b = step.p2;
    switch (step.op) {
        case StepOp::General: break;
        case StepOp::RoomEq: op.op = ProgramOp::RoomEq; return op;
        case StepOp::RoomGt: op.op = ProgramOp::RoomGt; return op;
        case StepOp::RoomLt: op.op = ProgramOp::RoomLt; return op;
        case StepOp::TurnsEq: op.op = ProgramOp::TurnsEq; return op;
        case StepOp::TurnsGt: op.op = ProgramOp::TurnsGt; return op;
        case StepOp::TurnsLt: op.op = ProgramOp::TurnsLt; return op;
        case StepOp::VarEq: op.op = ProgramOp::VarEq; return op;
        case StepOp::VarGt: op.op = ProgramOp::VarGt; return op;
        case StepOp::VarLt: op.op = ProgramOp::VarLt; return op;
        case StepOp::FlagOn: op.op = ProgramOp::FlagOn; return op;
        case StepOp::FlagOff: op.op = ProgramOp::FlagOff; return op;
        case StepOp::NounCarried:
            op.op = ProgramOp::NounCarried;
            op.a = static_cast<int16_t>(step.p1 - FirstNoun);
            return op;
        case StepOp::Chance: op.op = ProgramOp::Chance; return op;
        case StepOp::VarSet: op.op = ProgramOp::VarSet; return op;
        case StepOp::VarAdd: op.op = ProgramOp::VarAdd; return op;
        case StepOp::VarSub: op.op = ProgramOp::VarSub; return op;
        case StepOp::FlagSet: op.op = ProgramOp::FlagSet; return op;
        case StepOp::FlagClear: op.op = ProgramOp::FlagClear; return op;
        case StepOp::Done: op.op = ProgramOp::Done; return op;
    }
    const bool counter = step.p1 >= 0 && step.p1 < CounterCount;
    op.op = ProgramOp::General;
    switch (step.token) {
        case COUNTER_EQ:
            if (counter) op.op = ProgramOp::CounterEq;
            break;
        case COUNTER_GT:
            if (counter) op.op = ProgramOp::CounterGt;
            break;
        case COUNTER_LT:
            if (counter) op.op = ProgramOp::CounterLt;
            break;
        case NOUN_IS: op.op = ProgramOp::NounIs; break;
        case OBJECT_IS: op.op = ProgramOp::ObjectIs; break;
        case FIRST_TURN: op.op = ProgramOp::FirstTurn; break;
        case CARRYING_SOMETHING: op.op = ProgramOp::CarryingSomething; break;
        case CARRYING_NOTHING: op.op = ProgramOp::CarryingNothing; break;
        case IS_PRESENT:
            if (w.is_thing(step.p1)) op.op = ProgramOp::Present;
            break;
        case ADD_POINTS: op.op = ProgramOp::AddPoints; break;
        case PRINT_MESSAGE:
            if (step.p1 >= 1 && step.p1 <= MessageCount) op.op = ProgramOp::PrintMessage;
            break;
        default: break;
    }
    return op;
}

// The steps of one command. The way each step joins an OR chain follows
// from the flags alone: a chain opens at the first OR and closes at the
// step before the next action. The last step's truth decides nothing (the
// command ends after it either way), so it is always a plain op. False
// when an action stands under NOT or inside a chain before the last step:
// such a command runs from its decoded steps.
bool compile_steps(const World& w, std::span<const CommandStep> steps, uint16_t first, std::vector<ProgramStep>& out) {
    bool in_chain = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CommandStep& step = steps[i];
        ProgramStep op = step_op(w, step);
        op.aux = static_cast<uint16_t>(first + i);
        ChainMode mode = ChainMode::Plain;
        if (i + 1 < steps.size()) {
            if (in_chain) {
                if (step.flags & CommandStep::EndsOr) {
                    mode = ChainMode::Close;
                    in_chain = false;
                } else {
                    mode = (step.flags & CommandStep::OrFollows) ? ChainMode::Next : ChainMode::And;
                }
            } else if (step.flags & CommandStep::OrFollows) {
                mode = ChainMode::Start;
                in_chain = true;
            }
            const bool negated = (step.flags & CommandStep::Negated) != 0;
            if (mode != ChainMode::Plain || negated) {
                if (is_action(step.token)) return false;
                op.op = is_condition_op(op.op) ? chain_twin(op.op) : ProgramOp::Joined;
                op.mode = static_cast<uint8_t>((static_cast<int>(mode) << 1) | (negated ? 1 : 0));
            }
        }
        out.push_back(op);
    }
    return true;
}

}  // namespace

void compile_program(const World& w, CommandCode& code) {
    CommandProgram& program = code.program;
    program.steps.clear();
    program.heads.clear();
    if (code.commands.empty()) return;
    if (w.words.size() > std::numeric_limits<int16_t>::max()) return;
    program.heads.resize(code.commands.size() + 1);
    program.steps.reserve(code.steps.size() + code.commands.size() + 1);  // a head a command, an op a step, End
    for (std::size_t c = 1; c < code.commands.size(); ++c) {
        const DecodedCommand& d = code.commands[c];
        const auto head = program.steps.size();
        program.heads[c] = static_cast<uint32_t>(head);
        ProgramStep h;
        h.a = static_cast<int16_t>(d.verb);
        h.b = static_cast<int16_t>(d.noun);
        h.c = static_cast<int16_t>(d.object);
        const bool never = d.redirect_target || d.verb == NoWord || d.noun == NoWord || d.object == NoWord;
        h.op = never ? ProgramOp::HeadNever : d.any_words ? ProgramOp::HeadAny : ProgramOp::Head;
        program.steps.push_back(h);
        if (!never && !compile_steps(w, code.steps_of(d), d.first_step, program.steps)) {
            program.steps.resize(head + 1);
            ProgramStep whole;
            whole.op = ProgramOp::RunCommand;
            whole.aux = static_cast<uint16_t>(c);
            program.steps.push_back(whole);
        }
        const std::size_t end = program.steps.size();
        program.steps[head].aux = static_cast<uint16_t>(end - head);
        for (std::size_t at = head + 1; at < end; ++at) program.steps[at].c = static_cast<int16_t>(end - at);
    }
    program.heads[0] = program.heads.size() > 2 ? program.heads[1] : 0;
    program.heads.back() = static_cast<uint32_t>(program.steps.size());
    // A head's mode: how many of the commands right after it test the same
    // three words (a call whose words this head refuses skips them all).
    for (std::size_t c = program.heads.size() - 2; c >= 2; --c) {
        ProgramStep& before = program.steps[program.heads[c - 1]];
        const ProgramStep& after = program.steps[program.heads[c]];
        if (before.op == ProgramOp::Head && after.op == ProgramOp::Head && before.a == after.a && before.b == after.b &&
            before.c == after.c) {
            before.mode = static_cast<uint8_t>(std::min(after.mode + 1, 255));
        }
    }
    program.steps.push_back(ProgramStep{});  // End
}

}  // namespace talvo
