/*
 * Shows and hides the event list panel and keeps the menu state in step with it. Awake finds the
 * panel, attaches the list component and wires the close button and the back key, so it must run
 * before Show. Show needs the server time; it opens the panel, has the rows built and scrolls to
 * the top. Both ways of closing go through ClosePanel, whose animation ends in HidePanel, where
 * the panel is deactivated and the menu state restored.
 */
#include "events/list_event_mode_controller.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "events/event_keys.h"
#include "events/event_menu_controller.h"
#include "events/event_mode_controller.h"
#include "events/event_panel_controller.h"
#include "events/event_seam.h"
#include "events/list_event_element.h"
#include "menus/panel_inset_layout.h"
#include "services/sound_controller.h"

namespace glim {

void ListEventModeController::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes, eng::IfIncomplete::StandIn, sprites_);
    panel_ = eng::FindNamed(node(), "listEventPanel");
    eng::FindNamed(node(), "listContent")->AddComponent<PanelInsetLayout>();
    if (eng::Node* list = eng::FindNamed(node(), "listEvents")) {
        listEventElement = list->AddComponent<ListEventElement>();
    }
    clicks_ += eng::OnClick(eng::FindNamed(node(), "btnCloseList"), [this] { ClosePanel(); });
    if (auto* engine = eng::Engine::Current()) {
        // The handler captures this, so its id is kept for OnDestroy to take it off the input
        // again before the component is gone.
        backHandler_ = engine->input().AddBackHandler(panel_, [this] {
            // The event panel above the list takes the back key first.
            auto* menu = EventMenuController::instance;
            if (menu != nullptr && menu->eventPanel != nullptr && menu->eventPanel->IsShowing()) {
                return;
            }
            ClosePanel();
        });
    }
    panel_->SetActive(false);
}

void ListEventModeController::OnDestroy() {
    if (auto* engine = eng::Engine::Current(); engine != nullptr && backHandler_ != 0) {
        engine->input().RemoveBackHandler(backHandler_);
    }
}

bool ListEventModeController::IsShowing() const {
    return panel_ != nullptr && panel_->activeInHierarchy();
}

void ListEventModeController::Show() {
    // The sound plays before the server time is checked, so the offline popup is heard opening as
    // well.
    event_seam::PlaySFX(SoundController::open_popup);
    auto* events = EventModeController::instance;
    if (events == nullptr || !events->HasServerTime()) {
        event_seam::ShowOfflinePopup();
        return;
    }
    eng::ShowPanel(panel_, eng::FindNamed(node(), "listContent"));
    if (listEventElement != nullptr) listEventElement->Init();
    // The offset is reset at each opening, because a list left scrolled halfway would otherwise
    // reopen there.
    if (auto* list = eng::FindNamed(node(), "listEvents")->GetComponent<eng::ScrollList>()) {
        list->SetOffset(0.0f);
    }
    event_seam::SetMenuState(menu_state::kListEvent);
}

void ListEventModeController::ClosePanel() {
    // A close request while the panel is hidden plays no sound and asks for no advert.
    if (!IsShowing()) return;
    event_seam::CheckShowInterstitial(event_place::kInterstitialEventsBack,
                                      InterstitialPlacementName::EventListClose);
    event_seam::PlaySFX(SoundController::close_popup);
    eng::ClosePanel(
        panel_, [this] { HidePanel(); }, eng::FindNamed(node(), "listContent"));
}

void ListEventModeController::HidePanel() {
    panel_->SetActive(false);
    event_seam::SetMenuState(menu_state::kMenu);
}

void ListEventModeController::SelectEventActive() {
    auto* menu = EventMenuController::instance;
    if (menu == nullptr || menu->eventPanel == nullptr) return;
    // A copy, not a reference: the event must outlast whatever closing the panel does to the
    // menu's current event.
    const EventModel event = menu->currentEventData;
    menu->eventPanel->ClosePanel();
    menu->isShowListEventPanel = true;
    menu->ShowEventPanel(event);
}

}  // namespace glim
