/*
 * Builds the analytics reports for currency, advert prompts and first-day adverts. The currency
 * and prompt methods collect parameters in a vector, add the topic or item where the scene or
 * placement calls for it, and hand the result to LogEvent, which sets the stored id on the service
 * before sending. Topic and item are read from GameManager, and the level from the preferences, at
 * the time of the call. LogD0AdReward sends events without parameters and repeats the milestone to
 * AttributionManager.
 */
#include "services/log_tracking_event.h"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <utility>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/ad_placements.h"
#include "services/attribution_event_name.h"
#include "services/attribution_manager.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/scene_names.h"

namespace glim {

LogTrackingEvent* LogTrackingEvent::instance = nullptr;

namespace {

// One second short of a day. The check uses `>`, so second 86399 after the start still counts and
// 86400 does not.
constexpr int64_t kFirstDaySeconds = 86399;

// The openings that are first-day milestones: the count before the opening, then the names.
struct D0Milestone {
    int before;
    const char* event;
    AttributionEventName attribution;
};
// Rows are matched exactly against the stored count, so the row with 9 belongs to the tenth
// opening. Openings between rows, such as the sixth to the ninth, report nothing but are still
// counted.
constexpr std::array<D0Milestone, 8> kD0Milestones = {{
    {0, ev::d0_ad_reward_1imps, AttributionEventName::d0_ad_reward_1imps},
    {1, ev::d0_ad_reward_2imps, AttributionEventName::d0_ad_reward_2imps},
    {2, ev::d0_ad_reward_3imps, AttributionEventName::d0_ad_reward_3imps},
    {3, ev::d0_ad_reward_4imps, AttributionEventName::d0_ad_reward_4imps},
    {4, ev::d0_ad_reward_5imps, AttributionEventName::d0_ad_reward_5imps},
    {9, ev::d0_ad_reward_10imps, AttributionEventName::d0_ad_reward_10imps},
    {14, ev::d0_ad_reward_15imps, AttributionEventName::d0_ad_reward_15imps},
    {19, ev::d0_ad_reward_20imps, AttributionEventName::d0_ad_reward_20imps},
}};

// A random (version 4) GUID in its 36-character text form.
std::string NewGuid() {
    std::array<unsigned char, 16> b{};
    // sodium_init answers 1 when it has already run, so only a negative value is a failure.
    if (sodium_init() < 0) plat::Log().warn("Random source not ready; the id may repeat");
    randombytes_buf(b.data(), b.size());
    // The version and variant bits are fixed and the rest stays random: the high half of byte 6
    // becomes 4, and the top two bits of byte 8 become 10. A byte 6 of 0xa7 turns into 0x47, and a
    // byte 8 of 0xff into 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // Room for the 36 characters and the closing zero that snprintf writes.
    std::array<char, 37> text{};
    std::snprintf(text.data(), text.size(),
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return std::string(text.data(), 36);
}

bool IsOneOf(const std::string& text, std::initializer_list<RewardedPlacementName> placements,
             bool eventMode) {
    for (auto p : placements) {
        if (text == RewardedPlacementText(p, eventMode)) return true;
    }
    return false;
}

// A placement text in either mode's spelling.
bool IsOneOfAnyMode(const std::string& text,
                    std::initializer_list<RewardedPlacementName> placements) {
    // Both spellings are tried because the text alone does not say which mode it was made in.
    return IsOneOf(text, placements, true) || IsOneOf(text, placements, false);
}

}  // namespace

LogTrackingEvent::LogTrackingEvent(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

LogTrackingEvent::~LogTrackingEvent() {
    if (instance == this) instance = nullptr;
}

std::string LogTrackingEvent::UserId() {
    if (services_.preferences == nullptr) return {};
    std::string id = services_.preferences->GetString(UUID_KEY);
    // An empty stored text counts as no id. The new id is stored before it is returned, so later
    // calls find the same one.
    if (id.empty()) {
        id = NewGuid();
        services_.preferences->SetString(UUID_KEY, id);
    }
    return id;
}

void LogTrackingEvent::LogEvent(const std::string& eventName,
                                const std::vector<TrackingParameter>& parameters) {
    if (services_.analytics == nullptr) return;
    // Set before the event is logged, so even the very first event goes out under the new id.
    services_.analytics->SetUserId(UserId());
    std::vector<plat::AnalyticsParam> params;
    params.reserve(parameters.size());
    for (const auto& p : parameters) params.push_back(p.parameter);
    services_.analytics->LogEvent(eventName, params);
}

void LogTrackingEvent::LogEvent(const std::string& eventName) {
    if (services_.analytics != nullptr) services_.analytics->LogEvent(eventName);
}

bool LogTrackingEvent::InMatch() const {
    return ActiveSceneName(services_) == kSceneGamePlay;
}

int64_t LogTrackingEvent::Level() const {
    // The stored win count is reported as the level, or 0 when there are no preferences.
    return services_.preferences ? services_.preferences->GetInt(GameManager::WIN_COUNT) : 0;
}

void LogTrackingEvent::AddTopic(std::vector<TrackingParameter>& params) const {
    const auto* game = GameManager::instance;
    // Without a game manager the parameter still goes in, with empty text, so the report keeps the
    // same names. AddItem does the same.
    params.emplace_back(param::topic_value, game ? game->currentTopic : std::string());
}

void LogTrackingEvent::AddItem(std::vector<TrackingParameter>& params) const {
    const auto* game = GameManager::instance;
    params.emplace_back(param::item, game ? game->currentItemID : std::string());
}

void LogTrackingEvent::LogSource(const std::string& type, const std::string& placement,
                                 int amount) {
    using P = RewardedPlacementName;
    std::vector<TrackingParameter> params{{param::type, type},
                                          {param::amount, int64_t{amount}},
                                          {param::level, Level()},
                                          {param::placement, placement}};
    // The topic goes with anything earned in a match except a shop pack, and with these three
    // placements in whatever scene they occur.
    if ((InMatch() && placement != placement::shop_pack) ||
        IsOneOfAnyMode(placement, {P::FreeCashNotEnoughGemJoinEvent, P::NotEnoughCashJoinEvent,
                                   P::NotEnoughCashPlayEvent})) {
        AddTopic(params);
    }
    // These two placements concern buying an item, so they name it; when the topic applies too,
    // the item follows it.
    if (IsOneOfAnyMode(placement, {P::NotEnoughCashBuyItem, P::FreeCashNotEnoughGemBuyItem})) {
        AddItem(params);
    }
    LogEvent(ev::source, params);
}

void LogTrackingEvent::LogSinks(const std::string& type, const std::string& placement, int amount) {
    std::vector<TrackingParameter> params{{param::type, type},
                                          {param::placement, placement},
                                          {param::amount, int64_t{amount}},
                                          {param::level, Level()}};
    // Unlike in LogSource, being in a match adds the topic here without exception.
    if (InMatch() || placement == placement::event_play || placement == placement::event_join) {
        AddTopic(params);
    }
    if (placement == placement::event_buy_item || placement == placement::normal_buy_item) {
        AddItem(params);
    }
    LogEvent(ev::sinks, params);
}

void LogTrackingEvent::LogAdRewardPrompt(RewardedPlacementName placement) {
    const auto* loader = LoadDataController::instance;
    // The mode picks the spelling of the placement text; without a loader it counts as off.
    const bool eventMode = loader != nullptr && loader->isEventMode;
    std::vector<TrackingParameter> params{
        {param::placement, RewardedPlacementText(placement, eventMode)}};
    // Here the item comes before the topic, the reverse of LogSource and LogSinks, and LogEvent
    // keeps that order.
    if (RewardedPlacementNamesItem(placement)) AddItem(params);
    if (InMatch() || RewardedRewardNamesTopic(placement)) AddTopic(params);
    LogEvent(ev::ad_reward_prompt, params);
}

void LogTrackingEvent::LogD0AdReward() {
    if (services_.preferences == nullptr || services_.clock == nullptr) return;
    const int64_t firstDay = services_.preferences->GetInt(kFirstTimeJoinGameKey);
    // The stored start is a midnight, so the window closes with that UTC day: a player who first
    // starts at 18:00 has six hours left.
    if (services_.clock->UtcUnixTime() - firstDay > kFirstDaySeconds) return;
    // n is the count before this opening. The raised count is stored before anything is reported,
    // so the next opening cannot match the same row.
    const int n = services_.preferences->GetInt(kD0AdRewardKey);
    services_.preferences->SetInt(kD0AdRewardKey, n + 1);
    for (const auto& milestone : kD0Milestones) {
        if (milestone.before != n) continue;
        LogEvent(milestone.event);
        // LogEvent does nothing without an analytics service, but the attribution push still
        // happens.
        if (auto* attribution = AttributionManager::instance) {
            attribution->PushEvent(milestone.attribution, {});
        }
    }
}

}  // namespace glim
