// Every whole document the game reads into a record (catalogues, server answers, remote values,
// stored copies): the first byte picks the record, the rest is the document. A record read and
// written again must read back to the very same text, or a stored copy would drift each run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "state/records/records.h"

namespace {

template <class T>
void RoundTrip(const std::string& text) {
    T first;
    if (!glim::ParseJson(text, first, "fuzzed record")) return;
    const std::string written = glim::ToJsonText(first);
    T second;
    if (!glim::ParseJson(written, second, "written record"))
        fuzz::Finding("written record does not read");
    if (glim::ToJsonText(second) != written) fuzz::Finding("record changes when read back");
}

using Reader = void (*)(const std::string&);
constexpr Reader kReaders[] = {
    RoundTrip<glim::TopicData>,
    RoundTrip<glim::TaskData>,
    RoundTrip<glim::ItemData>,
    RoundTrip<glim::ModelData>,
    RoundTrip<glim::ChangeLog>,
    RoundTrip<glim::VersionControl>,
    RoundTrip<glim::DailyMissionData>,
    RoundTrip<glim::DailySpinData>,
    RoundTrip<glim::RewardDailyVip>,
    RoundTrip<glim::GiftBox>,
    RoundTrip<glim::DailyLogin>,
    RoundTrip<glim::SortItemData>,
    RoundTrip<glim::EventMode>,
    RoundTrip<glim::GroupLevelTask>,
    RoundTrip<glim::GroupLevelTopic>,
    RoundTrip<glim::GroupTypeLevelData>,
    RoundTrip<glim::MoregameData>,
    RoundTrip<glim::NameList>,
    RoundTrip<glim::PackageDetail>,
    RoundTrip<glim::SaleOff>,
    RoundTrip<glim::RoadMapPrizeData>,
    RoundTrip<glim::TimeData>,
    RoundTrip<glim::ResponseAPI>,
    RoundTrip<glim::EventLeaderboardModel>,
    RoundTrip<glim::GenLeaderboardModel>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    constexpr size_t kCount = sizeof kReaders / sizeof kReaders[0];
    kReaders[data[0] % kCount](fuzz::Text(data + 1, size - 1));
    return 0;
}
