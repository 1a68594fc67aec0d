#pragma once
// What a rewarded advert is for. The member name is also the placement text the advert is
// shown under at the mediation service, so the spelling is the game's own.

namespace glim {

enum class RewardedState {
    Normal_Hire_Item = 0,
    Event_Hire_Item = 1,
    X_Cash = 2,
    Shop_Free_Cash = 3,
    More_Spin = 4,
    Change_Topic = 5,
    Open_Gift = 6,
    Increase_Gift = 7,
    Popup_Free_Cash = 8,
    Unlocl_Event = 9,
    Play_Event = 10,
    Get_Discount = 11,
    Get_Pack_Saleoff = 12,
    daily_reward_x2 = 13,
    daily_next_reward = 14,
    unlock_next_avatar = 15,
};

}  // namespace glim
