// Match setup: reading a topic's item catalogue with the price rules and building the topic
// maps, against merely parsing the same bytes with nlohmann/json (the floor). Prints the
// median of each and the ratio setup / parse.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/hooks.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace {

namespace fs = std::filesystem;

// Built-in content held in memory, so the disk stays out of the measurement.
class MemoryFiles : public plat::Files {
  public:
    fs::path DataDir() const override { return "/mem/data"; }
    fs::path CacheDir() const override { return "/mem/cache"; }
    fs::path ContentDir() const override { return "/mem/content"; }
    std::optional<fs::path> PathOf(Area, std::string_view name) const override {
        return fs::path("/mem/data") / std::string(name);
    }
    // The braces make an empty optional, that is "no such file", not a file of zero bytes.
    std::optional<plat::Bytes> ReadFile(Area, std::string_view) const override { return {}; }
    bool WriteFile(Area, std::string_view, std::span<const uint8_t>) override { return false; }
    bool FileExists(Area, std::string_view) const override { return false; }
    bool RemoveFile(Area, std::string_view) override { return false; }
    // Looks up the exact name and hands out a copy of the bytes, so the stored catalogue stays
    // intact for the next loader. An unknown name gives nullopt.
    std::optional<plat::Bytes> ReadBuiltin(std::string_view name) const override {
        auto it = builtin.find(std::string(name));
        if (it == builtin.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, plat::Bytes> builtin;
};

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The largest built-in item catalogue.
std::string LargestBuiltinTopic() {
    fs::path best;
    for (const auto& e : fs::directory_iterator(fs::path(GLIMMORA_CONTENT_DIR) / "builtin")) {
        const auto name = e.path().filename().string();
        if (!name.starts_with("topic_")) continue;
        // Compares sizes in bytes, not numbers of items; the first file found wins a tie. The
        // check for an empty `best` comes first because file_size would throw on an empty path.
        if (best.empty() || fs::file_size(e.path()) > fs::file_size(best)) best = e.path();
    }
    return ReadText(best);
}

// 5,000 items in 25 categories, shaped like the built-in ones.
std::string GeneratedCatalogue() {
    nlohmann::json types = nlohmann::json::array();
    // The id runs on across the categories, from 100000 to 104999, so no two items share one.
    int id = 100000;
    for (int t = 0; t < 25; ++t) {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 200; ++i, ++id) {
            // A list of pairs that each begin with a string becomes a JSON object; lists such as
            // the models' {1, 2} become arrays. The remainders of `i` vary the fields: item 5 of a
            // category costs 125, item 4 is free, and item 9 is free as well because 9 % 9 is 0.
            items.push_back(
                {{"id", id},
                 {"image", "uploads/item/item_" + std::to_string(id) + ".png.bytes"},
                 {"price", (i % 4 == 0) ? 0 : 25 * (i % 9)},
                 {"price_unit", i % 3 == 0 ? "2" : "1"},
                 {"pos_x", 375.5 + i},
                 {"pos_y", 512.25 - i},
                 {"styles", {{{"id", 4}, {"score", 7.5}}, {{"id", 5}, {"score", 3.0}}}},
                 {"thumb_top",
                  i % 5 == 0 ? "uploads/item/top_" + std::to_string(id) + ".png.bytes" : ""},
                 {"thumb_bottom", "uploads/item/thumb_" + std::to_string(id) + ".png.bytes"},
                 {"level_unlock", i % 30},
                 {"in_local", 1},
                 {"models", {1, 2}},
                 {"vip", i % 17 == 0 ? 1 : 0}});
        }
        // The first category has type 41 and the others 2 to 25, so type 1 does not occur. Moving
        // `items` spares a copy of its 200 objects.
        types.push_back({{"type", t == 0 ? 41 : t + 1}, {"items", std::move(items)}});
    }
    // Indented by one space per level, so the whitespace is part of the bytes that are parsed and
    // counted.
    return nlohmann::json{{"version", 1}, {"types", std::move(types)}}.dump(1);
}

// Everything a loader needs to set up topic 1 without disk or network. The members are destroyed
// in reverse order, so the loader goes before the remote config, the services and the files it was
// built on.
struct Setup {
    explicit Setup(const std::string& catalogue) : text(catalogue) {
        // The 1 in the name is the topic id that FreshLoader puts into the loader's task.
        files.builtin["topic_1.json"] = plat::Bytes(text.begin(), text.end());
        services.files = &files;
        remote = std::make_unique<glim::RemoteConfigController>(services);
        // Fixed ratios other than 1 give the price rules real arithmetic to do, and the same
        // arithmetic in every run.
        remote->item_soft_price_ratio = 1.5f;
        remote->item_hard_price_ratio = 0.8f;
        remote->change_free_item_price = 50;
        // The sale has to be assigned before the next line can reach into it.
        remote->saleOff = glim::SaleOff{};
        remote->saleOff->discount_ratio = 0.5f;
        // The hook is set on an object reached through Get(), not on this Setup. It captures
        // nothing, so it can outlive the Setup that installed it.
        glim::Hooks::Get().refreshSaleoffDiscount = [] { return true; };
        FreshLoader();
    }
    // A loader that has read no catalogue yet, as at the first match of a run.
    void FreshLoader() {
        // With the assignment alone, the new loader would be constructed while the old one was
        // still alive. Resetting first means that only one exists at a time.
        loader.reset();
        loader = std::make_unique<glim::LoadDataController>(services);
        glim::Topic topic;
        topic.id = 1;
        // Factors rise from 1.1 for type 1 to 3.6 for type 26. They must be filled in before the
        // topic is copied into topicData below.
        for (int t = 1; t <= 26; ++t) topic.factor_types.push_back({t, 1.0f + t / 10.0f});
        loader->topicData[1] = topic;
        loader->task.require_topic = 1;
    }
    std::string text;
    MemoryFiles files;
    glim::Services services;
    std::unique_ptr<glim::RemoteConfigController> remote;
    std::unique_ptr<glim::LoadDataController> loader;
};

// Both texts are made on the first call, whichever is asked for, and live until the process ends,
// so the references stay valid. The callers fetch theirs before their timed loops.
const std::string& Catalogue(int which) {
    static const std::string builtin = LargestBuiltinTopic();
    static const std::string generated = GeneratedCatalogue();
    return which == 0 ? builtin : generated;
}

// The first match on the topic in a run: the catalogue is read.
void BM_MatchSetup(benchmark::State& state) {
    Setup setup(Catalogue(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Replacing the loader, and so destroying the previous one with its catalogue, is kept off
        // the clock.
        state.PauseTiming();
        setup.FreshLoader();
        state.ResumeTiming();
        setup.loader->SetTopicByTask();
        benchmark::DoNotOptimize(setup.loader->itemData.types.data());
    }
    // Iterations times the size of the text, which gives a throughput in catalogue bytes that can
    // be compared with BM_ParseOnly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(setup.text.size()));
}

// A later match on the same topic: the catalogue read before is copied and priced.
void BM_MatchSetupAgain(benchmark::State& state) {
    Setup setup(Catalogue(static_cast<int>(state.range(0))));
    // This untimed call does the first read. The loop keeps the same loader, so each timed call
    // finds the topic already read.
    setup.loader->SetTopicByTask();
    for (auto _ : state) {
        setup.loader->SetTopicByTask();
        benchmark::DoNotOptimize(setup.loader->itemData.types.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(setup.text.size()));
}

// `doc` dies at the end of each pass, so freeing the parsed tree is timed along with building it.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = Catalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Range 0: the largest built-in topic; 1: the generated 5,000-item catalogue.
BENCHMARK(BM_MatchSetup)->Arg(0)->Arg(1)->Repetitions(15)->Unit(benchmark::kMicrosecond);
// The three share their arguments and unit because main() pairs them by argument, divides the
// medians and prints them as microseconds.
BENCHMARK(BM_ParseOnly)->Arg(0)->Arg(1)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchSetupAgain)->Arg(0)->Arg(1)->Repetitions(15)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The bench's services hold no remote defaults; their warnings are not the subject here.
    plat::Log().set_level(spdlog::level::err);
    // Tabular alone replaces the default of colour and table, so the report is printed without
    // colour codes.
    bench::MedianReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* names[] = {"largest built-in topic", "generated 5,000 items"};
    for (int i = 0; i < 2; ++i) {
        // The argument is part of the benchmark's name, so i = 1 looks up "BM_MatchSetup/1", the
        // generated catalogue.
        const std::string arg = "/" + std::to_string(i);
        auto setup = reporter.medians.find("BM_MatchSetup" + arg);
        auto parse = reporter.medians.find("BM_ParseOnly" + arg);
        // A ratio needs both medians; when a filter left either out, this catalogue gets no line.
        if (setup == reporter.medians.end() || parse == reporter.medians.end()) continue;
        std::cout << names[i] << ": setup " << setup->second << " us, parse " << parse->second
                  << " us, ratio " << setup->second / parse->second << " (target <= 1.5)";
        // The later match is an optional addition to the line, and its absence does not suppress
        // the ratio.
        if (auto again = reporter.medians.find("BM_MatchSetupAgain" + arg);
            again != reporter.medians.end()) {
            std::cout << "; a later match on the topic " << again->second << " us";
        }
        std::cout << "\n";
    }
    benchmark::Shutdown();
    return 0;
}
