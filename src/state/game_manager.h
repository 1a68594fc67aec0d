#pragma once
// The player's state while the game runs: name, avatar, the two currencies, trophies, the
// avatar unlock levels, and the values one screen hands to the next. Every durable value
// lives in Preferences; the setters store, refresh the screens' counters through the
// listeners they registered, and report the balances as analytics user properties.
#include <string>
#include <vector>

#include "engine/signal.h"
#include "state/interstitial_placement_name.h"
#include "state/picture.h"
#include "state/records/level_task.h"
#include "state/records/road_map_prize.h"
#include "state/services.h"
#include "state/tracking_parameter.h"

namespace glim {

class GameManager {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static GameManager* instance;
    static constexpr const char* avatarIDKey = "AVATAR_ID";
    static constexpr const char* WIN_COUNT = "WIN_COUNTED";

    // Creation: takes `instance` if free (otherwise this copy stays inert) and parses the
    // roadmap from the remote "road_map_json".
    explicit GameManager(const Services& services);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // False for a copy that came with a later load of the main menu scene.
    bool IsInstance() const { return instance == this; }

    std::string playerName = "YOU";
    std::string defaultName;
    Picture playerAvatar;
    // Supplied with the screen, in unlock order.
    std::vector<Picture> sampleAvatars;
    std::vector<int> levelUnlock;
    int softCurrency = 0;
    int hardCurrency = 0;
    int trophies = 0;
    RoadMapPrizeData roadMapData;
    // Difficulty row of event matches (and the accessory spread of every competitor): the
    // designer's middle row, harder than a beginner's and kinder than the top groups'.
    static constexpr LevelTask kEventLevelTask{
        .winProbility = 50, .winWeight = 15, .randomFactor = 0.3f};
    LevelTask levelTask = kEventLevelTask;
    std::string competitorName;
    Picture competitorAvatar;
    std::string currentTopic;
    std::string currentItemID;
    // Which advert impression the submit's interstitial reports: 1 normal match, 2 event match.
    int currentPlacementImpression = 0;
    std::vector<TrackingParameter> itemsSubmitted;
    InterstitialPlacementName returnHomePlacement = InterstitialPlacementName::QuitMatch;
    // Screen assets: the model's default base look, currency and shop icons.
    Picture defaultDressSet, defaultTop, defaultBottom;
    Picture softCurrencyIcon, hardCurrencyIcon, shopSoftIcon, shopHardIcon;

    // Counters of the screens that exist register here and are refreshed by the setters.
    eng::Signal<int> onSoftCurrencyChanged;
    eng::Signal<int> onHardCurrencyChanged;
    eng::Signal<int> onTrophiesChanged;
    // The transition overlay and the menus' avatar images.
    eng::Signal<const Picture&> onPlayerAvatarChanged;

    int softCurrencyChanged() const { return softCurrency; }
    // Stores V under "SOFT_CURRENCY_VALUE", refreshes the counters, sets "cur_cash".
    void softCurrencyChanged(int value);
    int hardCurrencyChanged() const { return hardCurrency; }
    // Stores V under "HARD_CURRENCY_VALUE", refreshes the counters, sets "cur_gem".
    void hardCurrencyChanged(int value);
    int trophiesChanged() const { return trophies; }
    // Refreshes the trophy counters and "cur_trophy" (from "WIN_COUNTED"); stores nothing.
    void trophiesChanged(int value);
    const Picture& playerAvatarChange() const { return playerAvatar; }
    void playerAvatarChange(Picture picture);

    // Once, right after creation: update notice, avatar unlock levels, avatar, generated name,
    // then GetValue().
    void Start();
    // Loads name, balances and trophies from Preferences through the setters.
    void GetValue();

    // "is_offline" user property from the device's reachability.
    static void SetUserPropertyOffline();
    // Top unsafe band in units of a 1334-unit-high reference canvas.
    static float GetNotchHeight();
    // Bottom band kept for the banner advert (0 for a full-version player).
    static float GetBannerAdsHeight();

    // The comma-separated unlock list as ints, in order; a piece that is not a number is
    // skipped with one log line.
    static std::vector<int> ParseLevelUnlock(const std::string& text);
    // "Player" + a six-digit number.
    std::string MakeDefaultName() const;

  private:
    int InitSoftCurrency() const;
    int InitHardCurrency() const;

    Services services_;
};

}  // namespace glim
