// The speed of talvo-check --explore: the demo searched breadth first to a
// budget of states, each command played in memory (the state put back as
// undo does, one prompt, the state taken). Reports the states found and the
// commands tried per second; the default budget of 100,000 states takes
// commands / (commands per second) seconds. And the speed of the checks'
// expressions: a plain one and ones that make a backtracking matcher take
// exponential time, searched in a 10,000-character text (bytes per second,
// and steps of the program times characters per second).
#include <benchmark/benchmark.h>

#include <sstream>

#include "explorer.h"
#include "pattern.h"

namespace {

void BM_ExploreDemo(benchmark::State& state) {
    const long budget = state.range(0);
    long states = 0, commands = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::string error;
        talvo::check::ExploreSummary summary =
            talvo::check::explore(TALVO_DEMO_SOURCE, {.max_states = budget}, out, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        states += summary.states;
        commands += summary.commands;
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["commands"] = benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreDemo)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PatternSearch(benchmark::State& state) {
    const char* expressions[] = {"^You are in the (hall|cellar)\\.$",
                                 "(a|a)*b",
                                 "(x+x+)+y",
                                 "(a?){100}a{100}b",
                                 "(.*){20}z",
                                 "((a{49}){20}){5}b"};
    const char* expression = expressions[state.range(0)];
    const std::string text = state.range(0) == 2 ? std::string(10000, 'x') : std::string(10000, 'a');
    std::string fault;
    const std::optional<talvo::check::Pattern> pattern = talvo::check::Pattern::compile(expression, fault);
    if (!pattern) {
        state.SkipWithError(fault.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(pattern->search(text));
    state.SetLabel(std::string(expression) + ", " + std::to_string(pattern->size()) + " steps");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["steps x chars"] = benchmark::Counter(
        static_cast<double>(state.iterations() * text.size() * pattern->size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PatternSearch)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
