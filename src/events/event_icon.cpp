/*
 * Drives one event icon: picture, countdown, marks and tap. Init can be called again on the same
 * icon, as scrolling cells are refilled, so it first drops what belonged to the previous event.
 * Picture and download callbacks hold a weak copy of token_, which tells them whether the icon
 * still exists and still shows the event they were made for. A minute timer runs GetEndInTime,
 * whose state OnClick uses.
 */
#include "events/event_icon.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "events/event_format.h"
#include "events/event_keys.h"
#include "events/event_menu_controller.h"
#include "events/event_seam.h"
#include "services/sound_controller.h"
#include "state/download_item_controller.h"
#include "state/load_data_controller.h"
#include "state/topic_downloader.h"
#include "state/world_time.h"

namespace glim {

eng::Node* EventIcon::N(const char* name) const {
    return eng::FindNamed(node(), name);
}

void EventIcon::Awake() {
    clicks_ += eng::OnClick(N("eventIcon"), [this] { OnClick(); });
}

// The downloader can outlive this icon, and its callback captures this, so it is taken off here.
void EventIcon::OnDestroy() {
    if (watched_) watched_->OnIconUIChange = nullptr;
    watched_.reset();
}

void EventIcon::Init(const EventModel& event) {
    auto* events = EventModeController::instance;
    if (events == nullptr || !events->HasServerTime()) {
        // Without the server clock an icon cannot tell its state.
        node()->SetActive(false);
        return;
    }
    // Replacing the token expires the copies held by earlier callbacks, so a late picture for the
    // previous event is ignored. It must come before Watch, which captures the new one.
    token_ = std::make_shared<char>();
    dataEvent = event;
    if (watched_) watched_->OnIconUIChange = nullptr;
    watched_.reset();
    if (eng::Node* mark = N("downloadMark")) mark->SetActive(false);
    if (auto* downloads = DownloadItemController::instance) {
        if (auto running = downloads->GetTopicDownloadingData(event.topic_id)) Watch(running);
    }
    // Clears the previous event's picture; the loading sign stays until a new one arrives.
    if (auto* image = N("iconPicture")->GetComponent<eng::Image>()) image->sprite = nullptr;
    N("iconLoading")->SetActive(true);
    if (auto* loader = LoadDataController::instance) {
        std::weak_ptr<char> token = token_;
        loader->LoadSprite(
            event.icon, 1,
            [this, token](Picture picture) {
                if (token.expired() || !picture) return;
                if (auto* image = N("iconPicture")->GetComponent<eng::Image>()) {
                    image->sprite = picture;
                }
                N("iconLoading")->SetActive(false);
            },
            100.0f);
    }
    eng::SetLabel(N("topicNameText"), event.name);
    startTime = WorldTime::ConvertUnixToDateTime(event.start_date);
    endTime = WorldTime::ConvertUnixToDateTime(event.end_date);
    GetEndInTime();
    if (timer_ != 0) node()->CancelTimer(timer_);
    timer_ = node()->Every(60.0, [this] { GetEndInTime(); });
    N("vipMark")->SetActive(event.vip == 1);
    // VIP events never show the lock. For others, 300 trophies against a level_unlock of 500 shows
    // it, and 500 hides it.
    N("lockMark")->SetActive(event.vip != 1 && events->Trophies() < event.level_unlock);
}

// Tells the state from the time left until the end: more than the event's whole length means it
// has not begun. With start 1000 and end 4600 the length is 3600 seconds; at 900 there are 3700
// left, so NOTYET, while at 1000 there are 3600, so ACTIVE. Below zero it is ENDED.
void EventIcon::GetEndInTime() {
    auto* events = EventModeController::instance;
    if (events == nullptr) return;
    const auto remain = events->GetRemainTime(dataEvent.end_date);
    const auto length = std::chrono::seconds(int64_t{dataEvent.end_date} - dataEvent.start_date);
    if (remain > length) {
        state = EVENT_STATE::NOTYET;
        eng::SetLabel(N("clockText"), "Not yet started.");
    } else if (remain.count() >= 0) {
        state = EVENT_STATE::ACTIVE;
        eng::SetLabel(N("clockText"), DaysHours(remain));
    } else {
        state = EVENT_STATE::ENDED;
        eng::SetLabel(N("clockText"), "Ended");
        // Asked again on each call that finds the event ended, including the minute ticks.
        events->DelayCheckDone();
    }
}

// An event that has not started opens nothing, but the tutorial call and OnClickEvent still run.
void EventIcon::OnClick() {
    event_seam::PlaySFX(SoundController::sfx_tap);
    auto* menu = EventMenuController::instance;
    if (menu != nullptr) {
        if (state == EVENT_STATE::ENDED) {
            menu->ShowEventEnded();
        } else if (state == EVENT_STATE::ACTIVE) {
            menu->ShowEventPanel(dataEvent);
        }
    }
    event_seam::FeatureTutClickEvent();
    if (OnClickEvent) OnClickEvent(*this);
}

void EventIcon::Watch(const std::shared_ptr<TopicDownloader>& downloader) {
    // The downloader watched before must stop reporting to this icon.
    if (watched_ && watched_ != downloader) watched_->OnIconUIChange = nullptr;
    watched_ = downloader;
    if (!downloader) return;
    std::weak_ptr<char> token = token_;
    downloader->OnIconUIChange = [this, token](TopicDownloader& d) {
        if (!token.expired()) DownloadUIUpdate(d);
    };
    // Shows the present state at once, since the callback reports later changes.
    DownloadUIUpdate(*downloader);
}

void EventIcon::DownloadUIUpdate(TopicDownloader& downloader) {
    using State = TopicDownloader::State;
    const bool busy =
        downloader.state == State::FetchingData || downloader.state == State::DownloadItem;
    N("downloadMark")->SetActive(busy);
    // A finished download needs no more watching, so the icon gives up its share of the
    // downloader.
    if (downloader.state == State::Success || downloader.state == State::Fail) watched_.reset();
}

}  // namespace glim
