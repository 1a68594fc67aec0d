/*
 * Runs the result screen of one finished match: it shows both scores, counts the prize up, offers
 * to multiply it, pays it, and ends in the gift box or in closing the panel. Show fills the panel
 * through InitPopup and animates it in; AnimShowDone starts a count that FixedUpdate steps, and
 * IncreaseRewardDone brings the buttons. Multiplying sends the prize through the same count again,
 * while collecting starts the GetReward sequence. The reward object holds what is paid and
 * rewardCurrency is the amount on display. One-way flags (initialised_, isX3, collecting_,
 * hidden_, roadmapOpened_) keep each stage from happening twice.
 */
#include "competition/popup_result.h"

#include <cmath>
#include <string>

#include "competition/arrow_result.h"
#include "competition/competition_keys.h"
#include "competition/lookbook.h"
#include "competition/parabola_controller.h"
#include "competition/popup_gift_box.h"
#include "competition/popup_why.h"
#include "competition/score_breakdown.h"
#include "competition/score_controller.h"
#include "competition/sfx.h"
#include "competition/trophy_anim.h"
#include "competition/verdict_hooks.h"
#include "engine/button.h"
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "match/game_controller.h"
#include "match/match_hooks.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/road_map_reward_popup.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

// Points to the first popup constructed; a second one alive at the same time neither takes it over
// nor clears it when destroyed.
PopupResult* PopupResult::instance = nullptr;

namespace keys = competition_keys;

namespace {
// The arrow label grows to full size when the multiplier is chosen.
constexpr float kLabelGrow = 0.5f;
// The result's currency bars wait above the top edge and slide in under the notch for the
// coins.
constexpr float kBarsDown = -50.0f;
// The resting offset takes no account of the notch, unlike the lowered one: with a notch height of
// 40 a bar travels from 35 to -50 - 40 = -90.
constexpr float kBarsUp = 35.0f;
constexpr float kBarsSlide = 0.5f;
// The won trophy flies to its point of the strip.
constexpr float kTrophyFlight = 0.6f;

// "123" for whole scores, else the shortest text of the number.
std::string ScoreText(float score) {
    // 87.0 prints as "87", while 7.5 fails the floor test and goes on to the general formatter.
    // The size limit keeps the cast to an integer in range, and NaN or infinity fails the
    // condition too.
    if (std::floor(score) == score && std::fabs(score) < 1e9f) {
        return std::to_string(static_cast<long long>(score));
    }
    // Only the number formatting of TrackingParameter is wanted here, so its name stays empty.
    return TrackingParameter("", static_cast<double>(score)).value;
}

// The node's own label wins over one in its children; a null node or one without a label is left
// as it is.
void SetText(eng::Node* n, const std::string& text) {
    if (n == nullptr) return;
    if (auto* label = n->GetComponent<eng::Text>()) {
        label->SetText(text);
    } else if (auto* child = n->GetComponentInChildren<eng::Text>(true)) {
        child->SetText(text);
    }
}

// A null picture keeps the sprite the image already has, so a missing avatar does not blank it.
void SetPicture(eng::Node* n, const Picture& picture) {
    if (n == nullptr || picture == nullptr) return;
    if (auto* image = n->GetComponent<eng::Image>()) image->sprite = picture;
}

Picture PictureOf(eng::Node* n) {
    auto* image = n ? n->GetComponent<eng::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}
}  // namespace

PopupResult::PopupResult(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

PopupResult::~PopupResult() {
    if (instance == this) instance = nullptr;
}

// Callers such as ShowButtons use the result without a null check, so the names they pass must
// exist in the layout.
eng::Node* PopupResult::Part(const char* name) const {
    return eng::FindNamed(node(), name);
}

void PopupResult::Awake() {
    eng::Node* root = node();
    // Has to come first: the Part lookups below find nodes of this layout.
    eng::AdoptLayout(root, kLayout, kNodes);
    arrowResult = Part("arrowResult")->AddComponent<ArrowResult>();
    trophy = Part("trophyStrip")->AddComponent<TrophyAnim>();
    // The strip can open the prize before the popup closes; HidePopup asks for it as well, and
    // roadmapOpened_ lets only the first request through.
    trophy->openRoadmapPrize = [this] { OpenRoadmapPrize(); };
    eng::Node* holder = Part("giftBoxHolder");
    giftBox = holder->AddComponent<PopupGiftBox>(services_);
    flyCash_ = Part("flyCash")->AddComponent<ParabolaController>();
    flyGem_ = Part("flyGem")->AddComponent<ParabolaController>();
    subs_ += eng::OnClick(Part("btnX3"), [this] { OnClickX3(); });
    subs_ += eng::OnClick(Part("btnCollect"), [this] { OnClickClose(); });
    subs_ += arrowResult->onXReward.Connect([this](int) { RefreshX3Text(); });
    subs_ += ParabolaController::landed.Connect([this](const std::string&) { SyncBars(); });
    // Connected only if the manager exists at this moment. Otherwise the bars are refreshed by
    // coin landings and by the direct SyncBars calls alone.
    if (GameManager* game = GameManager::instance) {
        subs_ += game->onSoftCurrencyChanged.Connect([this](int) { SyncBars(); });
        subs_ += game->onHardCurrencyChanged.Connect([this](int) { SyncBars(); });
    }
    Part("popupResult")->SetActive(false);
    // The roadmap's announcement stands over the result and stays when the result hides.
    eng::Node* announcement = root->CreateUIChild("roadMapReward");
    announcement->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    announcement->SetSizeDelta({0.0f, 0.0f});
    roadMapReward = announcement->AddComponent<RoadMapRewardPopup>(services_);
    eng::Node* why = root->CreateUIChild("whyScreen");
    why->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    why->SetSizeDelta({0.0f, 0.0f});
    popupWhy = why->AddComponent<PopupWhy>(services_);
    subs_ += eng::OnClick(Part("btnWhy"), [this] { OnClickWhy(); });
}

// The breakdown is read at the moment of the tap, so the score controller must still exist and
// hold a graded match; otherwise a warning is logged and nothing opens. An empty rival name is
// replaced by the lookbook's default.
void PopupResult::OnClickWhy() {
    const ScoreController* score = ScoreController::instance;
    if (score == nullptr || !score->graded()) {
        plat::Log().warn("No breakdown: the match was not graded");
        return;
    }
    PlaySfx(SoundController::sfx_tap);
    const GameManager* game = GameManager::instance;
    const std::string rival = game ? game->competitorName : std::string();
    popupWhy->Show(ScoreBreakdown::Read(*score), game ? game->playerName : std::string(),
                   rival.empty() ? std::string(Lookbook::kOpponent) : rival);
}

bool PopupResult::EventMatch() const {
    return LoadDataController::instance && LoadDataController::instance->isEventMode;
}

std::string PopupResult::TopicName() const {
    return LoadDataController::instance ? LoadDataController::instance->topic.name : std::string();
}

// ---- opening ---------------------------------------------------------------------------------

void PopupResult::Show() {
    // Nothing here resets initialised_, so one popup object shows one result: a second call
    // neither replays the animation nor restarts the count.
    if (initialised_) return;
    InitPopup();
    eng::Node* panel = Part("popupResult");
    // The callback may run after the node is gone, so it carries this reference and tests it
    // before touching the popup. The tweens and the advert callbacks below follow the same
    // pattern.
    eng::NodeRef self = node()->Ref();
    eng::ShowPanel(panel, Part("resultContent"), [this, self] {
        if (self) AnimShowDone();
    });
}

// Each source it reads may be missing: without a score controller both scores are 0, and without a
// match the prize is built from 0 soft currency. The order matters: the reward is built first, its
// amount is read back, and only then can the arrow and the multiply label be set.
void PopupResult::InitPopup() {
    if (initialised_) return;
    initialised_ = true;
    PlaySfx(SoundController::open_popup_result);
    const ScoreController* score = ScoreController::instance;
    const float playerScore = score ? score->playerScore : 0.0f;
    const float competitorScore = score ? score->competitorScore : 0.0f;
    SetText(Part("playerScoreResult"), ScoreText(playerScore));
    SetText(Part("competitorScoreResult"), ScoreText(competitorScore));
    if (const GameManager* game = GameManager::instance) {
        SetText(Part("playerNameResult"), game->playerName);
        SetText(Part("competitorNameResult"), game->competitorName);
        SetPicture(Part("playerAvatarResult"), game->playerAvatar);
        SetPicture(Part("competitorAvatarResult"), game->competitorAvatar);
    }

    const GameController* match = GameController::instance;
    const int rewardValue = match ? match->rewardValue : 0;
    // An empty type counts as soft. Further down, any type other than kSoft is treated as gems for
    // the icon, the bar and the flight.
    const std::string rewardType =
        match && !match->rewardType.empty() ? match->rewardType : keys::kSoft;
    const bool soft = rewardType == keys::kSoft;
    const Picture icon = PictureOf(Part(soft ? "cashIconSource" : "gemIconSource"));
    SetPicture(Part("rewardIcon"), icon);
    SetPicture(Part("x3CurrencyIcon"), icon);

    const RemoteConfigController* remote = RemoteConfigController::instance;
    // A draw counts as a win: 80 against 80 shows the win banner and "+1", and opens the way to
    // the trophy flight, the gift box and the roadmap prize.
    isWin = playerScore >= competitorScore;
    Part("winBanner")->SetActive(isWin);
    Part("loseBanner")->SetActive(!isWin);
    SetText(Part("txtTrophyGain"), isWin ? "+1" : "+0");
    const double share = remote ? remote->lost_percent_softCurrency : 0.0;
    reward.emplace(services_, isWin, ResultReward::Prize(isWin, rewardValue, share), rewardType,
                   EventMatch());
    // Taken from the reward object instead of being worked out here, so the number on display and
    // the amount to be paid have one source.
    rewardCurrency = reward->rewardCurrency();

    // One multiplier source: the arrow starts at the value the button shows.
    const int initial =
        ResultReward::InitialMultiplier(remote ? remote->multiply_ads_softCurrency : 3.0);
    arrowResult->Init(rewardCurrency, initial);
    RefreshX3Text();
    PlaySfx(isWin ? SoundController::you_win : SoundController::you_lose);

    const int wins = services_.preferences->GetInt(GameManager::WIN_COUNT, 0);
    // The prize must match the win count exactly, and the first match is used if two share a
    // level. With 7 wins only an entry of level 7 fits; without one the prize stays empty and
    // HidePopup goes straight to the bottom buttons.
    roadMapPrize.reset();
    if (const GameManager* game = GameManager::instance) {
        for (const RoadMapPrize& prize : game->roadMapData.roadMapPrizes) {
            if (prize.level == wins) {
                roadMapPrize = prize;
                break;
            }
        }
    }
    trophy->Init(wins, roadMapPrize);
    if (remote && remote->isSelectXRewardResult == 0) {
        // No sweeping arrow: the multiplier is the first one, and the label says so.
        arrowResult->Stop();
        for (eng::Node* zone : arrowResult->listColliders) zone->SetActive(false);
        if (arrowResult->needle) arrowResult->needle->SetActive(false);
        if (eng::Node* bar = arrowResult->node()->FindDeep("arrowBar")) bar->SetActive(false);
        if (arrowResult->textGetXReward) arrowResult->textGetXReward->SetText("GET");
    }
    Part("tooltipNoAd")->SetActive(false);
    // Both buttons stay hidden until the count ends, when IncreaseRewardDone shows them.
    ShowButtons(false, false);
    SetText(Part("txtReward"), "+0");
    // Begin stands last in the condition on purpose: it runs only for a win with the gift switched
    // on, so a lost match never feeds its score into the box.
    const bool showGift =
        isWin && remote && remote->isShowGiftResult == 1 && giftBox->Begin(playerScore);
    Part("giftBoxHolder")->SetActive(false);
    // GetReward looks at this progress to choose between the gift box and closing, so it must be
    // empty whenever the box is not to be shown.
    if (!showGift && giftBox->progress) giftBox->progress.reset();
    if (isWin) PlayParticleGlow();
    SyncBars();
}

// Shows what the prize would become at the arrow's present multiplier; runs again each time the
// arrow reports a new one.
void PopupResult::RefreshX3Text() {
    if (!arrowResult) return;
    SetText(Part("txtX3Value"),
            std::to_string(ResultReward::Multiplied(rewardCurrency, arrowResult->XReward)));
}

void PopupResult::AnimShowDone() {
    PlaySfx(SoundController::increase_currency);
    eng::Node* display = Part("rewardDisplay");
    display->SetScale(0.6f);
    display->RunTween(eng::tween::ScaleTo(1.0f, 0.3f).WithEase(eng::Ease::OutBack));
    SetText(Part("txtReward"), "+0");
    StartCount(0.0f, rewardCurrency);
    if (isWin && trophy->currentPoint) {
        // The won trophy flies from the "+1" to its point.
        eng::Node* fly = Part("trophyFly");
        // Both positions are taken once, before the flight, so the trophy follows a straight line
        // between fixed points even if the nodes move meanwhile.
        const eng::Vec2 from = Part("txtTrophyGain")->CanvasPosition();
        const eng::Vec2 to = trophy->currentPoint->CanvasPosition();
        fly->SetActive(true);
        fly->SetCanvasPosition(from);
        eng::NodeRef self = node()->Ref();
        fly->RunTween(eng::tween::Chain(eng::tween::Custom(kTrophyFlight,
                                                           [from, to](eng::Node* n, float p) {
                                                               // Linear blend by progress p: from x 100 to x 300, p
                                                               // = 0.5 gives 200.
                                                               n->SetCanvasPosition(
                                                                   {from.x + (to.x - from.x) * p,
                                                                    from.y + (to.y - from.y) * p});
                                                           }),
                                        eng::tween::Call([this, self, fly] {
                                            if (!self) return;
                                            fly->SetActive(false);
                                            trophy->MoveDestinationDone();
                                        })));
    }
}

// Overwrites all the counting state, so it can start a second count after the first. The step size
// follows from the distance: if kCountSteps were 20, counting from 100 to 300 would add 10 a step.
// A large prize therefore takes no longer than a small one.
void PopupResult::StartCount(float from, int to) {
    countFrom_ = static_cast<int>(from);
    countTo_ = to;
    currentIncreaseReward = from;
    numberIncrease = (static_cast<float>(to) - from) / kCountSteps;
    stepsDone_ = 0;
    countTime = 0.0f;
    isRunIncrease = true;
}

void PopupResult::FixedUpdate(float dt) {
    if (!isRunIncrease) return;
    // At most one step is taken per call, and time beyond the step length is dropped by the reset
    // below, so a slow frame delays the count and does not skip numbers.
    countTime += dt;
    if (countTime < kCountStepSeconds) return;
    countTime = 0.0f;
    // Whole steps, the last one landing exactly on the prize: no prize can keep it running.
    ++stepsDone_;
    currentIncreaseReward += numberIncrease;
    if (stepsDone_ >= kCountSteps) {
        // The target is written directly because repeated float additions can end slightly beside
        // it, and the truncation below would then show one too few.
        currentIncreaseReward = static_cast<float>(countTo_);
        isRunIncrease = false;
    }
    SetText(Part("txtReward"),
            "+" + std::to_string(static_cast<long long>(std::trunc(currentIncreaseReward))));
    // Comes after the text is set, so the buttons appear with the final number already on screen.
    if (!isRunIncrease) IncreaseRewardDone();
}

// Both the first count and the one after multiplying end here. Once collecting has begun no button
// comes back; after a multiplier only collect is offered; otherwise both are.
void PopupResult::IncreaseRewardDone() {
    eng::Node* display = Part("rewardDisplay");
    display->RunTween(
        eng::tween::Chain(eng::tween::ScaleTo(1.15f, 0.12f), eng::tween::ScaleTo(1.0f, 0.12f)));
    if (collecting_) return;
    if (isX3) {
        ShowButtons(false, true);
        return;
    }
    ShowButtons(true, true);
    SetButtonWatchAd();
}

void PopupResult::ShowButtons(bool x3, bool collect) {
    for (auto [name, shown] : {std::pair{"btnX3", x3}, std::pair{"btnCollect", collect}}) {
        eng::Node* button = Part(name);
        // A button already visible is left alone, so a repeated call does not replay its entrance.
        // The scale drops to 0 before activation so that it does not flash at full size.
        if (shown && !button->activeSelf()) {
            button->SetScale(0.0f);
            button->SetActive(true);
            button->RunTween(eng::tween::ScaleTo(1.0f, 0.3f).WithEase(eng::Ease::OutBack));
        } else if (!shown) {
            button->SetActive(false);
        }
    }
}

// ---- multiplying -----------------------------------------------------------------------------

void PopupResult::SetButtonWatchAd() {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const int freeLeft = remote ? remote->free_x_rewards : 0;
    // The stored number of used turns is compared with the remote allowance: with 2 allowed,
    // stored values 0 and 1 are free and 2 needs an advert. Without remote config there are no
    // free turns.
    const bool free = services_.preferences->GetInt(keys::kFreeXRewards, 0) < freeLeft;
    AdController* ads = AdController::instance;
    // False while a free turn is left, even with an advert ready, so the prompt is logged only
    // when the button really offers an advert.
    const bool advert = !free && ads && ads->RewardedVideoAvailable();
    if (advert) {
        if (LogTrackingEvent::instance)
            LogTrackingEvent::instance->LogAdRewardPrompt(RewardedPlacementName::XCash);
    }
    // The button stays pressable; without a free use or an advert it looks unavailable.
    Part("x3Unavailable")->SetActive(!free && !advert);
    if (auto* image = Part("btnX3")->GetComponent<eng::Image>()) {
        image->color = free || advert ? eng::Color{1, 1, 1, 1} : eng::Color{0.6f, 0.6f, 0.6f, 1};
    }
}

void PopupResult::OnClickX3() {
    if (collecting_ || isX3 || advertRunning_) return;
    PlaySfx(SoundController::sfx_tap);
    // Blocks further taps while this one is handled. The paths that end without a reward must
    // switch it on again, or the player could not retry.
    eng::ButtonOf(Part("btnX3"))->interactable = false;
    // Stopped before XReward is read, so that the label and the later grant use the same
    // multiplier. A retry keeps it too, since the arrow is not started again.
    arrowResult->Stop();
    if (arrowResult->textGetXReward) {
        arrowResult->textGetXReward->SetText("x" + std::to_string(arrowResult->XReward));
        eng::Node* label = arrowResult->textGetXReward->node();
        label->SetScale(0.0f);
        label->RunTween(eng::tween::ScaleTo(1.0f, kLabelGrow));
    }
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const int freeLeft = remote ? remote->free_x_rewards : 0;
    plat::Preferences& prefs = *services_.preferences;
    AttributionManager* attribution = AttributionManager::instance;
    // Shared by the free and the advert path. On the advert path it runs before the advert starts,
    // so it records the choice and not a completed advert.
    auto report = [this, attribution] {
        if (attribution == nullptr) return Skipped("AttributionManager");
        if (EventMatch()) {
            attribution->PushEvent_Event_x3_cash(TopicName());
        } else {
            attribution->PushEvent_Normal_x3_cash(TopicName());
        }
    };
    const int used = prefs.GetInt(keys::kFreeXRewards, 0);
    if (used < freeLeft) {
        // The turn is spent before the prize is multiplied. With 1 allowed and 0 used, this stores
        // 1 and the next multiply needs an advert.
        prefs.SetInt(keys::kFreeXRewards, used + 1);
        report();
        X3CoinRewardedAd();
        return;
    }
    AdController* ads = AdController::instance;
    if (ads == nullptr || !ads->RewardedVideoAvailable()) {
        Part("tooltipNoAd")->SetActive(true);
        eng::ButtonOf(Part("btnX3"))->interactable = true;
        return;
    }
    report();
    // Set before the advert is requested: if the result arrived during the call itself, setting
    // the flag afterwards would leave it on and block every later tap.
    advertRunning_ = true;
    eng::NodeRef self = node()->Ref();
    ads->ShowRewardedAd(
        AdController::RewardedState::X_Cash, RewardedPlacementName::XCash,
        [this, self] {
            if (self) X3CoinRewardedAd();
        },
        [this, self](RewardedAdResult result) {
            if (!self) return;
            // Cleared for every result, rewarded or not; the multiplying itself belongs to the
            // other callback.
            advertRunning_ = false;
            // No reward: the multiply button may be tried again, the plain prize still waits.
            if (result != RewardedAdResult::Rewarded && !isX3 && !collecting_) {
                eng::ButtonOf(Part("btnX3"))->interactable = true;
            }
        });
}

void PopupResult::X3CoinRewardedAd() {
    // Paid now: a late or repeated advert reward, or one after collect, pays nothing more.
    const int before = rewardCurrency;
    if (!reward || !reward->GrantMultiplier(arrowResult->XReward)) return;
    // Must be set before the new count finishes, because IncreaseRewardDone then offers collect
    // alone.
    isX3 = true;
    rewardCurrency = reward->rewardCurrency();
    ShowButtons(false, false);
    PlaySfx(SoundController::increase_currency);
    // Counts on from the number already shown: a prize of 100 raised to 300 runs from "+100" to
    // "+300" and does not start over at 0.
    StartCount(static_cast<float>(before), rewardCurrency);
}

// ---- collecting ------------------------------------------------------------------------------

void PopupResult::OnClickClose() {
    if (collecting_) return;
    // Never cleared, so a second tap cannot collect again. It also makes OnClickX3 refuse and
    // keeps the buttons from returning.
    collecting_ = true;
    PlaySfx(SoundController::sfx_tap);
    // The prize is fixed now: paid before anything flies.
    if (reward) reward->Collect();
    ShowButtons(false, false);
    node()->StartSequence(GetReward());
}

// Only plays the show, as Collect has already run. The bars start down at once, the coin leaves
// after 0.2 seconds, and 1.3 seconds later the gift box or the closing begins while the bars slide
// back. A prize of 0 sends no coin but keeps the same waits.
eng::Sequence PopupResult::GetReward() {
    SlideCurrencyBars(true);
    co_await eng::Wait(0.2);
    if (rewardCurrency > 0 && reward) {
        FlyReward(Part("rewardIcon"), reward->rewardType(), rewardCurrency, reward->placement());
        PlaySfx(SoundController::claim_gem);
    }
    co_await eng::Wait(1.3);
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (isWin && remote && remote->isShowGiftResult == 1 && giftBox->progress) {
        PlayWinGift();
    } else {
        PlayHideResult();
    }
    SlideCurrencyBars(false);
}

eng::Node* PopupResult::Bar(const std::string& type) const {
    return Part(type == keys::kSoft ? "cashBar" : "gemBar");
}

// With a balance of 500 that includes a prize of 100 still in the air, the bar reads 400, and 500
// once the coin has landed. It therefore has to run after landings as well as after balance
// changes.
void PopupResult::SyncBars() {
    const GameManager* game = GameManager::instance;
    if (game == nullptr) return;
    // What is paid but still flying shows when its coin lands.
    SetText(Part("txtCashBar"), std::to_string(game->softCurrencyChanged() -
                                               ParabolaController::AmountInFlight(keys::kSoft)));
    SetText(Part("txtGemBar"), std::to_string(game->hardCurrencyChanged() -
                                              ParabolaController::AmountInFlight(keys::kHard)));
}

void PopupResult::FlyReward(eng::Node* from, const std::string& type, int amount,
                            const std::string& placement) {
    if (amount <= 0) return;
    const bool soft = type == keys::kSoft;
    ParabolaController* flight = soft ? flyCash_ : flyGem_;
    eng::Node* landing = Part(soft ? "landingCash" : "landingGem");
    // The coin lands on the bar's icon where the bar is going to be.
    eng::Node* bar = Bar(type);
    const eng::Vec2 icon = Part(soft ? "cashBarIcon" : "gemBarIcon")->CanvasPosition();
    const float y = kBarsDown - GameManager::GetNotchHeight();
    // The bar is still sliding when the coin starts, so the icon's present position is shifted by
    // the distance the bar has left. With the icon at 600, the bar at 10 and its goal at -50, the
    // coin aims at 600 + (-50 - 10) = 540.
    landing->SetCanvasPosition({icon.x, icon.y + (y - bar->anchoredPosition().y)});
    flight->SetStartPointEndPoint(from, landing->GetComponent<eng::ParticleEffect>());
    flight->FollowParabola(placement, type, amount);
    // Called once the flight has started, so that its amount can be held back from the bar.
    SyncBars();
}

// Moves both bars whichever currency was won, keeping each one's x.
void PopupResult::SlideCurrencyBars(bool down) {
    const float y = down ? kBarsDown - GameManager::GetNotchHeight() : kBarsUp;
    for (const char* type : {keys::kSoft, keys::kHard}) {
        eng::Node* bar = Bar(type);
        bar->RunTween(eng::tween::AnchorMoveTo({bar->anchoredPosition().x, y}, kBarsSlide));
    }
}

// ---- the end ---------------------------------------------------------------------------------

void PopupResult::PlayWinGift() {
    // The prize makes room for the gift box, which then counts the score in.
    eng::Node* part = Part("rewardPart");
    eng::Node* holder = Part("giftBoxHolder");
    eng::NodeRef self = node()->Ref();
    part->RunTween(eng::tween::Chain(
        eng::tween::ScaleTo(0.0f, 0.25f), eng::tween::Call([this, self, part, holder] {
            if (!self) return;
            part->SetActive(false);
            // Shrunk to 0 before it is activated, so the box grows into view. Its count starts
            // only after that growth, about 0.6 seconds after the prize began to shrink.
            holder->SetScale(0.0f);
            holder->SetActive(true);
            holder->RunTween(
                eng::tween::Chain(eng::tween::ScaleTo(1.0f, 0.35f).WithEase(eng::Ease::OutBack),
                                  eng::tween::Call([this, self] {
                                      if (self) IncreasePercentGift();
                                  })));
        })));
}

void PopupResult::PlayHideResult() {
    eng::NodeRef self = node()->Ref();
    eng::ClosePanel(
        Part("popupResult"),
        [this, self] {
            if (self) HidePopup();
        },
        Part("resultContent"));
}

void PopupResult::IncreasePercentGift() {
    if (giftBox) giftBox->IncreaseScoreGift();
}

// Runs its closing steps once: the rating request, hiding the panel, then either the roadmap prize
// or the bottom buttons.
void PopupResult::HidePopup() {
    if (hidden_) return;
    hidden_ = true;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const int wins = services_.preferences->GetInt(GameManager::WIN_COUNT, 0);
    // The rating request needs the win count to equal the configured number exactly, so passing
    // that number without a result screen skips it.
    if (isWin && remote && wins == remote->levelShowRatePanel) {
        CallHook(VerdictHooks::Get().showRatingRequest, "RateController",
                 remote->optionShowRating == 1 ? 1 : 2);
    }
    Part("popupResult")->SetActive(false);
    if (isWin && roadMapPrize) {
        // Once, whether the trophy strip opened it already or not; the announcement brings
        // the bottom buttons when it closes.
        OpenRoadmapPrize();
        // Leaves the bottom buttons to the announcement only when a hook exists to open it.
        // Without the hook nothing would bring them back, so the code falls through and shows them
        // itself.
        if (VerdictHooks::Get().showRoadmapPrize) return;
    }
    CallHook(VerdictHooks::Get().showBottomButton, "UIController.ShowBottomButton");
}

void PopupResult::OpenRoadmapPrize() {
    if (!isWin || !roadMapPrize || roadmapOpened_) return;
    // Set before the hook is called, so a request arriving from within the hook does nothing.
    roadmapOpened_ = true;
    CallHook(VerdictHooks::Get().showRoadmapPrize, "RoadMapRewardPopup", *roadMapPrize);
}

void PopupResult::PlayParticleGlow() {
    for (const char* name : {"glowResult1", "glowResult2"}) {
        if (auto* effect = Part(name)->GetComponent<eng::ParticleEffect>()) effect->Play();
    }
}

void PopupResult::HideParticleGlow() {
    for (const char* name : {"glowResult1", "glowResult2"}) {
        if (auto* effect = Part(name)->GetComponent<eng::ParticleEffect>()) effect->Stop(true);
    }
}

}  // namespace glim
