// The speed of talvo-check --explore: the demo searched breadth first to a
// budget of states, each command played in memory (the state put back as
// undo does, one prompt, the state taken). Reports the states found and the
// commands tried per second; the default budget of 100,000 states takes
// commands / (commands per second) seconds.
#include <benchmark/benchmark.h>

#include <sstream>

#include "explorer.h"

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

}  // namespace
