/*
 * Runs the opponent search as a coroutine that waits on timers and flags while FixedUpdate
 * animates the avatars and the roulette. ShowPanel resets the flags and, after the backdrop fade,
 * starts RandomImage, which settles the opponent, draws the topic and clears isRandomTopicDone.
 * FixedUpdate steps the roulette and sets that flag again, which lets the sequence go on to the
 * start button; an event match skips the topics. Tile indexes tie the parts together:
 * topicInLists, selection.listTopicsShow and selection.topicPlay share one order, open topics
 * first and VIP topics right after them.
 */
#include "competition/find_competitor_panel.h"

#include "competition/popup_change_topic.h"
#include "competition/topic_in_list.h"
#include "engine/button.h"
#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/random.h"
#include "engine/screen_layout.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "menus/home_hooks.h"
#include "menus/home_sound.h"
#include "menus/main_menu_controller.h"
#include "menus/panel_inset_layout.h"
#include "menus/transistion.h"
#include "menus/ui_menu_controller.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/haptic_manager.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

FindCompetitorPanel* FindCompetitorPanel::instance = nullptr;

namespace {

constexpr float kBackdropSeconds = 0.3f;
constexpr float kPartsSeconds = 0.5f;
constexpr float kButtonGrowSeconds = 0.2f;

// Running tweens are killed first, since an older one would keep writing the alpha against the new
// fade.
void FadeIn(eng::Node* node, float seconds) {
    if (node == nullptr) return;
    node->KillTweens();
    node->SetAlpha(0.0f);
    node->RunTween(eng::tween::FadeTo(1.0f, seconds));
}

}  // namespace

// Only the panel that claimed the pointer in Awake clears it, so destroying a second panel leaves
// the first one reachable.
FindCompetitorPanel::~FindCompetitorPanel() {
    if (instance == this) instance = nullptr;
}

eng::Node* FindCompetitorPanel::Part(const char* name) const {
    return eng::FindNamed(node(), name);
}

// The fallback list is static because a reference is returned. It is empty, so callers test for
// that before they draw an index.
std::vector<Picture>& FindCompetitorPanel::Avatars() const {
    static std::vector<Picture> none;
    return GameManager::instance ? GameManager::instance->sampleAvatars : none;
}

// The layout is adopted before the Part lookups, which search for its node names. Only the inner
// panel is switched off here; the search sequence runs on the component's own node.
void FindCompetitorPanel::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel = Part("findCompetitorPanel");
    panel->SetActive(false);
    // The content keeps clear of the notch and of the banner advert.
    Part("findContent")->AddComponent<PanelInsetLayout>();
    // The tiles, in screen order: each takes the tile layout.
    for (const auto& tile : Part("topicList")->children()) {
        topicInLists.push_back(tile->AddComponent<TopicInList>(services_));
    }
    // The rest height is read once, before any search moves the block to kVersusBlockY, so that
    // each ShowPanel can put it back.
    if (eng::Node* block = Part("versusBlock"); block->IsUI()) {
        versusRestY_ = block->anchoredPosition().y;
    }
}

void FindCompetitorPanel::GetListTopic() {
    const TopicSelectionInput input = TopicSelectionInput::FromGame(services_.preferences);
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    selection.GetListTopic(input, random);
}

// A false result comes before any flag or visual is touched, so the screen stays as it was; only
// the topic lists have been rebuilt by then.
bool FindCompetitorPanel::ShowPanel() {
    LoadDataController* loader = LoadDataController::instance;
    eventMatch_ = loader != nullptr && loader->isEventMode;
    if (!eventMatch_) {
        // Built now, not with the screen: the content may have arrived since.
        GetListTopic();
        if (selection.RouletteTiles() == 0) {
            plat::Log().warn("Opponent search: no open topic to play; staying on the home screen");
            return false;
        }
    }
    for (TopicInList* tile : topicInLists) tile->Clear();
    // Both done flags start as true, so FixedUpdate neither flickers nor spins until RandomImage
    // clears them. isRandomCoverDone has to be false, or FixedUpdate would return at its first
    // line.
    isRandomAvatarDone = true;
    isRandomTopicDone = true;
    isRandomCoverDone = false;
    isCanSelectTopic = false;
    vipChangeAsked_ = false;

    // An earlier search may still have its sequence running or its delayed start pending. Both are
    // stopped, or two runs of RandomImage would work on the same flags.
    node()->StopAllSequences();
    panel->CancelTimers();
    panel->SetActive(true);
    PlaySfx(SoundController::open_popup_find);
    if (auto* backdrop = panel->GetComponent<eng::Image>()) {
        // The backdrop fades up to its own alpha, not to full: from 0.8, half the fade gives 0.4.
        // An alpha of 0 leaves nothing to fade to, so 1 is used.
        const float rest = backdrop->color.a > 0.0f ? backdrop->color.a : 1.0f;
        backdrop->color.a = 0.0f;
        panel->RunTween(eng::tween::Custom(kBackdropSeconds, [rest](eng::Node* n, float p) {
            if (auto* image = n->GetComponent<eng::Image>()) image->color.a = rest * p;
        }));
    }
    // An earlier search leaves the block at kVersusBlockY and the start button at full size, so
    // both go back to their starting state.
    if (eng::Node* block = Part("versusBlock"); block && block->IsUI()) {
        block->KillTweens();
        block->SetAnchoredPosition({block->anchoredPosition().x, versusRestY_});
    }
    if (eng::Node* ready = Part("readyButton")) {
        ready->KillTweens();
        ready->SetScale(0.0f);
    }
    if (eng::Node* list = Part("topicList")) list->SetActive(!eventMatch_);
    for (const char* part : {"newMatchTitle", "versusBlock"}) {
        if (eng::Node* n = Part(part)) n->SetAlpha(0.0f);
    }
    // The delay equals the backdrop fade, so the title and the versus block appear only once the
    // backdrop is in. The timer sits on the panel, where the CancelTimers call above can reach it.
    panel->After(kBackdropSeconds, [this] {
        for (const char* part : {"newMatchTitle", "versusBlock"}) FadeIn(Part(part), kPartsSeconds);
        node()->StartSequence(RandomImage());
    });

    // A change button waiting for an advert comes alive when one is ready.
    rewardLoaded_ = AdController::OnRewardLoaded([this] { RelockTiles(); });
    if (HomeHooks::Get().connectBuyFullVersion) {
        buyFullVersion_ = HomeHooks::Get().connectBuyFullVersion([this] { BuySubVipMember(); });
    }
    return true;
}

// Each co_await hands control back to the engine, so the steps play out over several seconds. The
// avatars flicker for 1.7 seconds, the opponent is fixed, and then an event match goes straight to
// the start button while a normal one moves on to the tiles.
eng::Sequence FindCompetitorPanel::RandomImage() {
    plat::Preferences* prefs = services_.preferences;
    GameManager* gm = GameManager::instance;
    eng::SetLabel(Part("searchPlayerName"), gm ? gm->playerName : std::string());
    if (eng::Node* avatar = Part("searchPlayerAvatar"); avatar && gm) {
        if (auto* image = avatar->GetComponent<eng::Image>()) image->sprite = gm->playerAvatar;
    }
    eng::SetLabel(Part("competitorName"), "...");
    co_await eng::Wait(0.1);

    isRandomAvatarDone = false;
    flickerTimer_ = 0.0;
    PlaySfx(SoundController::find_opponent_start);
    // The tile pictures are requested as the flicker starts. That leaves 1.7 + 0.5 seconds of
    // waiting, plus the 0.5 second block move, for them to arrive before the tiles animate in.
    if (!eventMatch_) GetCoverListTopic();
    co_await eng::Wait(1.7);

    // The opponent.
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    std::vector<Picture>& avatars = Avatars();
    if (gm != nullptr) {
        // With an empty list, the avatar or name already held by the game manager stays and is the
        // one shown.
        if (!avatars.empty()) {
            gm->competitorAvatar = avatars[random.Range(0, static_cast<int>(avatars.size()))];
        }
        if (!sampleName.empty()) {
            gm->competitorName = sampleName[random.Range(0, static_cast<int>(sampleName.size()))];
        }
        eng::SetLabel(Part("competitorName"), gm->competitorName);
        if (eng::Node* avatar = Part("competitorAvatar")) {
            if (auto* image = avatar->GetComponent<eng::Image>())
                image->sprite = gm->competitorAvatar;
        }
    }
    isRandomAvatarDone = true;
    co_await eng::Wait(0.5);

    // An event match has no tile choice, so its button goes to ReadyBtn without calling
    // SetTopicPlay.
    if (eventMatch_) {
        StartButton([] {
            if (MainMenuController::instance) MainMenuController::instance->ReadyBtn();
        });
        co_return;
    }

    PlaySfx(SoundController::find_opponent_done);
    if (eng::Node* block = Part("versusBlock"); block && block->IsUI()) {
        block->RunTween(eng::tween::AnchorMoveTo({block->anchoredPosition().x, kVersusBlockY}, 0.5f)
                            .WithEase(eng::Ease::SmoothStep)
                            .OnDone([this] {
                                for (TopicInList* tile : topicInLists) tile->AnimShow();
                            }));
    }
    const bool firstMatchDone = prefs && prefs->GetInt(pref::kFirstTimePlayGame, 0) != 0;
    const bool sub =
        RemoteConfigController::instance && RemoteConfigController::instance->isSubSolution;
    const bool member = prefs && prefs->GetBool(pref::kFullVersion, false);
    if (!selection.DrawTopicPlay(firstMatchDone, sub, member, random)) {
        // Nothing can be played after all (the content changed under the search).
        HidePanel();
        // ShowPanel returned true long before this point, so its caller can no longer react. The
        // menu therefore gets its input and its Menu state back here.
        if (MainMenuController::instance) {
            MainMenuController::instance->SetInteractable(true);
            MainMenuController::instance->ShowNotice(kNoTopicText);
        }
        if (UIMenuController::instance) {
            UIMenuController::instance->stateMenu = UIMenuController::STATE_MENU::Menu;
        }
        co_return;
    }
    eng::Node* sparkle = Part("selectSparkle");
    if (sparkle && static_cast<size_t>(selection.topicPlay) < topicInLists.size()) {
        sparkle->SetCanvasPosition(topicInLists[selection.topicPlay]->node()->CanvasPosition());
    }
    co_await eng::Wait(0.5);

    // RouletteTiles comes from the topic lists and topicInLists from the layout, so the loop is
    // bounded by the smaller of the two.
    for (int i = 0; i < selection.RouletteTiles() && i < static_cast<int>(topicInLists.size());
         ++i) {
        topicInLists[i]->ChangeStatus(STATUS_TOPIC::random_off);
    }
    selection.StartRoulette();
    // Clearing the flag hands the roulette to FixedUpdate, which sets it again when the roulette
    // stops. isRandomCoverDone must still be false during the wait below, or FixedUpdate would
    // return early and the wait would never end.
    isRandomTopicDone = false;
    PlaySfx(SoundController::random_topic_start);
    co_await eng::WaitUntil([this] { return isRandomTopicDone; });

    PlaySfx(SoundController::random_topic_done);
    // From here on FixedUpdate does nothing until the next ShowPanel clears the flag.
    isRandomCoverDone = true;
    if (sparkle) {
        if (auto* effect = sparkle->GetComponent<eng::ParticleEffect>()) effect->Play();
    }
    co_await eng::Wait(0.6);

    // Once the tutorial key is set, the tiles that lost the draw become locked, the status
    // RelockTiles looks for. Until then they keep random_off.
    if (prefs && prefs->GetBool(progression_keys::kIsTutDone, false)) {
        for (int i = 0; i < selection.RouletteTiles() && i < static_cast<int>(topicInLists.size());
             ++i) {
            if (i != selection.topicPlay) topicInLists[i]->ChangeStatus(STATUS_TOPIC::locked);
        }
    }
    co_await eng::Wait(0.6);

    // The task is copied to the loader at the tap, not at the draw, so a topic changed in between
    // is the one played. This has to happen before ReadyBtn moves on to the match.
    StartButton([this] {
        SetTopicPlay();
        if (MainMenuController::instance) MainMenuController::instance->ReadyBtn();
    });
    isCanSelectTopic = true;
}

void FindCompetitorPanel::StartButton(std::function<void()> action) {
    eng::Node* ready = Part("readyButton");
    eng::Button* button = eng::ButtonOf(ready);
    // The button starts this search's match only, once whatever the taps.
    button->onClick.DisconnectAll();
    // The tap that started the last match left the button disabled, so it is enabled again for
    // this one.
    button->interactable = true;
    readyClick_ = eng::OnClick(ready, [button, action = std::move(action)] {
        button->interactable = false;
        action();
    });
    ready->RunTween(eng::tween::ScaleTo(1.0f, kButtonGrowSeconds).WithEase(eng::Ease::OutBack));
}

void FindCompetitorPanel::FixedUpdate(float dt) {
    if (isRandomCoverDone) return;
    // Reduced motion: no flicker of faces, and the roulette lands on the drawn topic at once.
    const bool still = eng::Comfort::reducedMotion();
    if (!isRandomAvatarDone && !still) RandomingAvatar();
    if (!isRandomTopicDone) {
        bool done = still;
        if (still) selection.currentRandomTopic = selection.topicPlay;
        // The tiles are repainted and the haptic pulse given only on ticks where RandomTopic
        // returns true, not on every tick. The end of the run is reported separately through done.
        if (still || selection.RandomTopic(dt, &done)) {
            const int tiles =
                std::min(selection.RouletteTiles(), static_cast<int>(topicInLists.size()));
            for (int i = 0; i < tiles; ++i) {
                topicInLists[i]->ChangeStatus(i == selection.currentRandomTopic
                                                  ? STATUS_TOPIC::random_on
                                                  : STATUS_TOPIC::random_off);
            }
            HapticManager::HapticFeedback();
        }
        if (done) isRandomTopicDone = true;
    }
}

void FindCompetitorPanel::RandomingAvatar() {
    flickerTimer_ += eng::Time::kFixedDeltaTime;
    // Adding up ticks such as 0.02 can land just under the step length. The 1e-9 margin absorbs
    // that rounding, which would otherwise cost one more tick per picture.
    if (flickerTimer_ + 1e-9 < TopicSelection::kStepSeconds) return;
    flickerTimer_ = 0.0;
    std::vector<Picture>& avatars = Avatars();
    if (avatars.empty()) return;
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    if (eng::Node* avatar = Part("competitorAvatar")) {
        if (auto* image = avatar->GetComponent<eng::Image>()) {
            image->sprite = avatars[random.Range(0, static_cast<int>(avatars.size()))];
        }
    }
}

void FindCompetitorPanel::GetCoverListTopic() {
    selection.GetCoverListTopic();
    LoadDataController* loader = LoadDataController::instance;
    const int unlocked = static_cast<int>(selection.listTopicsUnlock.size());
    for (size_t i = 0; i < selection.listTopicsShow.size() && i < topicInLists.size(); ++i) {
        const TaskGame task = selection.listTopicsShow[i];
        // Without a loader there is no map to search, so a blank iterator stands in. The next
        // check tests the loader first, which keeps that iterator from being compared.
        auto topicIt =
            loader ? loader->topicData.find(task.require_topic) : std::map<int, Topic>::iterator{};
        if (loader == nullptr || topicIt == loader->topicData.end()) continue;
        const Topic topic = topicIt->second;
        // With 3 open topics, tiles 0 to 2 are open and get level 0, while tile 3 and those after
        // it get the value from LevelUnlock.
        const bool unlock = static_cast<int>(i) < unlocked;
        const int level = unlock ? 0 : selection.LevelUnlock(task);
        TopicInList* tile = topicInLists[i];
        // The picture may arrive after the tile is gone, so the callback tests this reference
        // before it uses the raw tile pointer. The topic is captured as a copy for the same
        // reason.
        eng::NodeRef ref = tile->node()->Ref();
        const int index = static_cast<int>(i);
        loader->LoadSprite(
            topic.image, topic.in_local,
            [ref, tile, topic, unlock, index, level](Picture picture) {
                // A picture that fails leaves the tile empty ("coming soon").
                if (!ref || !picture) return;
                tile->Init(std::move(picture), topic, unlock, index, level);
            },
            100.0f);
    }
}

void FindCompetitorPanel::SetTopicPlay() {
    LoadDataController* loader = LoadDataController::instance;
    const auto& shown = selection.listTopicsShow;
    if (loader == nullptr || selection.topicPlay < 0 ||
        static_cast<size_t>(selection.topicPlay) >= shown.size()) {
        plat::Log().warn("Opponent search: tile {} holds no task", selection.topicPlay);
        return;
    }
    loader->task = shown[selection.topicPlay];
    loader->SetTopicByTask();
    // The transition gets the topic's English name. A topic absent from the data gives an empty
    // name, so the style of an earlier match does not linger.
    if (Transistion::instance) {
        auto it = loader->topicData.find(loader->task.require_topic);
        Transistion::instance->styleName =
            it != loader->topicData.end() ? it->second.locale.en : "";
    }
}

// One pass moves the play mark. With tile 2 in play and index 5, tile 5 becomes unlock_play and
// tile 2 goes back to unlock_non_play. The else keeps a tile that was just marked from being
// unmarked in the same step, and tiles in other states are left alone.
void FindCompetitorPanel::SelectTopicPlay(int index) {
    selection.topicPlay = index;
    for (TopicInList* tile : topicInLists) {
        if (tile->currentStatus == STATUS_TOPIC::unlock_non_play && tile->topicIndex == index) {
            tile->ChangeStatus(STATUS_TOPIC::unlock_play);
        } else if (tile->currentStatus == STATUS_TOPIC::unlock_play) {
            tile->ChangeStatus(STATUS_TOPIC::unlock_non_play);
        }
    }
}

// A VIP topic opens the popup whether or not an advert is ready; other tiles need a rewarded
// video. The index waits in selection.indexTopicChange until ChangeTopicPlayDone reads it, and
// vipChangeAsked_ tells BuySubVipMember whether the purchase was meant for a tile.
void FindCompetitorPanel::ShowConfirmChangeTopic(int index, bool isTopicVip) {
    const bool rewarded =
        AdController::instance && AdController::instance->RewardedVideoAvailable();
    if (isTopicVip || rewarded) {
        selection.indexTopicChange = index;
        vipChangeAsked_ = isTopicVip;
        UIMenuController* menu = UIMenuController::instance;
        if (menu && menu->popupConfirmChangeTopic) menu->ShowPanel(menu->popupConfirmChangeTopic);
        PopupChangeTopic* popup = PopupChangeTopic::instance;
        if (popup && static_cast<size_t>(index) < topicInLists.size()) {
            popup->Init(topicInLists[index]->picture, topicInLists[index]->topic.locale.en,
                        isTopicVip);
        }
        return;
    }
    RelockTiles();
    NoAdvertReady();
}

void FindCompetitorPanel::ChangeTopicPlayDone(bool isTopicVip) {
    const int tiles = static_cast<int>(topicInLists.size());
    const int target = selection.indexTopicChange;
    const auto& unlocked = selection.listTopicsUnlock;
    const auto& vip = selection.listTopicVIP;
    // Only a change the player asked for, to a tile that holds one.
    const int vipIndex = target - static_cast<int>(unlocked.size());
    // With 5 open and 2 VIP topics, tiles 5 and 6 map to VIP entries 0 and 1. As a VIP change,
    // tile 4 gives -1 and tile 7 gives 2, so both are refused.
    const bool valid = target >= 0 && target < tiles &&
                       (isTopicVip ? vipIndex >= 0 && static_cast<size_t>(vipIndex) < vip.size()
                                   : static_cast<size_t>(target) < unlocked.size());
    if (!valid) {
        plat::Log().warn("Topic change to tile {} refused: no such topic", target);
        return;
    }
    // The old tile loses its mark before topicPlay is overwritten, as its index would be lost
    // afterwards. If old and new are the same tile, the later unlock_play wins.
    if (selection.topicPlay >= 0 && selection.topicPlay < tiles) {
        topicInLists[selection.topicPlay]->ChangeStatus(STATUS_TOPIC::unlock_non_play);
    }
    selection.topicPlay = target;
    topicInLists[target]->ChangeStatus(STATUS_TOPIC::unlock_play);
    RelockTiles();
    const TaskGame& task = isTopicVip ? vip[vipIndex] : unlocked[target];
    auto* loader = LoadDataController::instance;
    std::string name;
    if (loader) {
        if (auto it = loader->topicData.find(task.require_topic); it != loader->topicData.end()) {
            name = it->second.name;
        }
    }
    if (AttributionManager* attribution = AttributionManager::instance) {
        attribution->PushEvent_Change_topic(name);
    }
}

void FindCompetitorPanel::BuySubVipMember() {
    // VIP topics sit on the tiles right after the open ones, so their first tile index equals the
    // number of open topics.
    const int first = static_cast<int>(selection.listTopicsUnlock.size());
    for (size_t i = 0; i < selection.listTopicVIP.size(); ++i) {
        const int index = first + static_cast<int>(i);
        if (index > TopicSelection::kTiles - 1 ||
            static_cast<size_t>(index) >= topicInLists.size()) {
            break;
        }
        TopicInList* tile = topicInLists[index];
        eng::FindNamed(tile->node(), "tileLockMask")->SetActive(false);
        eng::FindNamed(tile->node(), "tileLockIcon")->SetActive(false);
        // With its mask and icon gone, the tile takes the same status as the other topics not in
        // play, so RelockTiles covers it too.
        tile->ChangeStatus(STATUS_TOPIC::locked);
    }
    // The play moves to the VIP topic only when the player was buying VIP for it.
    if (vipChangeAsked_) ChangeTopicPlayDone(true);
    vipChangeAsked_ = false;
    // The merge comes last because ChangeTopicPlayDone finds its VIP entry by the separate lists.
    // Appending at the end keeps the indexes: with 5 open topics, the VIP topic on tile 5 becomes
    // open entry 5.
    auto& unlocked = selection.listTopicsUnlock;
    unlocked.insert(unlocked.end(), selection.listTopicVIP.begin(), selection.listTopicVIP.end());
    selection.listTopicVIP.clear();
}

void FindCompetitorPanel::RelockTiles() {
    for (TopicInList* tile : topicInLists) {
        if (tile->currentStatus == STATUS_TOPIC::locked) tile->RewardLoaded();
    }
}

void FindCompetitorPanel::NoAdvertReady() {
    if (MainMenuController::instance) MainMenuController::instance->ShowNotice(kNoAdvertText);
}

// Only the inner panel is switched off. A sequence on the component's own node is stopped by the
// next ShowPanel, not here.
void FindCompetitorPanel::HidePanel() {
    panel->SetActive(false);
}

// Both callbacks capture this panel, so they are cut when it is disabled; ShowPanel connects them
// afresh.
void FindCompetitorPanel::OnDisable() {
    rewardLoaded_.Disconnect();
    buyFullVersion_.Disconnect();
}

}  // namespace glim
