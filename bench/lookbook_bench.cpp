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

#include "competition/look_samples.h"
#include "competition/lookbook.h"
#include "platform/desktop/sqlite_preferences.h"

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
        entry.breakdown.lines.push_back(
            glim::test::DressLine(type, 1.2f, glim::test::DressPiece(1000 + type, 3.5f, 84.0f),
                                  glim::test::DressPiece(2000 + type, 2.5f, 60.0f), type == 1));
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

BENCHMARK_MAIN();
