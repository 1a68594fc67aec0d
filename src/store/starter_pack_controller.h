#pragma once
// The starter pack's offer window: it opens the first time the player sees it ("TIME_START",
// device clock) and lasts `lasted` hours, unless the pack is bought first.
#include <cstdint>

#include "state/date_time.h"
#include "state/records/package_detail.h"
#include "state/services.h"
#include "store/store_names.h"

namespace glim {

class StarterPackController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static StarterPackController* instance;
    static constexpr const char* STARTER_PACK_BOUGHT = store::kStarterPackBoughtKey;
    static constexpr const char* TIME_START = store::kTimeStartKey;

    explicit StarterPackController(const Services& services);
    ~StarterPackController();
    StarterPackController(const StarterPackController&) = delete;
    StarterPackController& operator=(const StarterPackController&) = delete;

    DateTime startTime{};
    // Bought, or its time is over: the icon stays hidden.
    bool isOff = false;

    // The offer is seen: starts its window if it has none yet, and reads its state.
    void Start();
    bool IsBought() const;
    // Seconds left in the window (0 once it is over).
    int64_t RemainTime() const;
    // The remote pack.
    static StarterPack Pack();

  private:
    int64_t Now() const;

    Services services_;
};

}  // namespace glim
