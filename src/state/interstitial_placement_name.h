#pragma once
// Which interstitial placement an advert reports to analytics. The values are the game's own
// and are stored and compared by number.

namespace glim {

enum class InterstitialPlacementName {
    SubmitItem = 0,
    QuitMatch = 1,
    EventPanelClose = 2,
    ShopGameplayClose = 3,
    ExitMakeupMode = 4,
    EnterMakeupMode = 5,
    ChangeType = 6,
    BackHome = 7,
    EventListClose = 8,
    DailyTaskClose = 9,
    SpinClose = 10,
    HomeShopClose = 11,
    SettingClose = 12,
    ProfileClose = 13,
    RoadmapBack = 14,
    AvatarClose = 15,
    StartGame = 16,
};

}  // namespace glim
