#pragma once
// Every screen with its layout and the nodes it binds. The screens table test loads each
// layout and checks its nodes, so a new screen adds its row here.
#include <array>

#include "app/demo_screen.h"
#include "engine/screen_layout.h"
#include "sdk/ad_panel.h"
#include "sdk/ad_quality_panel.h"
#include "sdk/consent_panel.h"
#include "sdk/store_panel.h"
#include "services/loading_ad_panel.h"

namespace app {

inline constexpr std::array kScreens{
    eng::ScreenOf<DemoScreen>("DemoScreen"),
    eng::ScreenOf<sdk::AdPanel>("AdPanel"),
    eng::ScreenOf<sdk::AdQualityPanel>("AdQualityPanel"),
    eng::ScreenOf<sdk::ConsentPanel>("ConsentPanel"),
    eng::ScreenOf<sdk::StorePanel>("StorePanel"),
    eng::ScreenOf<glim::LoadingAdPanel>("LoadingAdPanel"),
};

}  // namespace app
