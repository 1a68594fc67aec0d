// Whole matches through the real controllers, without drawing: the match's catalogue is built,
// the player dresses by the outfit rules (one item per offered category, a dress set or
// separates), submits, the competitor is dressed by the win draw, both are graded, the verdict is
// booked, the prize is collected and a won match fills the gift box. Preferences live in memory
// and analytics go nowhere, so the figure is the game's own rules. Prints matches per second on
// one core (goal: at least 200).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench_support.h"
#include "competition/competitor_model.h"
#include "competition/gift_box_progress.h"
#include "competition/result_reward.h"
#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "engine/random.h"
#include "fakes/fake_preferences.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/type_index.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/counting_analytics.h"
#include "platform/desktop/desktop_files.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"

namespace {

namespace fs = std::filesystem;

// The Evening Gala with the gem prize row (50 % base, +15 % per loss): sure wins and open
// matches mixed, as a seasoned player meets them.
constexpr int kTask = 22;

// The long-lived state of a run: content read once, as the home screen leaves it for a match.
struct Game {
    explicit Game(uint64_t seed) : random(seed) {
        const fs::path data = fs::temp_directory_path() / "glimmora_verdict_bench";
        files = std::make_unique<plat::DesktopFiles>(
            plat::FileLocations{data / "data", data / "cache", {}});
        services.preferences = &prefs;
        services.files = files.get();
        services.analytics = &analytics;
        services.clock = &clock;
        services.random = &random;
        remote = std::make_unique<glim::RemoteConfigController>(services);
        loader = std::make_unique<glim::LoadDataController>(services);
        game = std::make_unique<glim::GameManager>(services);
        tracking = std::make_unique<glim::LogTrackingEvent>(services);
        Read("topics.json", remote->topicData);
        for (const glim::Topic& topic : remote->topicData.topics)
            loader->topicData[topic.id] = topic;
        Read("tasks.json", loader->taskData);
        for (const glim::Types& types : loader->taskData.types) loader->typeData[types.id] = types;
        for (const glim::TaskGame& task : loader->taskData.tasks) {
            if (task.id == kTask) loader->task = task;
        }
        loader->SetTopicByTask();
        prefs.SetBool("IS_TUT_DONE", true);
    }
    template <class T>
    void Read(const std::string& name, T& out) {
        auto bytes = files->ReadBuiltin(name);
        if (!bytes || !glim::ParseJson(std::string(bytes->begin(), bytes->end()), out, name)) {
            std::cerr << "cannot read the built-in " << name << "\n";
            std::exit(1);
        }
    }

    // Preferences in memory: the storage of a real device is not what is measured.
    plat::FakePreferences prefs;
    plat::CountingAnalytics analytics;
    plat::VirtualClock clock{1767225600.0};
    eng::Random random;
    std::unique_ptr<plat::DesktopFiles> files;
    glim::Services services;
    std::unique_ptr<glim::RemoteConfigController> remote;
    std::unique_ptr<glim::LoadDataController> loader;
    std::unique_ptr<glim::GameManager> game;
    std::unique_ptr<glim::LogTrackingEvent> tracking;
};

// One match from scene start to the collected prize; true when the player won.
bool PlayMatch(Game& g) {
    namespace T = glim::TypeIndex;
    // Scene start, in the order the match scene brings its controllers up.
    glim::ItemController items(g.services, nullptr, nullptr);
    items.Start();
    glim::ScoreController score(g.services);
    score.SetDefaultScore();
    score.ApplyDefaultScores();
    glim::GameController match(g.services);
    match.RestoreRegisters();
    match.FixPrize();
    glim::WinRateController rate(g.services);
    rate.Start();
    glim::CompetitorModel competitor(g.services, nullptr);
    competitor.Start();

    // The player dresses: one item of every offered category, a dress set or separates.
    const bool dress = g.random.Range(0, 2) == 1;
    const int count = static_cast<int>(g.loader->taskData.types.size());
    for (int position = 0; position < count; ++position) {
        if (!items.Offered(position) || position == T::Accessory) continue;
        if (dress ? (position == T::Top || position == T::Bottom) : position == T::DressSet)
            continue;
        const int id = items.TypeIdAt(position);
        const std::vector<glim::Item>* list = items.ItemsOf(id);
        if (list == nullptr || list->empty()) continue;
        const glim::Item& item =
            (*list)[static_cast<size_t>(g.random.Range(0, static_cast<int>(list->size())))];
        items.idItemSelected[id] = item.id;
        score.SetScore(glim::ScoreController::PlayerID, id, item);
    }

    // Submit, verdict, prize.
    competitor.RandomItem();
    score.GradingModel();
    const bool won = score.playerScore >= score.competitorScore;
    match.Winner(won);
    const int prize =
        glim::ResultReward::Prize(won, match.rewardValue, g.remote->lost_percent_softCurrency);
    glim::ResultReward reward(g.services, won, prize, match.rewardType, false);
    reward.Collect();
    if (won) {
        glim::GiftBoxProgress gift(g.services, g.remote->giftBox, score.playerScore);
        gift.StartCount();
        while (!gift.Tick(0.02f)) {
        }
        if (gift.CountDone()) gift.Claim(false);
    }
    return won;
}

void BM_WholeMatch(benchmark::State& state) {
    Game game(20260101);
    long long wins = 0;
    for (auto _ : state) wins += PlayMatch(game) ? 1 : 0;
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeMatch)->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
