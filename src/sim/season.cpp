/*
 * Plays a season by driving the game's real controllers against simulated services. PlaySeason
 * builds one Player, whose constructor wires the fakes into a shared Services object before it
 * creates the controllers that read from it. Play then repeats the same day: set the clock, shop
 * if the policy pays, take the dailies, play the matches, and store the day's figures. Within a
 * match the order is draw, purchase, outfit, grading and reward, and each step works on state left
 * by the one before. Stored preferences carry progress between matches and days, while day_
 * gathers what the current day brought.
 */
#include "sim/season.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "competition/competitor_model.h"
#include "competition/gift_box_progress.h"
#include "competition/result_reward.h"
#include "competition/score_controller.h"
#include "competition/topic_selection.h"
#include "competition/win_rate_controller.h"
#include "engine/random.h"
#include "fakes/fake_device.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_preferences.h"
#include "fakes/fake_remote_config.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/type_index.h"
#include "platform/clock.h"
#include "platform/counting_analytics.h"
#include "platform/files.h"
#include "platform/receipt_validator.h"
#include "platform/settings.h"
#include "progression/daily_login_controller.h"
#include "progression/daily_missions.h"
#include "progression/daily_spin.h"
#include "progression/progression_keys.h"
#include "progression/road_map_claims.h"
#include "progression/road_map_rules.h"
#include "sdk/sim_store.h"
#include "sdk/sim_subscription_service.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"
#include "store/iap_controller.h"
#include "store/starter_pack_controller.h"

namespace sim {

namespace {

namespace T = glim::TypeIndex;

// 2026-01-01 00:00 UTC; a player comes to the game at 09:00 and spaces her matches out.
constexpr double kSeasonStart = 1767225600.0;
constexpr double kArrival = 9 * 3600.0;
// Virtual time that passes after each match. From the 09:00 arrival there are 54000 seconds to
// midnight, so 225 matches of 240 seconds fit before the clock reaches the next date.
constexpr double kMatchSeconds = 240.0;
constexpr double kDay = 86400.0;
// The login calendar shows seven days.
constexpr int kCalendarDays = 7;

// A file that is absent and one that does not parse end the same way: one line on stderr and
// false. The name is also handed to the parser along with the text.
template <class Record>
bool ReadBuiltin(plat::Files& files, const std::string& name, Record& out) {
    auto bytes = files.ReadBuiltin(name);
    if (bytes && glim::ParseJson(std::string(bytes->begin(), bytes->end()), out, name)) return true;
    std::cerr << "glimmora-sim: cannot read the built-in " << name << "\n";
    return false;
}

// The store of a paying player: the simulated store with its confirm dialog answered "buy", its
// subscription records on the virtual clock, a validator trusting that store, and the game's
// purchase controllers over them.
class Shop {
  public:
    // The store has to be built before the subscription service and the validator, because one
    // takes its address and the other its public key. Members are initialised in declaration
    // order, so store_ must stay declared above both. The three service pointers are set before
    // the purchase controllers are created from the same Services object, and the final Settle
    // lets the store answer the initialisation before anything is bought.
    Shop(const SeasonContent& content, const std::filesystem::path& dir, glim::Services& services,
         const plat::Clock& clock)
        : dir_(dir),
          store_(sdk::SimStoreConfig::FromJson(content.settings->Get("store/sim")), dir,
                 content.settings->GetString(plat::kPackageIdSetting), clock),
          subscriptions_(&store_),
          validator_(store_.PublicKeyBase64(),
                     content.settings->GetString(plat::kPackageIdSetting)) {
        services.store = &store_;
        services.receiptValidator = &validator_;
        services.subscriptions = &subscriptions_;
        subscriptions_.Initialize("glimmora-sim", plat::SubscriptionLaunchMode::AnalyticsOnly,
                                  plat::SubscriptionEnvironment::Production);
        iap_ = std::make_unique<glim::IAPController>(services);
        starter_ = std::make_unique<glim::StarterPackController>(services);
        iap_->InitializePurchasing();
        Settle();
    }
    // The controllers go first, while the store and services they were built over still exist. The
    // folder is removed through the error_code overload, so a failed removal does not throw out of
    // the destructor.
    ~Shop() {
        starter_.reset();
        iap_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A new run of the game: the purchase service checks the VIP records again.
    void Arrive() {
        Settle();
        iap_->CheckVipMember();
    }
    // The starter pack, when its offer is open and it is not bought; what it cost, else 0.
    double BuyStarterPack() {
        // Start runs first, so that isOff and IsBought are asked of a controller brought up to
        // date for this visit.
        starter_->Start();
        if (starter_->isOff || starter_->IsBought()) return 0.0;
        return Buy(glim::IAPController::STARTER_PACK, true);
    }
    // The monthly VIP plan, unless VIP is already on; what it cost, else 0.
    double BuyVip(const plat::Preferences& prefs) {
        if (prefs.GetBool(glim::pref::kFullVersion, false)) return 0.0;
        return Buy(glim::IAPController::FULL_VERSION_MONTHLY, false);
    }

  private:
    // Runs a purchase from request to grant in one call. The controller asks the store, which
    // opens its dialog; ConfirmBuy answers it, and Settle runs the frames in which the store
    // replies. An unknown product or a request that opens no dialog costs 0. Otherwise the result
    // is the numeric list price, while the controllers receive the price as localized text.
    double Buy(const char* productId, bool isPackage) {
        const auto product = store_.FindProduct(productId);
        if (!product) return 0.0;
        const std::string price = product->metadata.localized_price_string;
        if (isPackage) {
            iap_->BuyPackage(productId, price, true);
        } else {
            iap_->BuyFullVersion(productId, price);
        }
        if (!store_.DialogProduct()) return 0.0;
        store_.ConfirmBuy();
        Settle();
        return product->metadata.localized_price;
    }
    // The store answers on its own frame: a few frames bring the connection and the grants.
    void Settle() {
        // 200 frames of 0.05 seconds give the store 10 seconds of its own time. The player's
        // virtual clock is not advanced here.
        for (int frame = 0; frame < 200; ++frame) store_.Update(0.05);
    }

    std::filesystem::path dir_;
    sdk::SimStore store_;
    sdk::SimSubscriptionService subscriptions_;
    plat::ReceiptValidator validator_;
    std::unique_ptr<glim::IAPController> iap_;
    std::unique_ptr<glim::StarterPackController> starter_;
};

// Everything a player's device holds, made fresh for each player: her preferences in memory,
// the virtual clock, the time service answering that clock, and the game's long-lived
// controllers created as the boot and the first home screen create them.
class Player {
  public:
    // The policy is kept by reference and must outlive the player. The setup's remote and content
    // pointers are dereferenced without a check, so both must be set.
    Player(const SeasonSetup& setup, const Policy& policy) : policy_(policy), random_(setup.seed) {
        remoteConfig_.active = *setup.remote;
        services_.preferences = &prefs_;
        services_.files = setup.content->files;
        services_.analytics = &analytics_;
        services_.clock = &clock_;
        services_.random = &random_;
        services_.device = &device_;
        services_.http = &http_;
        services_.remoteConfig = &remoteConfig_;

        // The defaults come from the controller itself, so it is created first, then its defaults
        // are handed to the fake service, and only then does GetValue read the merged values. The
        // tuning was put into the active values above.
        remote_ = std::make_unique<glim::RemoteConfigController>(services_);
        remoteConfig_.SetDefaults(remote_->Defaults());
        remote_->GetValue();
        // Assigned after GetValue, so the content's topics are the ones in place whatever that
        // call loaded. The loader's topic table below is filled from this copy.
        remote_->topicData = setup.content->topics;
        worldTime_ = std::make_unique<glim::WorldTime>(services_);
        tracking_ = std::make_unique<glim::LogTrackingEvent>(services_);
        loader_ = std::make_unique<glim::LoadDataController>(services_);
        for (const glim::Topic& topic : remote_->topicData.topics)
            loader_->topicData[topic.id] = topic;
        loader_->taskData = setup.content->tasks;
        // Needs both the topic table and the task data filled above, since it drops tasks by
        // comparing the two.
        loader_->RemoveTasksWithoutBuiltinTopic();
        for (const glim::Types& types : loader_->taskData.types)
            loader_->typeData[types.id] = types;
        game_ = std::make_unique<glim::GameManager>(services_);
        game_->Start();
        login_ = std::make_unique<glim::DailyLoginController>(services_);
        if (policy_.pays) {
            char folder[32];
            // The seed as 16 hexadecimal digits names the store folder, so seed 255 gives
            // 00000000000000ff. Paying players alive at the same time need different seeds,
            // because each one's shop deletes its folder when it ends.
            std::snprintf(folder, sizeof folder, "%016llx",
                          static_cast<unsigned long long>(setup.seed));
            shop_ = std::make_unique<Shop>(*setup.content, setup.content->storeDir / folder,
                                           services_, clock_);
        }
        // The first-run tutorial is a screen walk-through; a simulated player has done it.
        prefs_.SetBool(glim::progression_keys::kIsTutDone, true);
    }

    PlayerSeason Play(int days) {
        PlayerSeason season;
        for (int day = 0; day < days; ++day) {
            // The counters start from zero each day; the balances and levels are filled in by
            // Close.
            day_ = DayStats{};
            Arrive(day);
            if (shop_) {
                shop_->Arrive();
                day_.moneySpent += shop_->BuyStarterPack();
                day_.moneySpent += shop_->BuyVip(prefs_);
            }
            if (policy_.claimsDailies) TakeDailies();
            for (int m = 0; m < policy_.matchesPerDay; ++m) {
                // The first match is skipped because TakeDailies has just ended with a mission
                // claim. With three matches the missions are claimed four times: in TakeDailies,
                // before the second and third match, and after the last.
                if (policy_.claimsDailies && m > 0) ClaimMissions();
                PlayMatch(season);
                ClaimRoadmap();
                clock_.Advance(kMatchSeconds);
            }
            if (policy_.claimsDailies) ClaimMissions();
            Close(day, season);
        }
        return season;
    }

  private:
    // A new run of the game on day `day`: the device clock moves on, server time is fetched.
    void Arrive(int day) {
        // Computed from the season's start rather than from the previous day, so the time spent on
        // matches does not pile up. Day 0 begins at 1767258000 and day 1 at 1767344400, exactly
        // 86400 seconds later.
        const double now = kSeasonStart + day * kDay + kArrival;
        clock_.SetDeviceUtc(now);
        // The answer has to be in place before GetTime asks for it, and Poll then delivers it.
        // Device time and server time therefore agree, and the dailies that follow see the new
        // day.
        http_.SetText(remote_->timeAPIUrl,
                      "{\"unixtime\":" + std::to_string(static_cast<int64_t>(now)) + "}");
        worldTime_->GetTime();
        http_.Poll();
    }

    // ---- dailies ---------------------------------------------------------------------------
    void TakeDailies() {
        if (login_->DueCheck(kCalendarDays)) {
            const bool doubled = policy_.everyAdvert;
            // The advert is counted only when the claim went through and was doubled.
            if (login_->Claim(doubled) && doubled) ++day_.adverts;
        }
        glim::DailySpin spin(services_);
        spin.Open();
        Spin(spin);
        // The second spin is for players who watch every advert, and only while the advert spin is
        // unused. The calls follow the order of the screen: advert started, spin granted, wheel
        // turned.
        if (policy_.everyAdvert && !spin.isSpinAds) {
            spin.AdvertSpinStarted();
            ++day_.adverts;
            spin.Get1MoreSpin();
            Spin(spin);
        }
        ClaimMissions();
    }

    static void Spin(glim::DailySpin& spin) {
        // A wheel that does not start must not reach the loop below, which ends only when Turn
        // reports a stop.
        if (!spin.StartWheel()) return;
        bool stopped = false;
        while (!stopped) spin.Turn(0.02f, stopped);
    }

    void ClaimMissions() {
        glim::DailyMissions missions(services_);
        // The panel is chosen by this check, so it runs before the panel is read. On any other
        // panel nothing is claimed.
        missions.CheckInternet();
        if (missions.panel != glim::DailyMissions::Panel::Missions) return;
        missions.InitMission();
        // A claim is tried on every row without looking at the outcome. The special progress is
        // updated afterwards, so it is judged with the rows just claimed.
        for (size_t row = 0; row < missions.rows.size(); ++row) missions.Claim(row);
        missions.UpdateSpecialProgress();
        // The special reward is played as the next match.
        if (missions.SpecialUnlocked()) missions.ClaimSpecialMission();
    }

    void ClaimRoadmap() {
        // The scan starts again at the first prize after each match, so a track that becomes
        // claimable later, for instance once VIP is on, is still collected. With 12 trophies,
        // prizes at levels 5 and 10 are looked at and one at 15 is passed over.
        const int trophies = prefs_.GetInt(glim::GameManager::WIN_COUNT, 0);
        const bool vip = prefs_.GetBool(glim::pref::kFullVersion, false);
        glim::RoadMapClaims claims(services_);
        for (const glim::RoadMapPrize& prize : game_->roadMapData.roadMapPrizes) {
            if (prize.level > trophies) continue;
            for (bool isFree : {true, false}) {
                const glim::road_map::Track track{&prize, isFree};
                const auto state = glim::road_map::StateOf(track, trophies, vip, prefs_);
                if (state == glim::road_map::TrackState::Claimable) {
                    // The last argument separates an ordinary prize from a pending city. A city
                    // hands over the prize's free rewards whichever track is being looked at.
                    claims.Claim(track.claimKey(), track.rewards(), false);
                } else if (state == glim::road_map::TrackState::CityPending) {
                    claims.Claim(track.claimKey(), prize.free, true);
                }
            }
        }
    }

    // ---- the match -------------------------------------------------------------------------
    // The opponent search's topic draw, then the match's catalogue for the drawn task.
    bool DrawTask() {
        // The topic list must be built before the draw, and topicPlay is an index into that list.
        // On success the loader holds the drawn task, and SetTopicByTask derives the topic from
        // it, so the task is stored first. On false PlayMatch returns at once and no match is
        // counted, though the day's clock still moves on.
        glim::TopicSelection selection;
        selection.GetListTopic(glim::TopicSelectionInput::FromGame(&prefs_), random_);
        const bool firstMatchDone = prefs_.GetInt(glim::pref::kFirstTimePlayGame, 0) != 0;
        if (!selection.DrawTopicPlay(firstMatchDone, remote_->isSubSolution,
                                     prefs_.GetBool(glim::pref::kFullVersion, false), random_)) {
            return false;
        }
        loader_->task = selection.listTopicsUnlock[static_cast<size_t>(selection.topicPlay)];
        loader_->SetTopicByTask();
        return true;
    }

    void PlayMatch(PlayerSeason& season) {
        if (!DrawTask()) return;
        // Read before the verdict changes it, so the match belongs to the band it started in: with
        // 27 trophies it counts in band 2, even if a win takes her past 30.
        const int trophies = prefs_.GetInt(glim::GameManager::WIN_COUNT, 0);
        // Scene start, in the order the match scene brings its controllers up.
        glim::ItemController items(services_, nullptr, nullptr);
        items.Start();
        glim::ScoreController score(services_);
        score.SetDefaultScore();
        score.ApplyDefaultScores();
        glim::GameController match(services_);
        match.RestoreRegisters();
        match.FixPrize();
        glim::WinRateController rate(services_);
        rate.Start();
        glim::CompetitorModel competitor(services_, nullptr);
        competitor.Start();

        // Buying comes before dressing, so an item bought now can be worn in this same match.
        Buy(items, score, match);
        Dress(items, score);

        competitor.RandomItem();
        // Grading needs both outfits, the player's from Dress and the opponent's from RandomItem.
        // An equal score counts as a win for the player.
        score.GradingModel();
        const bool won = score.playerScore >= score.competitorScore;
        match.Winner(won);
        // Set only after the verdict, so the first match is drawn and played as the first one.
        // DrawTask reads this flag for the following draws.
        if (prefs_.GetInt(glim::pref::kFirstTimePlayGame, 0) == 0)
            prefs_.SetInt(glim::pref::kFirstTimePlayGame, 1);

        const int prize =
            glim::ResultReward::Prize(won, match.rewardValue, remote_->lost_percent_softCurrency);
        glim::ResultReward reward(services_, won, prize, match.rewardType, false);
        if (policy_.rewardAdverts && prize > 0) {
            // The arrow sweeps its zones evenly; the advert pays the zone it stopped on.
            const auto& zones = glim::ResultReward::kArrowMultipliers;
            // The multiplier is applied before Collect pays out. Range is used as an index here,
            // which relies on its upper end being left out.
            reward.GrantMultiplier(
                zones[static_cast<size_t>(random_.Range(0, static_cast<int>(zones.size())))]);
            ++day_.adverts;
        }
        reward.Collect();
        if (won) FillGiftBox(score.playerScore);

        ++day_.matches;
        day_.wins += won ? 1 : 0;
        BandCount& band = season.bands[trophies / kTrophyBand];
        ++band.matches;
        band.wins += won ? 1 : 0;
    }

    void FillGiftBox(float playerScore) {
        // Called for won matches only; the player's score decides how far the box fills.
        glim::GiftBoxProgress gift(services_, remote_->giftBox, playerScore);
        if (!gift.shown()) return;
        gift.StartCount();
        while (!gift.Tick(0.02f)) {
        }
        bool full = gift.CountDone();
        // UseIncrease is asked only when the first count left the box short and the policy watches
        // every advert. An accepted increase costs one advert and runs the count a second time.
        if (!full && policy_.everyAdvert && gift.UseIncrease()) {
            ++day_.adverts;
            gift.ApplyIncrease();
            while (!gift.Tick(0.02f)) {
            }
            full = gift.CountDone();
        }
        if (!full) return;
        // A full box is either claimed for one more advert or declined, depending on the policy.
        if (policy_.rewardAdverts) {
            ++day_.adverts;
            gift.Claim(false);
        } else {
            gift.Decline();
        }
    }

    // The dressable categories of the match: every offered one but the accessories, whose
    // items go to sub-categories of their own.
    std::vector<int> DressPositions(const glim::ItemController& items) const {
        // The results are positions in the task's type list, not type ids. Callers translate them
        // with TypeIdAt before they ask for items or scores.
        std::vector<int> positions;
        const int count = static_cast<int>(loader_->taskData.types.size());
        for (int position = 0; position < count; ++position) {
            if (position != T::Accessory && items.Offered(position)) positions.push_back(position);
        }
        return positions;
    }

    // Points an item would bring in its category, by the scorekeeper's own rule.
    static float PointsOf(glim::ScoreController& score, int typeId, const glim::Item& item) {
        // Scores the item by putting it on and taking it off again, which leaves the category
        // empty. It must not be called for a category whose final item is already set; Dress
        // therefore measures everything first and sets the scores last.
        score.SetScore(glim::ScoreController::PlayerID, typeId, item);
        const float points = score.playerItemScore[typeId];
        score.RemoveScore(typeId);
        return points;
    }

    // Index of the item `rule` picks among the candidates of `list`, or -1.
    template <class Candidate>
    int Pick(PickRule rule, const std::vector<glim::Item>& list, glim::ScoreController& score,
             int typeId, Candidate candidate) {
        // Holds indexes into the full list rather than copies, so the result can be used directly
        // with that list. For the random rule one number is drawn per call that finds a candidate,
        // so changing the order of calls changes the rest of a seeded season.
        std::vector<int> fit;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (candidate(list[static_cast<size_t>(i)])) fit.push_back(i);
        }
        if (fit.empty()) return -1;
        switch (rule) {
            case PickRule::Random:
                return fit[static_cast<size_t>(random_.Range(0, static_cast<int>(fit.size())))];
            case PickRule::Cheapest:
                // Among equal prices the first in list order wins, which keeps the choice
                // repeatable.
                return *std::min_element(fit.begin(), fit.end(), [&](int a, int b) {
                    return list[static_cast<size_t>(a)].price < list[static_cast<size_t>(b)].price;
                });
            case PickRule::BestScore:
                break;
        }
        int best = fit.front();
        // Starting from the lowest float lets an item with negative points still be picked. The
        // strict comparison below keeps the earlier item when points are equal.
        float bestPoints = -std::numeric_limits<float>::max();
        for (int i : fit) {
            const float points = PointsOf(score, typeId, list[static_cast<size_t>(i)]);
            if (points > bestPoints) {
                bestPoints = points;
                best = i;
            }
        }
        return best;
    }

    bool Wearable(const glim::ItemController& items, const glim::Item& item) const {
        return !items.IsUnowned(item);
    }

    // One purchase a match, of an item she can afford, picked by her buying rule: with the best
    // score rule only an item that beats what she owns in its category.
    void Buy(glim::ItemController& items, glim::ScoreController& score,
             glim::GameController& match) {
        // The balances are noted before the purchase. They set the limit for what is affordable
        // and later give the amount spent.
        const int cash = game_->softCurrencyChanged();
        const int gems = game_->hardCurrencyChanged();
        // Leaves out items already owned, items without a positive price and items marked for VIP.
        // Price unit "1" is compared with the cash, any other unit with the gems.
        auto affordable = [&](const glim::Item& item) {
            if (!items.IsUnowned(item) || item.price <= 0 || item.vip == 1) return false;
            return item.price <= (item.price_unit == "1" ? cash : gems);
        };
        struct Choice {
            int position = -1;
            int index = -1;
            float gain = 0.0f;
            int price = std::numeric_limits<int>::max();
        };
        std::vector<Choice> choices;
        // Each category offers at most one item, and the final choice is made among those.
        // Categories without an item list or an affordable item drop out.
        for (int position : DressPositions(items)) {
            const int typeId = items.TypeIdAt(position);
            const std::vector<glim::Item>* list = items.ItemsOf(typeId);
            if (list == nullptr) continue;
            const int index = Pick(policy_.buy, *list, score, typeId, affordable);
            if (index < 0) continue;
            Choice choice{position, index, 0.0f, (*list)[static_cast<size_t>(index)].price};
            if (policy_.buy == PickRule::BestScore) {
                const int owned =
                    Pick(PickRule::BestScore, *list, score, typeId,
                         [&](const glim::Item& item) { return Wearable(items, item); });
                // With nothing owned in the category the comparison starts from 0. If the best
                // owned item brings 3.5 points, one worth 5 gains 1.5 and stays in, while one
                // worth 3 is dropped.
                const float have =
                    owned < 0 ? 0.0f : PointsOf(score, typeId, (*list)[static_cast<size_t>(owned)]);
                choice.gain = PointsOf(score, typeId, (*list)[static_cast<size_t>(index)]) - have;
                if (choice.gain <= 0.0f) continue;
            }
            choices.push_back(choice);
        }
        if (choices.empty()) return;
        Choice chosen = choices.front();
        switch (policy_.buy) {
            case PickRule::Random:
                chosen = choices[static_cast<size_t>(
                    random_.Range(0, static_cast<int>(choices.size())))];
                break;
            case PickRule::Cheapest:
                chosen = *std::min_element(
                    choices.begin(), choices.end(),
                    [](const Choice& a, const Choice& b) { return a.price < b.price; });
                break;
            case PickRule::BestScore:
                // Categories compete by improvement, not by points. An item worth 9 over an owned
                // 8 gains 1 and loses to one worth 5 in an empty category, which gains 5.
                chosen = *std::max_element(
                    choices.begin(), choices.end(),
                    [](const Choice& a, const Choice& b) { return a.gain < b.gain; });
                break;
        }
        // The index counts within one category, so the controller must be switched to that
        // category before CurrentItem is asked. The item is copied, so it does not depend on the
        // list during the purchase.
        items.ChangeType(chosen.position);
        const glim::Item item = *items.CurrentItem(chosen.index);
        match.BuyItem(chosen.index, item, "clothes", item.price_unit);
        // Spending is the difference in balance, not the price, so a purchase that takes nothing
        // counts as nothing. Going from 500 to 380 cash adds 120 and leaves the gems figure
        // unchanged.
        day_.cashSpent += cash - game_->softCurrencyChanged();
        day_.gemsSpent += gems - game_->hardCurrencyChanged();
    }

    // Wears one owned item of every dressable category, by her dressing rule; a dress set or
    // top and bottom, whichever scores more (or at random, for the random rule).
    void Dress(glim::ItemController& items, glim::ScoreController& score) {
        // Points into the item controller's own lists, so those lists must stay unchanged until
        // the outfit is set at the end of Dress.
        struct Worn {
            int typeId = 0;
            const glim::Item* item = nullptr;
            float points = 0.0f;
        };
        std::map<int, Worn> worn;
        for (int position : DressPositions(items)) {
            const int typeId = items.TypeIdAt(position);
            const std::vector<glim::Item>* list = items.ItemsOf(typeId);
            if (list == nullptr) continue;
            const int index = Pick(policy_.dress, *list, score, typeId,
                                   [&](const glim::Item& item) { return Wearable(items, item); });
            if (index < 0) continue;
            const glim::Item& item = (*list)[static_cast<size_t>(index)];
            worn[position] = {typeId, &item, PointsOf(score, typeId, item)};
        }
        auto points = [&](int position) {
            auto it = worn.find(position);
            return it == worn.end() ? 0.0f : it->second.points;
        };
        const bool hasDress = worn.count(T::DressSet) > 0;
        const bool hasSeparates = worn.count(T::Top) > 0 || worn.count(T::Bottom) > 0;
        bool dress = hasDress;
        if (hasDress && hasSeparates) {
            // Equal points go to the dress, and a missing top or bottom counts as 0. A dress worth
            // 6 loses to a top of 4 with a bottom of 3, but beats the top alone. The cheapest rule
            // also decides by points here.
            dress = policy_.dress == PickRule::Random
                        ? random_.Range(0, 2) == 1
                        : points(T::DressSet) >= points(T::Top) + points(T::Bottom);
        }
        // One side is always removed, so a dress is never graded together with a top or bottom.
        // Erasing an entry that is not there does nothing.
        if (dress) {
            worn.erase(T::Top);
            worn.erase(T::Bottom);
        } else {
            worn.erase(T::DressSet);
        }
        for (const auto& [position, choice] : worn) {
            // The outfit is recorded twice: the item controller keeps the selected id, and the
            // scorekeeper gets the item that GradingModel grades.
            items.idItemSelected[choice.typeId] = choice.item->id;
            score.SetScore(glim::ScoreController::PlayerID, choice.typeId, *choice.item);
        }
    }

    // ---- the day's figures ------------------------------------------------------------------
    void Close(int day, PlayerSeason& season) {
        // These are end-of-day values, read after the last match and the last claims.
        day_.cash = game_->softCurrencyChanged();
        day_.gems = game_->hardCurrencyChanged();
        day_.trophies = prefs_.GetInt(glim::GameManager::WIN_COUNT, 0);
        day_.roadmapLevel = glim::road_map::CurrentLevel(game_->roadMapData, day_.trophies, 0);
        day_.itemsOwned = static_cast<int>(OwnedItems());
        for (const glim::RoadMapPrize& prize : game_->roadMapData.roadMapPrizes) {
            const glim::road_map::Track track{&prize, true};
            // Runs over all reached cities every day, but emplace leaves an existing entry alone,
            // so the first day stays. A city at level 20 reached on the third day is stored as 3
            // and is not moved by the fourth.
            if (glim::road_map::IsCityBanner(track.banner()) && prize.level <= day_.trophies)
                season.cityDays.emplace(prize.level, day + 1);
        }
        season.days.push_back(day_);
    }

    // Items bought for good ("ITEM_BOUGHT").
    size_t OwnedItems() {
        // A separate controller is created just to load the saved register, so the count comes
        // from stored state and not from a match in progress.
        glim::GameController registers(services_);
        registers.GetSaveItem();
        return registers.saveID.size();
    }

    const Policy& policy_;
    plat::FakePreferences prefs_;
    plat::CountingAnalytics analytics_;
    plat::VirtualClock clock_{kSeasonStart};
    plat::FakeDevice device_;
    plat::FakeHttpClient http_;
    // Every fetch brings the same document: the built-in defaults with the tuning laid over.
    plat::FakeRemoteConfig remoteConfig_;
    eng::Random random_;
    // Points at the fakes, clock and generator declared above, and the controllers below are built
    // from it. Members are destroyed in reverse order, so the controllers go before what they use;
    // keep this order when adding a field.
    glim::Services services_;
    std::unique_ptr<glim::RemoteConfigController> remote_;
    std::unique_ptr<glim::WorldTime> worldTime_;
    std::unique_ptr<glim::LogTrackingEvent> tracking_;
    std::unique_ptr<glim::LoadDataController> loader_;
    std::unique_ptr<glim::GameManager> game_;
    std::unique_ptr<glim::DailyLoginController> login_;
    // Null for a policy that does not pay. It is declared after the other controllers and so is
    // destroyed before them.
    std::unique_ptr<Shop> shop_;
    DayStats day_;
};

}  // namespace

// Fills only the file access, topics and tasks; the settings and the store folder are left for the
// caller. The second file is not tried when the first fails, so at most one line is printed. The
// files object is kept by pointer and must outlive the content.
bool LoadContent(plat::Files& files, SeasonContent& out) {
    out.files = &files;
    return ReadBuiltin(files, "topics.json", out.topics) &&
           ReadBuiltin(files, "tasks.json", out.tasks);
}

// The player exists only for this call. Her season is returned by value, and a paying player's
// store folder is removed when she is destroyed.
PlayerSeason PlaySeason(const SeasonSetup& setup, const Policy& policy) {
    Player player(setup, policy);
    return player.Play(setup.days);
}

}  // namespace sim
