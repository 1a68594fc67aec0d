#pragma once
// The countdown on a hired item's cell: hours and minutes left (whole days not shown); at the
// end the hire register drops the hire and the list on screen is refilled.
#include <optional>

#include "engine/component.h"
#include "state/date_time.h"

namespace eng {
class Text;
}

namespace glim {

class HireTimeLeft : public eng::Component {
  public:
    eng::Text* timeText = nullptr;
    DateTime expiredTime{};
    bool isStart = false;

    // Starts counting down to `expiredTime` (nothing without an expiry).
    void InitCounting(std::optional<DateTime> expiredTime);
    // "HH:MM" of a remaining span in seconds.
    static std::string Format(int64_t seconds);

    void Awake() override;
    void Update(float dt) override;
};

}  // namespace glim
