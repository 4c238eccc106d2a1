// The decoded meta-commands compiled into one flat program, the form the
// interpreter runs when no trace is asked for.
//
// Every command is a head followed by its steps, in the order of the
// records; the heads of commands 1..command_count and a final End are
// found through `heads`. A head ends the scan when its command lies beyond
// the list and tests the three words; a step that fails goes to the next
// head (each op knows how far it is), a step that holds goes on to the
// next op, and the last step of a command falls through into the next
// head. The operands are resolved at compile time (a noun's index, a
// variable's or flag's slot, checked to be in range), so that an op is a
// load, a test and a jump to the next op.
//
// A step with NOT before it, or inside an OR chain, is the InChain twin of
// its condition op (or a Joined op where it has none): its truth (NOT
// applied) goes into the chain's result as `mode` says.
// A command whose actions stand under NOT or inside a chain (other than as
// its last step) runs whole from its decoded steps (RunCommand). Anything
// the program has no op for is a General op that does the decoded step.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace talvo {

struct World;
struct CommandCode;

// The conditions with an op of their own: a = the first operand (an index
// where it names a slot), b = the second. Each has a twin, NAMEInChain,
// for a step under NOT or in an OR chain (its `mode`).
// clang-format off
#define TALVO_PROGRAM_CONDITIONS(X, S)                                                                      \
    X(RoomEq##S) X(RoomGt##S) X(RoomLt##S) X(TurnsEq##S) X(TurnsGt##S) X(TurnsLt##S) X(VarEq##S)           \
    X(VarGt##S) X(VarLt##S) X(CounterEq##S) X(CounterGt##S) X(CounterLt##S) X(FlagOn##S) X(FlagOff##S)     \
    X(NounCarried##S) X(Chance##S) X(NounIs##S) X(ObjectIs##S) X(FirstTurn##S) X(CarryingSomething##S)    \
    X(CarryingNothing##S) X(Present##S)

#define TALVO_PROGRAM_OPS(X)                                                                                \
    /* heads: the end of the list, the words, the next head */                                            \
    X(Head) X(HeadAny) X(HeadNever) X(End)                                                                 \
    TALVO_PROGRAM_CONDITIONS(X, ) TALVO_PROGRAM_CONDITIONS(X, InChain)                                     \
    /* actions */                                                                                          \
    X(VarSet) X(VarAdd) X(VarSub) X(FlagSet) X(FlagClear) X(AddPoints) X(PrintMessage) X(Done)            \
    /* the decoded step aux: General, or Joined under NOT or in a chain; the command aux: RunCommand */    \
    X(General) X(Joined) X(RunCommand)
// clang-format on

enum class ProgramOp : uint8_t {
#define TALVO_PROGRAM_OP_NAME(name) name,
    TALVO_PROGRAM_OPS(TALVO_PROGRAM_OP_NAME)
#undef TALVO_PROGRAM_OP_NAME
};

// The twin of a condition op for a step under NOT or in a chain.
[[nodiscard]] constexpr ProgramOp chain_twin(ProgramOp condition) {
    return static_cast<ProgramOp>(static_cast<int>(condition) + static_cast<int>(ProgramOp::RoomEqInChain) -
                                  static_cast<int>(ProgramOp::RoomEq));
}
[[nodiscard]] constexpr bool is_condition_op(ProgramOp op) {
    return op >= ProgramOp::RoomEq && op < ProgramOp::RoomEqInChain;
}

// How a Joined step's truth joins the chain: bit 0 is NOT, the rest one of
// these.
enum class ChainMode : uint8_t {
    Plain,  // a failure ends the command
    Start,  // the first term of a chain: the chain's result so far
    And,    // inside a term: and-ed into the term
    Next,   // the last step of a term before an OR: the term or-ed into the chain
    Close,  // the last step of the chain: the command ends unless the chain holds
};

struct ProgramStep {
    ProgramOp op = ProgramOp::End;
    // InChain and Joined: NOT in bit 0, ChainMode above it. Head: how many
    // commands right after it test the same three words.
    uint8_t mode = 0;
    uint16_t aux = 0;  // heads: the ops to the next head; General, Joined: the decoded step; RunCommand: the command
    int16_t a = 0;     // heads: the verb's word number (or AnyWord); steps: the first operand
    int16_t b = 0;     // heads: the noun's; steps: the second operand
    int16_t c = 0;     // heads: the object's; steps: the ops to the next head
};

struct CommandProgram {
    std::vector<ProgramStep> steps;
    // The place of the head of each command 1..command_count in steps, and
    // of the End after them; empty when the program was not built.
    std::vector<uint32_t> heads;
};

// Compiles the decoded commands of the world (code.commands, code.steps).
// The program stays empty for a world whose words do not fit in 16 bits.
void compile_program(const World& world, CommandCode& code);

}  // namespace talvo
