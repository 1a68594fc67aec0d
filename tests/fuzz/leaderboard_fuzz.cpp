// An event's leaderboard: the server's answer (first text) and the copy kept in the
// preferences (second text). A taken answer is stored, and the stored copy reads back as the
// same board; every day's ranking of the board is drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "events/event_test_support.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kBoardUrl = "http://game.test/api/event/1";
constexpr const char* kStoredKey = "EVENT_LEADERBOARD_1";

void Rankings(glim::test::EventWorld& w) {
    for (int day = -1; day <= 8; ++day) {
        w.events->GetLeaderboardByEventIDAndDay(1, day, [](const auto&) {});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static auto* w = new glim::test::EventWorld();
    const auto parts = fuzz::Parts(data, size, 2);

    w->fake.preferences.DeleteKey(kStoredKey);
    w->fake.http.SetText(kBoardUrl, parts[0]);
    std::optional<size_t> taken;
    w->events->GetLeaderboard(
        1, [&](const std::vector<glim::EventUserModel>& board) { taken = board.size(); });
    w->fake.http.Drain(1);
    if (taken) {
        // Asked again with the server gone: the board comes from the stored copy.
        w->fake.http.SetFailure(kBoardUrl, plat::HttpError::Connect);
        std::optional<size_t> again;
        w->events->GetLeaderboard(1, [&](const auto& board) { again = board.size(); });
        w->fake.http.Drain(1);
        if (again != taken) fuzz::Finding("a taken board is not kept as it was");
        Rankings(*w);
    }

    w->fake.preferences.SetString(kStoredKey, parts[1]);
    w->fake.http.SetText(kBoardUrl, "");
    w->events->GetLeaderboard(1, [](const auto&) {});
    w->fake.http.Drain(1);
    Rankings(*w);
    fuzz::Forget(w->fake);
    w->notifications.sent.clear();
    return 0;
}
