/*
 * Connects the game to the attribution service: construction loads the tokens, starts the service
 * and reports the session, after which game code calls the PushEvent_ methods. Those methods build
 * the parameters and end in PushEvent, which checks the remote switch, looks up the token and
 * hands the event over. Advert revenue takes its own path through OnImpression and skips the
 * switch. RemoteConfigController should exist before this object is created, because the sandbox
 * choice and the first session event both read it during construction.
 */
#include "services/attribution_manager.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/settings.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"

namespace glim {

AttributionManager* AttributionManager::instance = nullptr;

namespace {
using N = AttributionEventName;

// The milestone wins and their events.
constexpr std::pair<int, N> kPassLevels[] = {
    {1, N::pass_lv1},   {2, N::pass_lv2},   {3, N::pass_lv3},   {5, N::pass_lv5},
    {8, N::pass_lv8},   {10, N::pass_lv10}, {15, N::pass_lv15}, {20, N::pass_lv20},
    {30, N::pass_lv30}, {40, N::pass_lv40}, {50, N::pass_lv50},
};
}  // namespace

AttributionManager::AttributionManager(const Services& services) : services_(services) {
    // A later object leaves here without tokens and without touching the service, so the first one
    // keeps its callback.
    if (instance != nullptr) return;
    instance = this;
    // Must come before Initialize, which needs AppToken, and before the first PushEvent, which
    // needs the token list.
    ReadTokens();
    if (services_.attribution == nullptr) {
        plat::Log().warn("Attribution: no attribution service; nothing is attributed");
        return;
    }
    const auto* remote = RemoteConfigController::instance;
    // Read once, at start; a remote value that arrives later does not change the environment. With
    // no remote configuration the service starts outside the sandbox.
    const bool sandbox = remote != nullptr && remote->attributionSandbox == 1;
    // Registered before Initialize so that an attribution reported during start-up is not missed.
    services_.attribution->SetAttributionChangedCallback(
        [this](const plat::AttributionInfo&) { OnAttributionChanged(); });
    services_.attribution->Initialize(AppToken, sandbox);
    // If the callback already ran inside Initialize, it has sent session_start itself, and this
    // check avoids a second one.
    if (!IsPushFirstOpenEvent) PushEvent(N::session_start, {});
}

AttributionManager::~AttributionManager() {
    // An object that never held the slot must not clear the callback, which belongs to the holder.
    if (instance != this) return;
    instance = nullptr;
    // The callback captures this, so it has to be removed before the object goes away. The service
    // must therefore still be alive at this point.
    if (services_.attribution != nullptr) services_.attribution->SetAttributionChangedCallback({});
}

void AttributionManager::ReadTokens() {
    if (services_.settings == nullptr) return;
    AppToken = services_.settings->GetString("attribution/app_token");
    const nlohmann::json rows = services_.settings->Get("attribution/events");
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        // The is_object test comes first because value() throws on anything that is not an object.
        // A missing eventName reads as JSON null, fails is_string and ends as nullopt.
        const auto name = row.is_object() && row.value("eventName", nlohmann::json()).is_string()
                              ? ParseAttributionEventName(row["eventName"].get<std::string>())
                              : std::nullopt;
        const auto token = row.is_object() ? row.value("token", nlohmann::json()) : nullptr;
        // One bad row does not stop the rest: {"eventName": "first_open"} without a token is
        // logged and skipped, and reading goes on with the next row.
        if (!name || !token.is_string()) {
            plat::Log().warn("Attribution: token row {} is not an event name and a token; skipped",
                             row.dump());
            continue;
        }
        attributionEvents.push_back({*name, token.get<std::string>()});
    }
}

void AttributionManager::OnAttributionChanged() {
    PushEvent(N::first_open, {});
    PushEvent(N::session_start, {});
    // Tells the constructor, when this runs during Initialize, that the session has already been
    // reported.
    IsPushFirstOpenEvent = true;
}

// Looked up afresh for each event, so a changed remote value takes effect at once. No remote
// configuration counts as off.
bool AttributionManager::SwitchOn() const {
    const auto* remote = RemoteConfigController::instance;
    return remote != nullptr && remote->sendAttributionEvent;
}

// The loop deliberately runs to the end: with two rows for pass_lv1, tokens "a" then "b", the
// result is "b".
std::string AttributionManager::TokenOf(AttributionEventName name) const {
    std::string token;
    for (const auto& row : attributionEvents) {
        if (row.eventName == name) token = row.token;
    }
    return token;
}

// An event pushed while the switch is off is dropped, not queued for later.
void AttributionManager::PushEvent(AttributionEventName name,
                                   const plat::AttributionParams& parameters) {
    if (!SwitchOn() || services_.attribution == nullptr) return;
    services_.attribution->TrackEvent(TokenOf(name), parameters);
}

// The caller formats price and quantity; the texts are passed on unchanged.
void AttributionManager::PushEvent_In_app_purchase(const std::string& product_id,
                                                   const std::string& price,
                                                   const std::string& quantity,
                                                   const std::string& currency) {
    PushEvent(N::in_app_purchase, {{param::product_id, product_id},
                                   {param::price, price},
                                   {param::quantity, quantity},
                                   {param::currency, currency}});
}

// Obeys the switch, unlike OnImpression, so with the switch off an advert's revenue is still
// reported but its impression event is not.
void AttributionManager::PushEvent_Ad_reward_impression(const std::string& placement) {
    PushEvent(N::ad_reward_impression, {{param::placement, placement}});
}

void AttributionManager::PushEvent_Inter_ad_impression(const std::string& placement) {
    PushEvent(N::inter_ad_impression, {{param::placement, placement}});
}

// Shared by the six buy-item methods, which differ only in the event: normal or event match, paid
// by cash, gem or advert.
void AttributionManager::PushItem(AttributionEventName name, const std::string& topic_value,
                                  const std::string& item) {
    PushEvent(name, {{param::topic_value, topic_value}, {param::item, item}});
}

void AttributionManager::PushEvent_Normal_buy_item_cash(const std::string& t,
                                                        const std::string& item) {
    PushItem(N::normal_buy_item_cash, t, item);
}
void AttributionManager::PushEvent_Normal_buy_item_gem(const std::string& t,
                                                       const std::string& item) {
    PushItem(N::normal_buy_item_gem, t, item);
}
void AttributionManager::PushEvent_Normal_buy_item_ad(const std::string& t,
                                                      const std::string& item) {
    PushItem(N::normal_buy_item_ad, t, item);
}
void AttributionManager::PushEvent_Event_buy_item_cash(const std::string& t,
                                                       const std::string& item) {
    PushItem(N::event_buy_item_cash, t, item);
}
void AttributionManager::PushEvent_Event_buy_item_gem(const std::string& t,
                                                      const std::string& item) {
    PushItem(N::event_buy_item_gem, t, item);
}
void AttributionManager::PushEvent_Event_buy_item_ad(const std::string& t,
                                                     const std::string& item) {
    PushItem(N::event_buy_item_ad, t, item);
}

void AttributionManager::PushTopic(AttributionEventName name, const std::string& topic_value) {
    PushEvent(name, {{param::topic_value, topic_value}});
}

void AttributionManager::PushEvent_Normal_x3_cash(const std::string& t) {
    PushTopic(N::normal_x3_cash, t);
}
void AttributionManager::PushEvent_Event_x3_cash(const std::string& t) {
    PushTopic(N::event_x3_cash, t);
}
void AttributionManager::PushEvent_Change_topic(const std::string& t) {
    PushTopic(N::change_topic, t);
}

// Copies the analytics parameters into the service's own list type, keeping their order and any
// repeated keys.
void AttributionManager::PushEvent_Items_submitted(
    const std::vector<TrackingParameter>& parameters) {
    plat::AttributionParams partner;
    partner.reserve(parameters.size());
    for (const auto& p : parameters) partner.emplace_back(p.key, p.value);
    PushEvent(N::items_submitted, partner);
}

void AttributionManager::PushLevel(AttributionEventName name, int level) {
    PushEvent(name, {{param::level, std::to_string(level)}});
}

void AttributionManager::PushEvent_Normal_win_match(int level) {
    PushLevel(N::normal_win_match, level);
}
void AttributionManager::PushEvent_Normal_lose_match(int level) {
    PushLevel(N::normal_lose_match, level);
}
void AttributionManager::PushEvent_Event_win_match(int level) {
    PushLevel(N::event_win_match, level);
}
void AttributionManager::PushEvent_Event_lose_match(int level) {
    PushLevel(N::event_lose_match, level);
}

// Needs an exact match: 5 sends pass_lv5, 4 sends nothing, and a jump from 4 to 6 sends nothing
// either. What was sent is not remembered, so a second call with 5 sends the event again; call it
// once per win.
void AttributionManager::PushEvent_Pass_level(int trophies) {
    for (const auto& [level, name] : kPassLevels) {
        if (level == trophies) PushEvent(name, {});
    }
}

// The currency is fixed to val::USD, so revenue must already be in that currency. Bypassing
// PushEvent also means this method needs its own check for a missing service.
void AttributionManager::OnImpression(const std::string& network, double revenue,
                                      const std::string& adUnit, const std::string& placement) {
    if (services_.attribution == nullptr) return;
    services_.attribution->TrackAdRevenue(
        {kRevenueSource, revenue, val::USD, network, adUnit, placement});
}

}  // namespace glim
