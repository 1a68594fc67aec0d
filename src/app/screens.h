/*
 * Builds one compile-time table of the screen classes from the app, sdk and game namespaces, so
 * code can walk them without creating a node. Each row comes from eng::ScreenOf, given the class
 * as a template argument and its name as text; nothing here runs a screen or keeps state.
 * DemoScreen shows the shape of such a class: it declares a static kLayout path and a static
 * kNodes array, and its Awake looks those nodes up by name. Reading static members needs the class
 * defined, not just forward declared, hence the long include list, which ties a file including
 * this one to much of the game.
 */
#pragma once
// Every screen with its layout and the nodes it binds. The screens table test loads each
// layout and checks its nodes, so a new screen adds its row here.
#include <array>

#include "app/demo_screen.h"
#include "competition/find_competitor_panel.h"
#include "competition/grading_score_anim.h"
#include "competition/lookbook_panel.h"
#include "competition/popup_change_topic.h"
#include "competition/popup_gift_box.h"
#include "competition/popup_result.h"
#include "competition/popup_why.h"
#include "competition/topic_in_list.h"
#include "engine/screen_layout.h"
#include "events/event_icon.h"
#include "events/event_menu_controller.h"
#include "events/event_panel_controller.h"
#include "events/event_results.h"
#include "events/list_event_element.h"
#include "events/list_event_mode_controller.h"
#include "events/rank_element.h"
#include "events/reward_element.h"
#include "match/new_item_popup.h"
#include "match/tutorial_gameplay.h"
#include "match/ui_controller.h"
#include "menus/feature_tut.h"
#include "menus/main_menu_controller.h"
#include "menus/popup_exit_game.h"
#include "menus/setting_controller.h"
#include "menus/transistion.h"
#include "menus/tutorial_main_menu.h"
#include "progression/avatar_element.h"
#include "progression/avatar_popup.h"
#include "progression/daily_mission_controller.h"
#include "progression/mission_object.h"
#include "progression/player_info_controller.h"
#include "progression/popup_claim_reward.h"
#include "progression/popup_daily_login.h"
#include "progression/popup_daily_spin.h"
#include "progression/road_map_bar_controller.h"
#include "progression/road_map_bar_prize.h"
#include "progression/road_map_controller.h"
#include "progression/road_map_element.h"
#include "progression/road_map_element_part.h"
#include "progression/road_map_reward_popup.h"
#include "sdk/ad_panel.h"
#include "sdk/ad_quality_panel.h"
#include "sdk/consent_panel.h"
#include "sdk/store_panel.h"
#include "services/loading_ad_panel.h"
#include "services/rate_us_controller.h"
#include "services/social_share.h"
#include "state/loading_controller.h"
#include "state/offline_popup.h"
#include "state/popup_update_require.h"
#include "store/button_saleoff.h"
#include "store/item_element_sale_off.h"
#include "store/not_enough_currency_popup.h"
#include "store/popup_free_cash.h"
#include "store/popup_not_enough_gem.h"
#include "store/popup_saleoff.h"
#include "store/popup_vipmember.h"
#include "store/purchase_panels.h"
#include "store/shop_controller.h"
#include "store/shop_item_model.h"
#include "store/starter_pack_icon.h"
#include "store/starter_pack_panel.h"
#include "store/subcription_controller.h"

namespace app {

// The array takes its length and element type from the rows, so a new screen needs no count kept
// in step, but the rows must all yield the same type. Because the table is constexpr, a row that
// cannot be evaluated at compile time stops the build; inline gives the program one shared table
// however many files include it. The compiler does not compare the text with the class, so
// renaming a class means changing both halves of its row. WhyRow and LookCell have no header named
// after them above, so they arrive through another screen's header.
inline constexpr std::array kScreens{
    eng::ScreenOf<DemoScreen>("DemoScreen"),
    eng::ScreenOf<sdk::AdPanel>("AdPanel"),
    eng::ScreenOf<sdk::AdQualityPanel>("AdQualityPanel"),
    eng::ScreenOf<sdk::ConsentPanel>("ConsentPanel"),
    eng::ScreenOf<sdk::StorePanel>("StorePanel"),
    eng::ScreenOf<glim::UIController>("UIController"),
    eng::ScreenOf<glim::NewItemPopup>("NewItemPopup"),
    eng::ScreenOf<glim::LoadingAdPanel>("LoadingAdPanel"),
    eng::ScreenOf<glim::LoadingController>("LoadingController"),
    eng::ScreenOf<glim::PopupUpdateRequire>("PopupUpdateRequire"),
    eng::ScreenOf<glim::OfflinePopup>("OfflinePopup"),
    eng::ScreenOf<glim::MainMenuController>("MainMenuController"),
    eng::ScreenOf<glim::SettingController>("SettingController"),
    eng::ScreenOf<glim::PopupExitGame>("PopupExitGame"),
    eng::ScreenOf<glim::Transistion>("Transistion"),
    eng::ScreenOf<glim::TutorialMainMenu>("TutorialMainMenu"),
    eng::ScreenOf<glim::TutorialGameplay>("TutorialGameplay"),
    eng::ScreenOf<glim::SocialShare>("SocialShare"),
    eng::ScreenOf<glim::RateUsController>("RateUsController"),
    eng::ScreenOf<glim::FeatureTUT>("FeatureTUT"),
    eng::ScreenOf<glim::FindCompetitorPanel>("FindCompetitorPanel"),
    eng::ScreenOf<glim::TopicInList>("TopicInList"),
    eng::ScreenOf<glim::PopupChangeTopic>("PopupChangeTopic"),
    eng::ScreenOf<glim::DailyMissionController>("DailyMissionController"),
    eng::ScreenOf<glim::MissionObject>("MissionObject"),
    eng::ScreenOf<glim::PopupDailyLogin>("PopupDailyLogin"),
    eng::ScreenOf<glim::PopupClaimReward>("PopupClaimReward"),
    eng::ScreenOf<glim::PopupDailySpin>("PopupDailySpin"),
    eng::ScreenOf<glim::RoadMapController>("RoadMapController"),
    eng::ScreenOf<glim::RoadMapElement>("RoadMapElement"),
    eng::ScreenOf<glim::RoadMapElementPart>("RoadMapElementPart"),
    eng::ScreenOf<glim::RoadMapBarController>("RoadMapBarController"),
    eng::ScreenOf<glim::RoadMapBarPrize>("RoadMapBarPrize"),
    eng::ScreenOf<glim::RoadMapRewardPopup>("RoadMapRewardPopup"),
    eng::ScreenOf<glim::PlayerInfoController>("PlayerInfoController"),
    eng::ScreenOf<glim::AvatarPopup>("AvatarPopup"),
    eng::ScreenOf<glim::AvatarElement>("AvatarElement"),
    eng::ScreenOf<glim::EventMenuController>("EventMenuController"),
    eng::ScreenOf<glim::EventIcon>("EventIcon"),
    eng::ScreenOf<glim::EventPanelController>("EventPanelController"),
    eng::ScreenOf<glim::RankElement>("RankElement"),
    eng::ScreenOf<glim::RewardElement>("RewardElement"),
    eng::ScreenOf<glim::ListEventModeController>("ListEventModeController"),
    eng::ScreenOf<glim::ListEventElement>("ListEventElement"),
    eng::ScreenOf<glim::EventResults>("EventResults"),
    eng::ScreenOf<glim::PurchasePanels>("PurchasePanels"),
    eng::ScreenOf<glim::ShopController>("ShopController"),
    eng::ScreenOf<glim::ShopItemModel>("ShopItemModel"),
    eng::ScreenOf<glim::SubcriptionController>("SubcriptionController"),
    eng::ScreenOf<glim::PopupVipmember>("PopupVipmember"),
    eng::ScreenOf<glim::PopupFreeCash>("PopupFreeCash"),
    eng::ScreenOf<glim::PopupNotEnoughGem>("PopupNotEnoughGem"),
    eng::ScreenOf<glim::NotEnoughCurrencyPopup>("NotEnoughCurrencyPopup"),
    eng::ScreenOf<glim::StarterPackIcon>("StarterPackIcon"),
    eng::ScreenOf<glim::StarterPackPanel>("StarterPackPanel"),
    eng::ScreenOf<glim::ButtonSaleoff>("ButtonSaleoff"),
    eng::ScreenOf<glim::PopupSaleoff>("PopupSaleoff"),
    eng::ScreenOf<glim::ItemElementSaleOff>("ItemElementSaleOff"),
    eng::ScreenOf<glim::GradingScoreAnim>("GradingScoreAnim"),
    eng::ScreenOf<glim::PopupResult>("PopupResult"),
    eng::ScreenOf<glim::PopupWhy>("PopupWhy"),
    eng::ScreenOf<glim::WhyRow>("WhyRow"),
    eng::ScreenOf<glim::LookbookPanel>("LookbookPanel"),
    eng::ScreenOf<glim::LookCell>("LookCell"),
    eng::ScreenOf<glim::PopupGiftBox>("PopupGiftBox"),
};

}  // namespace app
