// Simulated seasons through the game's controllers, as glimmora-sim plays them: one player of a
// policy over 30 days on the virtual clock, dailies, matches, store and roadmap included. Prints
// matches and player-days per second on one core. Goal for the regular policy: 1,000 players x
// 30 days in under a minute on 2 cores, so at least 2,500 matches per second here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>

#include "bench_support.h"
#include "platform/log.h"
#include "sim/policy.h"
#include "sim/run.h"
#include "sim/season.h"

namespace {

constexpr int kDays = 30;

void BM_Season(benchmark::State& state) {
    static const sim::RunContent content;
    if (!content.ok()) {
        state.SkipWithError("the built-in content does not read");
        return;
    }
    const sim::Policy& policy = sim::Policies()[static_cast<size_t>(state.range(0))];
    const sim::RemoteValues builtin;
    uint64_t player = 0;
    long long matches = 0;
    for (auto _ : state) {
        const sim::SeasonSetup setup{
            &content.content(), &builtin, kDays,
            sim::PlayerSeed(1, static_cast<size_t>(state.range(0)), static_cast<int>(player++))};
        const sim::PlayerSeason season = sim::PlaySeason(setup, policy);
        for (const sim::DayStats& day : season.days) matches += day.matches;
    }
    state.SetLabel(policy.name);
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["player-days/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kDays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Season)->DenseRange(0, 3)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
