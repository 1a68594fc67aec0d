// The lookbook in the real store on disk, full at its 500 looks, each the worst case of a whole
// catalogue worn on both sides (35 graded categories): keeping one more look (written with the
// oldest let go, one transaction) and reading the whole book, which the panel does once when it
// opens (the filters pick from what was read). Goals: a kept look within the time of one
// committed write (< 10 ms); the panel's read within a tenth of a second or so (< 150 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "competition/lookbook.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir() {
    std::string tmpl = (fs::temp_directory_path() / "glimmora-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// A look as the verdict keeps one: every category of the Evening Gala on both sides.
glim::LookbookEntry Look(int n) {
    glim::LookbookEntry entry;
    entry.time = 1767225600.0 + n;
    entry.topic = 2 + n % 3;
    entry.topicName = "Evening Gala";
    entry.task = 21;
    entry.won = n % 3 != 0;
    entry.playerName = "Aria";
    entry.competitorName = "Opponent";
    for (int type = 1; type <= 35; ++type) {
        glim::BreakdownLine line;
        line.type = type;
        line.name = "Category " + std::to_string(type);
        line.factor = 1.2f;
        line.player = {.item = 1000 + type,
                       .thumb = "uploads/item/dress_1002_thumb.png.bytes",
                       .image = "uploads/item/dress_1002.png.bytes",
                       .pos_x = 375.0f,
                       .pos_y = 647.0f,
                       .in_local = 1,
                       .base = 3.5f,
                       .points = 84.0f};
        line.competitor = {.item = 2000 + type,
                           .thumb = "uploads/item/dress_1001_thumb.png.bytes",
                           .image = "uploads/item/dress_1001.png.bytes",
                           .pos_x = 375.0f,
                           .pos_y = 666.0f,
                           .in_local = 1,
                           .base = 2.5f,
                           .points = 60.0f};
        line.decided = type == 1;
        entry.breakdown.lines.push_back(line);
    }
    entry.breakdown.playerTotal = 2940.0f;
    entry.breakdown.competitorTotal = 2100.0f;
    entry.breakdown.lovedStyles = {"evening", "royal", "chic"};
    return entry;
}

struct FullBook {
    FullBook() : dir(FreshDir()), prefs(dir / "prefs.db") {
        glim::Lookbook book(prefs);
        for (int i = 0; i < static_cast<int>(glim::Lookbook::kKeep); ++i) book.Add(Look(i));
    }
    ~FullBook() { fs::remove_all(dir); }
    fs::path dir;
    plat::SqlitePreferences prefs;
};

void BM_KeepLookInAFullBook(benchmark::State& state) {
    FullBook full;
    glim::Lookbook book(full.prefs);
    int n = static_cast<int>(glim::Lookbook::kKeep);
    for (auto _ : state) benchmark::DoNotOptimize(book.Add(Look(n++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeepLookInAFullBook)->Unit(benchmark::kMillisecond);

void BM_ReadTheFullBook(benchmark::State& state) {
    FullBook full;
    glim::Lookbook book(full.prefs);
    for (auto _ : state) {
        auto looks = book.Entries();
        if (looks.size() != glim::Lookbook::kKeep) state.SkipWithError("the book is not full");
        benchmark::DoNotOptimize(looks);
    }
}
BENCHMARK(BM_ReadTheFullBook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plat::Log().set_level(spdlog::level::err);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
