#pragma once
// Starts the attribution service and sends its events (install, app starts, purchases, advert
// views, progress milestones) and advert revenue. Events go out only while the remote
// attribution switch is on; revenue always does.
#include <string>
#include <vector>

#include "platform/attribution.h"
#include "services/attribution_event_name.h"
#include "state/services.h"
#include "state/tracking_parameter.h"

namespace glim {

// One row of the token list: the service's event token for a name.
struct AttributionCustomEvent {
    AttributionEventName eventName = AttributionEventName::session_start;
    std::string token;
};

class AttributionManager {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static AttributionManager* instance;
    // The identifier the revenue records name as their source: our mediation platform.
    static constexpr const char* kRevenueSource = "glimmora_mediation";

    // Creation: reads the app token and the token list from the settings ("attribution"),
    // starts the service and reports the session.
    explicit AttributionManager(const Services& services);
    ~AttributionManager();
    AttributionManager(const AttributionManager&) = delete;
    AttributionManager& operator=(const AttributionManager&) = delete;

    std::string AppToken;
    std::vector<AttributionCustomEvent> attributionEvents;
    // The install attribution arrived in this run.
    bool IsPushFirstOpenEvent = false;

    // Sends `name` with `parameters` as partner parameters, when the remote switch is on.
    void PushEvent(AttributionEventName name, const plat::AttributionParams& parameters);

    void PushEvent_In_app_purchase(const std::string& product_id, const std::string& price,
                                   const std::string& quantity, const std::string& currency);
    void PushEvent_Ad_reward_impression(const std::string& placement);
    void PushEvent_Inter_ad_impression(const std::string& placement);
    void PushEvent_Normal_buy_item_cash(const std::string& topic_value, const std::string& item);
    void PushEvent_Normal_buy_item_gem(const std::string& topic_value, const std::string& item);
    void PushEvent_Normal_buy_item_ad(const std::string& topic_value, const std::string& item);
    void PushEvent_Event_buy_item_cash(const std::string& topic_value, const std::string& item);
    void PushEvent_Event_buy_item_gem(const std::string& topic_value, const std::string& item);
    void PushEvent_Event_buy_item_ad(const std::string& topic_value, const std::string& item);
    void PushEvent_Normal_x3_cash(const std::string& topic_value);
    void PushEvent_Event_x3_cash(const std::string& topic_value);
    void PushEvent_Change_topic(const std::string& topic_value);
    void PushEvent_Items_submitted(const std::vector<TrackingParameter>& parameters);
    void PushEvent_Normal_win_match(int level);
    void PushEvent_Normal_lose_match(int level);
    void PushEvent_Event_win_match(int level);
    void PushEvent_Event_lose_match(int level);
    // The win that brought the trophies to exactly `trophies` is a milestone when the token
    // list has one for it (1, 2, 3, 5, 8, 10, 15, 20, 30, 40, 50).
    void PushEvent_Pass_level(int trophies);

    // Advert revenue, sent whatever the switch says.
    void OnImpression(const std::string& network, double revenue, const std::string& adUnit,
                      const std::string& placement);

    // The token of `name`: the last row of the list that names it; empty when none does.
    std::string TokenOf(AttributionEventName name) const;

  private:
    void ReadTokens();
    void OnAttributionChanged();
    void PushItem(AttributionEventName name, const std::string& topic_value,
                  const std::string& item);
    void PushTopic(AttributionEventName name, const std::string& topic_value);
    void PushLevel(AttributionEventName name, int level);
    bool SwitchOn() const;

    Services services_;
};

}  // namespace glim
