#include "match/game_controller.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "engine/node.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/type_index.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_mission_counters.h"
#include "progression/progression_keys.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/tracking_parameter.h"

namespace glim {

GameController* GameController::instance = nullptr;

namespace keys = match_keys;

GameController::GameController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

GameController::~GameController() {
    if (instance == this) instance = nullptr;
}

// ---- registers -------------------------------------------------------------------------------

void GameController::RestoreRegisters() {
    GetSaveItem();
    if (ItemController::instance) ItemController::instance->SetPrice(true);
    GetHireItem();
    SetPriceHireItem();
}

void GameController::GetSaveItem() {
    saveID = services_.preferences->GetIntList(idKey);
}

void GameController::SetSaveItem() {
    services_.preferences->SetIntList(idKey, saveID);
}

void GameController::GetHireItem() {
    saveHireID = services_.preferences->GetIntList(saveHireIDKey);
    saveHireTime = services_.preferences->GetStringList(saveHireTimeKey);
    saveOldPrice = services_.preferences->GetIntList(saveOldPriceKey);
    const size_t shortest = std::min({saveHireID.size(), saveHireTime.size(), saveOldPrice.size()});
    if (saveHireID.size() != shortest || saveHireTime.size() != shortest ||
        saveOldPrice.size() != shortest) {
        plat::Log().warn("Hire register damaged: {} ids, {} times, {} prices; kept the first {}",
                         saveHireID.size(), saveHireTime.size(), saveOldPrice.size(), shortest);
        saveHireID.resize(shortest);
        saveHireTime.resize(shortest);
        saveOldPrice.resize(shortest);
    }
}

void GameController::SetHireItem() {
    services_.preferences->SetIntList(saveHireIDKey, saveHireID);
    services_.preferences->SetStringList(saveHireTimeKey, saveHireTime);
    services_.preferences->SetIntList(saveOldPriceKey, saveOldPrice);
}

bool GameController::CheckSaveItem(int id) const {
    return std::find(saveID.begin(), saveID.end(), id) != saveID.end();
}

DateTime GameController::LocalNow() const {
    return DateTimeFromSeconds(static_cast<double>(services_.clock->LocalUnixTime()));
}

std::string GameController::ConvertDateToString(DateTime date) {
    using namespace std::chrono;
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{floor<seconds>(date - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02u-%02u %02d-%02d-%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> GameController::ConvertStringToDate(const std::string& text) {
    // yyyy-MM-dd HH-mm-ss: every character in its place.
    static constexpr std::string_view kPattern = "dddd-dd-dd dd-dd-dd";
    if (text.size() != kPattern.size()) return std::nullopt;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    auto number = [&text](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day ymd{year(number(0, 4)), month(static_cast<unsigned>(number(5, 2))),
                             day(static_cast<unsigned>(number(8, 2)))};
    const int h = number(11, 2);
    const int m = number(14, 2);
    const int s = number(17, 2);
    if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(h) + minutes(m) + seconds(s);
}

std::optional<DateTime> GameController::GetDateTimeItem(int itemIndex) const {
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(itemIndex) : nullptr;
    if (item == nullptr) return std::nullopt;
    for (size_t k = 0; k < saveHireID.size(); ++k) {
        if (saveHireID[k] == item->id) return ConvertStringToDate(saveHireTime[k]);
    }
    return std::nullopt;
}

void GameController::SetPriceHireItem() {
    const DateTime now = LocalNow();
    std::vector<size_t> expired;
    for (size_t k = 0; k < saveHireID.size(); ++k) {
        const std::optional<DateTime> until = ConvertStringToDate(saveHireTime[k]);
        if (!until) {
            plat::Log().warn("Hire of item {}: expiry '{}' does not read as a date; dropped",
                             saveHireID[k], saveHireTime[k]);
        }
        if (!until || *until < now) expired.push_back(k);
    }
    ItemController* items = ItemController::instance;
    for (size_t k : expired) {
        if (items == nullptr) break;
        // An item also bought for good stays owned.
        const int price = CheckSaveItem(saveHireID[k]) ? 0 : saveOldPrice[k];
        for (auto& [type, list] : items->itemData) {
            for (Item& item : list) {
                if (item.id == saveHireID[k]) {
                    item.price = price;
                    break;
                }
            }
        }
    }
    for (auto it = expired.rbegin(); it != expired.rend(); ++it) {
        const auto at = static_cast<std::ptrdiff_t>(*it);
        saveHireID.erase(saveHireID.begin() + at);
        saveHireTime.erase(saveHireTime.begin() + at);
        saveOldPrice.erase(saveOldPrice.begin() + at);
    }
    SetHireItem();
    if (items) items->SetPrice(false);
}

// ---- selling and hiring ----------------------------------------------------------------------

int GameController::CellKey(int typeIndex, int itemId) const {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return 0;
    return typeIndex == TypeIndex::Accessory ? items->GetAccessoryChildType(itemId) : items->typeID;
}

void GameController::BuyItem(int itemIndex, const Item& item, const std::string& typeItem,
                             const std::string& price_unit) {
    ItemController* items = ItemController::instance;
    GameManager* game = GameManager::instance;
    Item* live = items ? items->CurrentItem(itemIndex) : nullptr;
    // A second tap, or a popup about an item bought meanwhile, buys nothing.
    if (live == nullptr || live->id != item.id || live->price <= 0 || game == nullptr) {
        plat::Log().info("Item {} is not for sale any more; nothing bought", item.id);
        return;
    }
    const int price = live->price;
    const bool cash = live->price_unit == "1";
    const int balance = cash ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    if (balance < price) {
        plat::Log().warn("Item {} costs {} but the balance is {}; nothing bought", item.id, price,
                         balance);
        return;
    }
    CallHook(MatchHooks::Get().playSound, "SoundController", std::string("claim_gem"));
    game->currentItemID = std::to_string(item.id);

    // The item is owned before the money goes: a crash in between never loses a purchase.
    saveID.push_back(item.id);
    items->SetPriceOf(item.id, 0);
    SetSaveItem();
    if (cash) {
        game->softCurrencyChanged(game->softCurrencyChanged() - price);
    } else {
        game->hardCurrencyChanged(game->hardCurrencyChanged() - price);
    }
    CallHook(MatchHooks::Get().logSinks, "LogTrackingEvent", std::string(cash ? "cash" : "gem"),
             std::string(IsEventMatch() ? keys::kEventBuyItem : keys::kNormalBuyItem), price);
    AfterOwnershipChange(items->typeIndex, itemIndex, item.id, typeItem);
    DailyMissionCounters::ItemBought(*services_.preferences, price_unit == "1" ? "SOFT" : "HARD");
}

void GameController::WatchAds(const std::string& typeItem) {
    currentTypeItemHire = typeItem;
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(items->currentID) : nullptr;
    if (item == nullptr) return;
    pendingHire_ =
        PendingHire{items->typeID, items->typeIndex, items->currentID, item->id, typeItem};
    const std::string state = IsEventMatch() ? "Event_Hire_Item" : "Normal_Hire_Item";
    if (!MatchHooks::Get().showRewardedAd) {
        Skipped("AdController");
        pendingHire_.reset();
        return;
    }
    std::weak_ptr<void> alive = node() ? node()->AliveToken() : std::weak_ptr<void>();
    const bool attached = node() != nullptr;
    MatchHooks::Get().showRewardedAd(state, "HireItem", [this, alive, attached](bool rewarded) {
        if (attached && alive.expired()) return;
        std::optional<PendingHire> hire = std::exchange(pendingHire_, std::nullopt);
        if (rewarded && hire) Hire(*hire);
    });
}

void GameController::HireItem(int itemIndex) {
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(itemIndex) : nullptr;
    if (item == nullptr) return;
    Hire(PendingHire{items->typeID, items->typeIndex, itemIndex, item->id, currentTypeItemHire});
}

void GameController::Hire(const PendingHire& hire) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    const Item* item = nullptr;
    if (const std::vector<Item>* list = items->ItemsOf(hire.typeId)) {
        for (const Item& candidate : *list) {
            if (candidate.id == hire.itemId) item = &candidate;
        }
    }
    // Bought, hired or gone while the advert played: the reward hires nothing.
    if (item == nullptr || item->price <= 0) {
        plat::Log().info("Item {} is no longer for sale; the hire is skipped", hire.itemId);
        return;
    }
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const double hours = remote ? remote->hireTime : 12.0;
    const DateTime until =
        LocalNow() + std::chrono::milliseconds(static_cast<int64_t>(hours * 3600.0 * 1000.0));
    saveHireID.push_back(item->id);
    saveHireTime.push_back(ConvertDateToString(until));
    saveOldPrice.push_back(item->price);
    const int id = item->id;
    items->SetPriceOf(id, -1);
    SetHireItem();
    AfterOwnershipChange(hire.typeIndex, hire.itemIndex, id, hire.list);
    DailyMissionCounters::ItemHiredByAd(*services_.preferences);
    Report(IsEventMatch() ? keys::kEventBuyItemAd : keys::kNormalBuyItemAd, id);
    PushAttribution(IsEventMatch() ? "PushEvent_Event_buy_item_ad" : "PushEvent_Normal_buy_item_ad",
                    id);
}

void GameController::AfterOwnershipChange(int typeIndex, int itemIndex, int itemId,
                                          const std::string& list) {
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    if (items->screen) items->screen->SetSubmitLocked(false);
    ItemListView* view = list == "clothes" ? items->OSAItem : items->OSAMakeUp;
    const int key = CellKey(typeIndex, itemId);
    if (view && view->HasRemembered(key)) view->RedrawRemembered(key, false);
    // Newly owned makeup is put on again.
    const bool makeup = items->screen && items->screen->GameplayState() == STATE_GAMEPLAY::Makeup;
    if (makeup && typeIndex != TypeIndex::Hair && typeIndex != TypeIndex::Lens && node()) {
        eng::NodeRef self = node()->Ref();
        node()->After(0.5, [self, itemIndex] {
            if (self && ItemController::instance) {
                ItemController::instance->SelectOnClick(itemIndex, nullptr, false);
            }
        });
    }
}

// ---- prize and verdict -----------------------------------------------------------------------

void GameController::FixPrize() {
    plat::Preferences& prefs = *services_.preferences;
    if (prefs.GetInt(progression_keys::kIsSpecialPlay, 0) == 1) {
        isSpecialPlay = true;
        rewardValue = prefs.GetInt(progression_keys::kSpecialRewardValue, 0);
        rewardType = prefs.GetString(progression_keys::kSpecialRewardType, "");
        prefs.DeleteKey(progression_keys::kIsSpecialPlay);
        prefs.DeleteKey(progression_keys::kSpecialRewardValue);
        prefs.DeleteKey(progression_keys::kSpecialRewardType);
        return;
    }
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const LoadDataController* data = LoadDataController::instance;
    const int group = data ? data->task.group_level_id : 0;
    if (remote != nullptr) {
        auto row = remote->groupLevelTask.find(group);
        if (row != remote->groupLevelTask.end()) {
            rewardValue = row->second.reward;
            rewardType = row->second.currency == 1 ? "SOFT" : "HARD";
            return;
        }
    }
    plat::Log().warn("Difficulty row {} of the task is missing; the match pays nothing", group);
    rewardValue = 0;
    rewardType = "SOFT";
}

void GameController::Winner(bool isPlayer) {
    if (verdictBooked_) return;
    verdictBooked_ = true;
    plat::Preferences& prefs = *services_.preferences;
    const bool event = IsEventMatch();
    if (isPlayer) {
        const int wins = prefs.GetInt(GameManager::WIN_COUNT, 0) + 1;
        prefs.SetInt(GameManager::WIN_COUNT, wins);
        CallHook(MatchHooks::Get().resetWinProbability, "WinRateController");
        int previous = 0;
        if (event && !isSpecialPlay) {
            if (MatchHooks::Get().currentEventID) {
                previous = MatchHooks::Get().currentEventID();
            } else {
                Skipped("EventModeController");
            }
        }
        prefs.SetInt(keys::kPreviousMatch, previous);
        CallHook(
            MatchHooks::Get().pushAttribution, "AttributionManager",
            std::string(event ? "PushEvent_Event_win_match" : "PushEvent_Normal_win_match"),
            std::vector<TrackingParameter>{TrackingParameter("win_count", std::to_string(wins))});
        static constexpr std::array kAnalyticsLevels{1, 2, 3, 5, 10, 20};
        static constexpr std::array kAttributionLevels{1, 2, 3, 5, 8, 10, 15, 20, 30, 40, 50};
        const std::string milestone = "pass_lv" + std::to_string(wins);
        if (std::find(kAnalyticsLevels.begin(), kAnalyticsLevels.end(), wins) !=
                kAnalyticsLevels.end() &&
            services_.analytics) {
            services_.analytics->LogEvent(milestone);
        }
        if (std::find(kAttributionLevels.begin(), kAttributionLevels.end(), wins) !=
            kAttributionLevels.end()) {
            CallHook(MatchHooks::Get().pushAttribution, "AttributionManager", milestone,
                     std::vector<TrackingParameter>{});
        }
    } else {
        CallHook(MatchHooks::Get().addMoreWinProbability, "WinRateController");
        const int wins = prefs.GetInt(GameManager::WIN_COUNT, 0);
        CallHook(
            MatchHooks::Get().pushAttribution, "AttributionManager",
            std::string(event ? "PushEvent_Event_lose_match" : "PushEvent_Normal_lose_match"),
            std::vector<TrackingParameter>{TrackingParameter("win_count", std::to_string(wins))});
        if (services_.analytics) {
            services_.analytics->LogEvent(event ? keys::kEventLoseMatch : keys::kNormalLoseMatch);
        }
    }
    // Completed, won and the winning streak, once per verdict.
    DailyMissionCounters::MatchFinished(prefs, isPlayer);
}

// ---- small helpers ---------------------------------------------------------------------------

void GameController::Increment(const char* key, int by) const {
    services_.preferences->SetInt(key, services_.preferences->GetInt(key, 0) + by);
}

bool GameController::IsEventMatch() const {
    return LoadDataController::instance && LoadDataController::instance->isEventMode;
}

std::string GameController::TopicName() const {
    return LoadDataController::instance ? LoadDataController::instance->topic.name : std::string();
}

void GameController::Report(const std::string& event, int itemId) const {
    if (services_.analytics == nullptr) return;
    services_.analytics->LogEvent(
        event, {{keys::kParamItem, std::to_string(itemId)}, {keys::kParamTopic, TopicName()}});
}

void GameController::PushAttribution(const std::string& name, int itemId) const {
    CallHook(MatchHooks::Get().pushAttribution, "AttributionManager", name,
             std::vector<TrackingParameter>{TrackingParameter("topic", TopicName()),
                                            TrackingParameter("item", std::to_string(itemId))});
}

}  // namespace glim
