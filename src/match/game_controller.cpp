/*
 * Runs a dressing match from the opening to the verdict and the way home. Start restores bought
 * and hired items from the preferences, begins loading the task's pictures and launches Opening,
 * which fixes the prize and finally lets touches through. During play, buying and hiring change
 * the prices held by ItemController together with the registers kept here. Submit grades the look
 * and brings in the competitor, ScoreCounting starts the grading animation, and Winner books the
 * result once.
 */
#include "match/game_controller.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "competition/lookbook.h"
#include "competition/score_controller.h"
#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/scene_manager.h"
#include "engine/scroll_list.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "events/event_mode_controller.h"
#include "match/hide_on_first_play.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/model_controller.h"
#include "match/model_rig.h"
#include "match/type_index.h"
#include "match/type_makeup_controller.h"
#include "match/ui_controller.h"
#include "menus/transistion.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_mission_counters.h"
#include "progression/progression_keys.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/log_tracking_event.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "state/tracking_parameter.h"

namespace glim {

GameController* GameController::instance = nullptr;

namespace keys = match_keys;

GameController::GameController(const Services& services) : services_(services) {
    // The first controller built holds the instance; a second one doesn't replace it, and the
    // destructor clears the pointer only for its holder.
    if (instance == nullptr) instance = this;
}

GameController::~GameController() {
    if (instance == this) instance = nullptr;
}

// ---- registers -------------------------------------------------------------------------------

void GameController::RestoreRegisters() {
    // The hire lists must be read before SetPriceHireItem, which ends by writing them back: run
    // first, it would store empty lists over the saved hires.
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

// A hire is spread over three lists, and position k in each of them belongs to the same hire. Code
// that adds or removes a hire has to touch all three.
void GameController::GetHireItem() {
    saveHireID = services_.preferences->GetIntList(saveHireIDKey);
    saveHireTime = services_.preferences->GetStringList(saveHireTimeKey);
    saveOldPrice = services_.preferences->GetIntList(saveOldPriceKey);
    // Lists of unequal length are cut to the shortest, since later code indexes all three by one
    // position. With 3 ids, 3 times and 2 prices the first two hires remain.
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

// Hire expiries are written and compared in local time, and the stored text carries no zone, so
// both sides have to use this clock.
DateTime GameController::LocalNow() const {
    return DateTimeFromSeconds(static_cast<double>(services_.clock->LocalUnixTime()));
}

// Writes the form that ConvertStringToDate reads back: 5 March 2024, 07:08:09 becomes "2024-03-05
// 07-08-09". The year is not padded, so it reads back only while it has four digits.
std::string GameController::ConvertDateToString(DateTime date) {
    using namespace std::chrono;
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    // Fractions of a second are dropped here, so a stored expiry can lie up to a second before the
    // computed one.
    const hh_mm_ss<seconds> time{floor<seconds>(date - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02u-%02u %02d-%02d-%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Reads a stored expiry strictly: a wrong length, a wrong separator, a letter among the digits or
// an impossible date gives nullopt, which SetPriceHireItem treats as an expired hire.
std::optional<DateTime> GameController::ConvertStringToDate(const std::string& text) {
    // yyyy-MM-dd HH-mm-ss: every character in its place.
    static constexpr std::string_view kPattern = "dddd-dd-dd dd-dd-dd";
    // The fixed offsets used below depend on this exact length.
    if (text.size() != kPattern.size()) return std::nullopt;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    // Needs no digit check of its own, as the pattern loop has already confirmed every position it
    // is asked to read.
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
    // The pattern alone lets "2023-02-29" or hour 24 through; the calendar check and the limits
    // here turn them away.
    if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(h) + minutes(m) + seconds(s);
}

// The expiry of the item at this position in the current list. An empty result means no such item,
// no hire of it, or a stored time that can't be read.
std::optional<DateTime> GameController::GetDateTimeItem(int itemIndex) const {
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(itemIndex) : nullptr;
    if (item == nullptr) return std::nullopt;
    for (size_t k = 0; k < saveHireID.size(); ++k) {
        if (saveHireID[k] == item->id) return ConvertStringToDate(saveHireTime[k]);
    }
    return std::nullopt;
}

// Ends the hires whose time is up, in three steps: collect their positions, give the items their
// price back, then remove them from the register. The removal comes last because the prices are
// looked up by those positions.
void GameController::SetPriceHireItem() {
    const DateTime now = LocalNow();
    std::vector<size_t> expired;
    for (size_t k = 0; k < saveHireID.size(); ++k) {
        const std::optional<DateTime> until = ConvertStringToDate(saveHireTime[k]);
        if (!until) {
            plat::Log().warn("Hire of item {}: expiry '{}' does not read as a date; dropped",
                             saveHireID[k], saveHireTime[k]);
        }
        // A hire ends at its expiry's second, the moment its countdown shows nothing left.
        if (!until || *until <= now) expired.push_back(k);
    }
    ItemController* items = ItemController::instance;
    for (size_t k : expired) {
        if (items == nullptr) break;
        // An item also bought for good stays owned.
        const int price = CheckSaveItem(saveHireID[k]) ? 0 : saveOldPrice[k];
        // The break leaves just the inner loop, so an item listed under several types gets its
        // price back in each of them.
        for (auto& [type, list] : items->itemData) {
            for (Item& item : list) {
                if (item.id == saveHireID[k]) {
                    item.price = price;
                    break;
                }
            }
        }
    }
    // Removal runs from the back so that the remaining positions stay valid. With hires 1 and 3
    // expired, erasing 1 first would move the other one to position 2.
    for (auto it = expired.rbegin(); it != expired.rend(); ++it) {
        const auto at = static_cast<std::ptrdiff_t>(*it);
        saveHireID.erase(saveHireID.begin() + at);
        saveHireTime.erase(saveHireTime.begin() + at);
        saveOldPrice.erase(saveOldPrice.begin() + at);
    }
    // Written even when nothing expired, which also stores the shortened lists after GetHireItem
    // had to cut them.
    SetHireItem();
    if (items) items->SetPrice(false);
}

// ---- selling and hiring ----------------------------------------------------------------------

int GameController::CellKey(int typeIndex, int itemId) const {
    // The key under which a list view remembers a tapped cell. Accessories go by the child type of
    // the item, the other types by the type currently open.
    ItemController* items = ItemController::instance;
    if (items == nullptr) return 0;
    return typeIndex == TypeIndex::Accessory ? items->GetAccessoryChildType(itemId) : items->typeID;
}

// Buys the item for good. The passed item only identifies what the popup offered; the price and
// currency charged come from the live entry, so an outdated copy can't set them.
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
    // Unit "1" is paid in soft currency, any other unit in hard currency.
    const bool cash = live->price_unit == "1";
    // Called without an argument these give the balance; called with one, as further down, they
    // set it.
    const int balance = cash ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    // A balance equal to the price is enough: 100 buys an item for 100 and leaves 0.
    if (balance < price) {
        plat::Log().warn("Item {} costs {} but the balance is {}; nothing bought", item.id, price,
                         balance);
        return;
    }
    // Played before AfterOwnershipChange redraws the remembered cell, whose position the effect
    // takes.
    PlayPurchaseEffect(items->typeIndex, item.id, typeItem);
    MatchSfx(SoundController::claim_gem);
    game->currentItemID = std::to_string(item.id);

    // The item is owned before the money goes: a crash in between never loses a purchase.
    saveID.push_back(item.id);
    // Price 0 marks the item as owned, and the check at the top then refuses to sell it again.
    items->SetPriceOf(item.id, 0);
    SetSaveItem();
    if (cash) {
        game->softCurrencyChanged(game->softCurrencyChanged() - price);
    } else {
        game->hardCurrencyChanged(game->hardCurrencyChanged() - price);
    }
    if (LogTrackingEvent* log = LogTrackingEvent::instance) {
        log->LogSinks(cash ? val::cash : val::gem,
                      IsEventMatch() ? placement::event_buy_item : placement::normal_buy_item,
                      price);
    }
    AfterOwnershipChange(items->typeIndex, itemIndex, item.id, typeItem);
    DailyMissionCounters::ItemBought(*services_.preferences, price_unit == "1" ? "SOFT" : "HARD");
}

// Offers a hire in return for a rewarded advert. The hire is only noted here; the reward callback
// books it through Hire, and the closing callback discards whatever is left.
void GameController::WatchAds(const std::string& typeItem) {
    currentTypeItemHire = typeItem;
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(items->currentID) : nullptr;
    if (item == nullptr) return;
    // The selection is recorded at the tap, because by the time the reward comes the player may
    // have another type or item selected.
    pendingHire_ =
        PendingHire{items->typeID, items->typeIndex, items->currentID, item->id, typeItem};
    AdController* ads = AdController::instance;
    if (ads == nullptr) {
        plat::Log().warn("No advert controller: item {} cannot be hired", item->id);
        pendingHire_.reset();
        return;
    }
    std::weak_ptr<void> alive = node() ? node()->AliveToken() : std::weak_ptr<void>();
    // Without a node the token is empty and would look expired, so this flag separates a
    // controller that never had a node from one whose node has gone.
    const bool attached = node() != nullptr;
    ads->ShowRewardedAd(
        IsEventMatch() ? RewardedState::Event_Hire_Item : RewardedState::Normal_Hire_Item,
        RewardedPlacementName::HireItem,
        [this, alive, attached] {
            if (attached && alive.expired()) return;
            // The hire is booked when the reward is earned, before the advert closes.
            if (std::optional<PendingHire> hire = std::exchange(pendingHire_, std::nullopt)) {
                // The exchange has already emptied pendingHire_, so a repeated reward callback
                // finds nothing and can't book the same hire twice.
                Hire(*hire);
            }
        },
        [this, alive, attached](RewardedAdResult) {
            if (attached && alive.expired()) return;
            // Drops a hire that earned no reward; after a reward there is nothing left here to
            // drop.
            pendingHire_.reset();
        });
}

// Hires the item at this position directly, without an advert. The list name comes from the last
// WatchAds call.
void GameController::HireItem(int itemIndex) {
    ItemController* items = ItemController::instance;
    const Item* item = items ? items->CurrentItem(itemIndex) : nullptr;
    if (item == nullptr) return;
    Hire(PendingHire{items->typeID, items->typeIndex, itemIndex, item->id, currentTypeItemHire});
}

// Books a hire: the item is looked up again by type and id, its expiry and old price go into the
// register, and its price becomes the hired mark.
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
    // Twelve hours apply when there is no remote config.
    const double hours = remote ? remote->hireTime : 12.0;
    // Counting in milliseconds keeps fractions of an hour: 0.5 becomes 1,800,000 ms, where whole
    // hours would give 0.
    const DateTime until =
        LocalNow() + std::chrono::milliseconds(static_cast<int64_t>(hours * 3600.0 * 1000.0));
    saveHireID.push_back(item->id);
    saveHireTime.push_back(ConvertDateToString(until));
    // The price has to be saved before SetPriceOf overwrites it, since this list is what
    // SetPriceHireItem restores it from.
    saveOldPrice.push_back(item->price);
    const int id = item->id;
    // -1 marks a hired item, as 0 marks an owned one. Both fail the "price above zero" tests, so
    // neither can be bought or hired again meanwhile.
    items->SetPriceOf(id, -1);
    SetHireItem();
    AfterOwnershipChange(hire.typeIndex, hire.itemIndex, id, hire.list);
    DailyMissionCounters::ItemHiredByAd(*services_.preferences);
    const std::string topic = TopicName();
    MatchReport(IsEventMatch() ? ev::event_buy_item_ad : ev::normal_buy_item_ad,
                {TrackingParameter(param::item, std::to_string(id)),
                 TrackingParameter(param::topic_value, topic)});
    if (AttributionManager* attribution = AttributionManager::instance) {
        IsEventMatch() ? attribution->PushEvent_Event_buy_item_ad(topic, std::to_string(id))
                       : attribution->PushEvent_Normal_buy_item_ad(topic, std::to_string(id));
    }
}

// Brings the screen up to date after a purchase or a hire: submitting is unlocked, the remembered
// cell is redrawn and, on the makeup screen, the item is selected again.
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
    // Hair and lenses are left out of the repeated selection.
    if (makeup && typeIndex != TypeIndex::Hair && typeIndex != TypeIndex::Lens && node()) {
        // The delayed call holds a node reference in place of this, so it does nothing if the
        // scene is left within the half second.
        eng::NodeRef self = node()->Ref();
        node()->After(0.5, [self, itemIndex] {
            if (self && ItemController::instance) {
                ItemController::instance->SelectOnClick(itemIndex, nullptr, false);
            }
        });
    }
}

void GameController::PlayPurchaseEffect(int typeIndex, int itemId, const std::string& list) const {
    UIController* ui = UIController::instance;
    ItemController* items = ItemController::instance;
    if (ui == nullptr || items == nullptr) return;
    ItemListView* view = list == "clothes" ? items->OSAItem : items->OSAMakeUp;
    // Without a remembered cell there is no place for the effect, and the purchase goes on without
    // it.
    eng::Node* cell = view ? view->RememberedCell(CellKey(typeIndex, itemId)) : nullptr;
    eng::Node* effect = ui->Widget("buyParticle");
    if (cell == nullptr || effect == nullptr) return;
    effect->SetCanvasPosition(cell->CanvasPosition());
    if (auto* particles = effect->GetComponent<eng::ParticleEffect>()) particles->Play();
}

// ---- prize and verdict -----------------------------------------------------------------------

void GameController::FixPrize() {
    // Settles what the match pays. A special play stored in the preferences comes first, then the
    // row for the task's difficulty in the remote config, and if neither is there the prize is 0.
    plat::Preferences& prefs = *services_.preferences;
    if (prefs.GetInt(progression_keys::kIsSpecialPlay, 0) == 1) {
        isSpecialPlay = true;
        rewardValue = prefs.GetInt(progression_keys::kSpecialRewardValue, 0);
        rewardType = prefs.GetString(progression_keys::kSpecialRewardType, "");
        // The stored prize is used up here, so that the next match doesn't count as special too.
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
            // Currency 1 pays "SOFT", any other value "HARD".
            rewardType = row->second.currency == 1 ? "SOFT" : "HARD";
            return;
        }
    }
    plat::Log().warn("Difficulty row {} of the task is missing; the match pays nothing", group);
    rewardValue = 0;
    rewardType = "SOFT";
}

// Books the verdict and arranges the models for it: the winner moves to kWinnerX at full submit
// size, the loser aside at 80 percent. The counters, the reports and the saved look follow.
void GameController::Winner(bool isPlayer) {
    if (verdictBooked_) return;
    // Set before any work, so a second call counts no further win, streak or look.
    verdictBooked_ = true;
    plat::Preferences& prefs = *services_.preferences;
    // The trophy, the counters and the look go into the store together.
    plat::WriteScope verdict(prefs);
    const bool event = IsEventMatch();
    MatchSfx(SoundController::move_model);
    ItemController* items = ItemController::instance;
    ModelRig* rig = items ? items->playerRig() : nullptr;
    // The competitor moves sideways only; its present height is reused as the target.
    const float competitorY = transformCompetitor ? transformCompetitor->position().y : 0.0f;
    if (isPlayer) {
        MoveModel(transformPlayer, {kWinnerX, kPlayerSubmit.y}, kSubmitScale);
        MoveModel(transformCompetitor, {kLoserX, competitorY}, kSubmitScale * 0.8f);
        if (items) items->SetOrderLayerResultScene("DressUp");
        if (rig && rig->body) rig->body->SetSortingLayer("DressUp");
        if (playerShadow) playerShadow->SetSortingLayer("Default");
    } else {
        MoveModel(transformCompetitor, {kWinnerX, competitorY}, kSubmitScale);
        // A losing player stands at the mirrored x of a losing competitor, so the two outcomes use
        // opposite sides.
        MoveModel(transformPlayer, {-kLoserX, kPlayerSubmit.y}, kSubmitScale * 0.8f);
        if (items) items->SetOrderLayerResultScene("PlayerLose");
        if (rig && rig->body) rig->body->SetSortingLayer("PlayerLose");
        if (canvasPlayer) canvasPlayer->SetSortingLayer("PlayerLose");
        if (playerShadow) playerShadow->SetSortingLayer("PlayerLose");
    }
    AttributionManager* attribution = AttributionManager::instance;
    if (isPlayer) {
        // The total includes this win, and the reports below use the new number.
        const int wins = prefs.GetInt(GameManager::WIN_COUNT, 0) + 1;
        prefs.SetInt(GameManager::WIN_COUNT, wins);
        prefs.SetBool(HideOnFirstPlay::kFirstWinKey, false);
        CallHook(MatchHooks::Get().resetWinProbability, "WinRateController");
        const EventModeController* events = EventModeController::instance;
        // The event's id is stored only after winning an ordinary event match; a normal match or a
        // special play stores 0.
        prefs.SetInt(keys::kPreviousMatch,
                     event && !isSpecialPlay && events ? events->currentEventID : 0);
        if (attribution) {
            event ? attribution->PushEvent_Event_win_match(wins)
                  : attribution->PushEvent_Normal_win_match(wins);
            attribution->PushEvent_Pass_level(wins);
        }
        for (const auto& [level, name] : {std::pair{1, ev::pass_lv1},
                                          {2, ev::pass_lv2},
                                          {3, ev::pass_lv3},
                                          {5, ev::pass_lv5},
                                          {10, ev::pass_lv10},
                                          {20, ev::pass_lv20}}) {
            // Tested for equality, so a milestone is reported on the win that reaches it: the
            // fifth win sends pass_lv5, the fourth and sixth send nothing.
            if (wins == level) MatchReport(name);
        }
    } else {
        CallHook(MatchHooks::Get().addMoreWinProbability, "WinRateController");
        // A defeat leaves the win count alone and merely reports it.
        const int wins = prefs.GetInt(GameManager::WIN_COUNT, 0);
        if (attribution) {
            event ? attribution->PushEvent_Event_lose_match(wins)
                  : attribution->PushEvent_Normal_lose_match(wins);
        }
        MatchReport(event ? ev::event_lose_match : ev::normal_lose_match);
    }
    // Completed, won and the winning streak, once per verdict.
    DailyMissionCounters::MatchFinished(prefs, isPlayer);
    const double now = services_.clock ? services_.clock->UtcNow() : 0.0;
    if (std::optional<LookbookEntry> look = Lookbook::OfThisMatch(now)) {
        // The entry is built without knowing the outcome, so the verdict is filled in before it is
        // stored.
        look->won = isPlayer;
        Lookbook(prefs).Add(*look);
    } else {
        plat::Log().info("The look of this match is not kept: it was not graded");
    }
}

// ---- the scene -------------------------------------------------------------------------------

void GameController::Awake() {
    // The tutorial's first hook runs here, its start hook later in Opening; both are skipped once
    // the tutorial is done.
    if (!TutorialDone()) CallHook(MatchHooks::Get().showTutorial, "TutorialGameplay");
    // No tap reaches the match until its opening has played.
    SetTouch(false);
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (remote && remote->sleepMode == 1) {
        plat::Log().debug("The screen stays lit while the match lives");
    }
}

// Prepares the match in order: balances, registers, topic, model and pictures, with the opening
// sequence last.
void GameController::Start() {
    if (GameManager* game = GameManager::instance) game->GetValue();
    // Counted at the start, so a match that is left early counts as played.
    Increment(keys::kNumberMatchPlayed);
    RestoreRegisters();
    const LoadDataController* data = LoadDataController::instance;
    if (GameManager* game = GameManager::instance; game && data)
        game->currentTopic = data->topic.name;
    FrameModelForDressUp();
    // Ends the half-second move that FrameModelForDressUp has just begun, so it has to come after
    // that call.
    if (transformPlayer) transformPlayer->KillTweens(true);
    if (ModelController::instance) ModelController::instance->LoadDefaultItem();
    LoadTaskPictures();
    if (UIController* ui = UIController::instance) {
        // Scaled to zero, the makeup button is out of sight when the opening begins.
        if (eng::Node* makeup = ui->Widget("makeupButton")) makeup->SetScale(0.0f);
    }
    if (node()) node()->StartSequence(Opening());
}

// Requests the backdrop and, outside events, the cover for the task card. The pictures may come at
// any time, so the callbacks check the node and the targets again before using them.
void GameController::LoadTaskPictures() {
    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    // A copy, because the cover's callback still needs the description when the loader may hold
    // another task.
    const TaskGame task = loader->task;
    eng::NodeRef self = node() ? node()->Ref() : eng::NodeRef();
    loader->LoadSprite(
        task.background, task.in_local,
        [this, self](Picture picture) {
            if (!self || !picture || background == nullptr) return;
            // The topic's backdrop fades in over the built-in one.
            eng::Node* n = background->node();
            n->SetActive(true);
            // Made transparent before the new picture is set, so it doesn't flash at full strength
            // ahead of the fade.
            n->SetAlpha(0.0f);
            background->sprite = std::move(picture);
            n->RunTween(eng::tween::FadeTo(1.0f, 0.25f));
        },
        100.0f);
    // Turned on again by the cover's callback. Opening reads it after its first wait, and a cover
    // that comes later than that no longer brings up the card.
    isShowPopupTask = false;
    if (loader->isEventMode) return;
    loader->LoadSprite(
        task.cover, task.in_local,
        [this, self, task](Picture picture) {
            UIController* ui = UIController::instance;
            if (!self || !picture || ui == nullptr) return;
            if (auto* image = ui->Widget("taskCover")->GetComponent<eng::Image>()) {
                image->sprite = std::move(picture);
            }
            if (auto* text = ui->Widget("taskDescription")->GetComponent<eng::Text>()) {
                text->SetText(task.description.en);
            }
            isShowPopupTask = true;
        },
        100.0f);
}

// The opening as a sequence over several frames. Touches, blocked in Awake, stay blocked until its
// last line, so an added early exit would have to unblock them as well.
eng::Sequence GameController::Opening() {
    UIController* ui = UIController::instance;
    if (ui) ui->AutoOnClickType();
    if (SoundController* sound = SoundController::instance)
        sound->PlayMusic(SoundController::bgm_play);
    // The scene-transition cover lifts.
    if (Transistion::instance) Transistion::instance->LoadDone();
    if (!TutorialDone()) CallHook(MatchHooks::Get().startTutorial, "TutorialGameplay");
    co_await eng::Wait(1.5);
    MatchSfx(SoundController::appear_model);
    if (ui) {
        if (eng::Node* effect = ui->Widget("appearParticle")) {
            if (auto* particles = effect->GetComponent<eng::ParticleEffect>()) particles->Play();
        }
    }
    SlideBackdrop(-100.0f, [this] {
        if (UIController* screen = UIController::instance) {
            // The preview state is set only once the tutorial is done.
            if (TutorialDone()) screen->previewState = 1;
            screen->ShowTapList();
        }
    });
    FixPrize();
    if (ui) {
        ui->Widget("infoButton")->SetActive(isShowPopupTask);
        if (isShowPopupTask) ui->ShowTaskCard();
    }
    // In the tutorial the waits add up to 1.5 + 3.0 = 4.5 seconds before the first touch gets
    // through.
    if (!TutorialDone()) co_await eng::Wait(3.0);
    SetTouch(true);
}

// Slides the backdrop sideways in half a second at its present height. Without a backdrop, done
// runs at once, so the steps that hang on it still happen.
void GameController::SlideBackdrop(float x, std::function<void()> done) {
    if (objBackground == nullptr) {
        if (done) done();
        return;
    }
    const float y = objBackground->anchoredPosition().y;
    objBackground->RunTween(eng::tween::AnchorMoveTo({x, y}, 0.5f).OnDone(std::move(done)));
}

// Moves and scales a model together over half a second, then calls done. A missing model counts as
// already arrived and calls done at once.
void GameController::MoveModel(eng::Node* model, eng::Vec2 to, float scale,
                               std::function<void()> done) {
    if (model == nullptr) {
        if (done) done();
        return;
    }
    model->RunTween(
        eng::tween::Parallel(eng::tween::MoveTo(to, 0.5f), eng::tween::ScaleTo(scale, 0.5f))
            .OnDone(std::move(done)));
}

void GameController::FrameModelForDressUp() {
    if (transformPlayer == nullptr) return;
    MoveModel(transformPlayer, kPlayerHome, kModelScale);
}

// Goes from dressing to makeup: the item list and exit button leave, and the backdrop and model
// move to the face view. Nothing happens while the interface is still in motion.
void GameController::ZoomToFace(bool isUnpreview) {
    UIController* ui = UIController::instance;
    if (ui == nullptr || ui->isMotion) return;
    ui->HideListItem(false);
    if (eng::Node* exit = ui->Widget("exitButton")) {
        exit->RunTween(eng::tween::AnchorMoveTo({-50.0f, exit->anchoredPosition().y}, 0.5f));
    }
    // No state holds during the move; Makeup is set when the model arrives, so code that tests for
    // it doesn't act halfway.
    ui->state_gameplay = STATE_GAMEPLAY::None;
    SlideBackdrop(100.0f);
    MoveModel(transformPlayer, kPlayerFace, kFaceScale, [] {
        if (UIController::instance) UIController::instance->state_gameplay = STATE_GAMEPLAY::Makeup;
    });
    // With isUnpreview set only the framing changes; the makeup tab and the chosen type stay as
    // they were.
    if (isUnpreview) return;
    ui->ShowMakeUpTab();
    if (eng::Node* bar = ui->Widget("makeupTypeList")) {
        if (auto* list = bar->GetComponent<eng::ScrollList>()) list->SetOffset(0.0f);
    }
    if (ItemController::instance) ItemController::instance->isFirstMakeup = true;
    // The buttons are reset before the first one is pressed; in the opposite order the reset would
    // hit the new choice as well.
    ResetAllTypeButton();
    if (!ui->typeMakeupButton.empty()) ui->typeMakeupButton.front()->OnClick(true);
}

// Leaves the makeup view. As in ZoomToFace the state is None in between, and DressUp follows when
// the backdrop has finished sliding.
void GameController::ZoomOutFace(bool /*isUnpreview*/) {
    UIController* ui = UIController::instance;
    if (ui == nullptr) return;
    ResetAllTypeButton();
    ui->HideMakeUpTab();
    if (eng::Node* exit = ui->Widget("exitButton")) {
        exit->RunTween(eng::tween::AnchorMoveTo({50.0f, exit->anchoredPosition().y}, 0.5f));
    }
    ui->state_gameplay = STATE_GAMEPLAY::None;
    SlideBackdrop(0.0f, [] {
        if (UIController::instance)
            UIController::instance->state_gameplay = STATE_GAMEPLAY::DressUp;
    });
}

void GameController::ResetAllTypeButton() {
    if (UIController::instance) UIController::instance->ResetAllTypeButton();
}

// Ends the dressing and hands the look over for grading: controls go away, the model moves to its
// submit place, the competitor is dressed and shown, and the masks are set before the grading
// runs.
void GameController::Submit() {
    // One submit per match: a second tap on confirm grades, posts and books nothing.
    if (submitted_) return;
    submitted_ = true;
    UIController* ui = UIController::instance;
    if (ui) {
        ui->Widget("previewButton")->SetActive(false);
        ui->Widget("infoButton")->SetActive(false);
        ui->HideListItem(true);
        if (eng::Node* confirm = ui->Widget("confirmSubmitPanel"); confirm->activeSelf()) {
            ui->ClosePanel(confirm);
        }
        ui->state_gameplay = STATE_GAMEPLAY::Submit;
    }
    MoveModel(transformPlayer, kPlayerSubmit, kSubmitScale);
    SlideBackdrop(100.0f);
    // Dressed before it is activated, so the competitor doesn't appear in its earlier clothes.
    CallHook(MatchHooks::Get().dressCompetitor, "CompetitorModel");
    ShowCompetitor();
    if (ItemController* items = ItemController::instance) {
        items->SetShoesMask();
        // A slot's own mask takes the slot's picture for the verdict's shine; the shoe mask
        // keeps the cut it was made with.
        if (ModelRig* rig = items->playerRig()) {
            for (int k = 0; k < 8; ++k) {
                eng::Node* slot = rig->SlotNode(k);
                auto* mask = slot ? slot->GetComponent<eng::SpriteMask>() : nullptr;
                if (mask && mask != rig->shoesMask) mask->sprite = rig->Slot(k)->sprite;
            }
        }
    }
    // Grading comes before the submit scene is started, so the scene begins with the look already
    // graded.
    if (ScoreController::instance) ScoreController::instance->GradingModel();
    if (ui) ui->SubmitScene();
}

void GameController::ShowCompetitor() {
    if (transformCompetitor) transformCompetitor->SetActive(true);
}

// Closes the waiting panel, fades the music and brings the competitor on; the grading animation
// follows a second later.
void GameController::ScoreCounting() {
    UIController* ui = UIController::instance;
    if (ui) {
        if (eng::Node* waiting = ui->Widget("waittingPanel"); waiting->activeSelf()) {
            ui->ClosePanel(waiting);
        }
    }
    if (SoundController* sound = SoundController::instance) sound->FadeOutMusic();
    if (animatorCompetitor) animatorCompetitor->Play("CompetitorAppear");
    MatchSfx(SoundController::appear_model);
    if (node() == nullptr) return;
    // The delayed call captures nothing and goes through the hook table, so it doesn't depend on
    // this controller.
    node()->After(1.0, [] { CallHook(MatchHooks::Get().startGrading, "GradingScoreAnim"); });
}

void GameController::PrepareBackHome() {
    if (UIController* ui = UIController::instance) ui->ShowPanel(ui->Widget("comfirmBackPopup"));
}

// Goes back to the home scene, first noting an advert that is due.
void GameController::ReturnHome(bool isBackButton) {
    AdController* ads = AdController::instance;
    const InterstitialPlacementName placement =
        isBackButton ? InterstitialPlacementName::QuitMatch : InterstitialPlacementName::BackHome;
    // The home screen shows the advert: the match only says it is due.
    if (ads && ads->CanShowInterstitial(placement)) {
        ads->isPendingShowFullAds = true;
        if (UIController* ui = UIController::instance) ui->ShowLoadingAd(placement);
        // The placement is left with the game manager, since this controller belongs to the scene
        // being left.
        if (GameManager::instance) GameManager::instance->returnHomePlacement = placement;
    }
    MatchSfx(SoundController::sfx_tap);
    // The scene change doesn't depend on the advert: it is requested whether or not one is due.
    if (services_.scenes) services_.scenes->LoadScene(1);
}

void GameController::SetTouch(bool on) const {
    // The engine's switch says "blocked", the opposite of on, hence the negation.
    if (eng::Engine* engine = eng::Engine::Current()) engine->input().SetTouchBlocked(!on);
}

bool GameController::TutorialDone() const {
    return services_.preferences->GetBool(progression_keys::kIsTutDone, false);
}

// ---- small helpers ---------------------------------------------------------------------------

void GameController::Increment(const char* key, int by) const {
    // A key that isn't stored yet counts from 0, so the first call stores the step itself.
    services_.preferences->SetInt(key, services_.preferences->GetInt(key, 0) + by);
}

// Without a data controller the match counts as a normal one.
bool GameController::IsEventMatch() const {
    return LoadDataController::instance && LoadDataController::instance->isEventMode;
}

std::string GameController::TopicName() const {
    return LoadDataController::instance ? LoadDataController::instance->topic.name : std::string();
}

}  // namespace glim
