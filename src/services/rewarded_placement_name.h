#pragma once
// Which rewarded placement an advert reports to analytics. The values are the game's own and
// are stored and compared by number.

namespace glim {

enum class RewardedPlacementName {
    HireItem = 0,
    NotEnoughCashBuyItem = 1,
    XCash = 2,
    ChangeTopic = 3,
    EventJoin = 4,
    EventPlay = 5,
    NotEnoughCashJoinEvent = 6,
    NotEnoughCashPlayEvent = 7,
    FreeCashAddCashGameplay = 8,
    FreeCashAddGemGameplay = 9,
    FreeCashNotEnoughGemBuyItem = 10,
    FreeCashNotEnoughGemJoinEvent = 11,
    Spin = 12,
    FreeCashShopHome = 13,
    FreeCashAddCashHome = 14,
    FreeCashAddGemHome = 15,
    OpenGift = 16,
    IncreaseGift = 17,
    DailyNextReward = 18,
    X2DailyReward = 19,
    SaleOff = 20,
    UnlockAvatar = 21,
};

}  // namespace glim
