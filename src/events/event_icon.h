#pragma once
// One event on the home screen's row: picture, name, time left, VIP or lock mark and the
// download mark while the topic's pictures come in. A tap opens the event panel.
#include <array>
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/connection.h"
#include "events/event_mode_controller.h"

namespace glim {

class TopicDownloader;

class EventIcon : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/events/event_icon.json";
    static constexpr std::array kNodes{"eventIcon",     "iconPicture", "iconLoading",  "clockText",
                                       "topicNameText", "lockMark",    "downloadMark", "vipMark"};

    EventModel dataEvent;
    EVENT_STATE state = EVENT_STATE::NOTYET;
    DateTime startTime{};
    DateTime endTime{};
    // Runs after a tap has been handled (the home screen's tutorial listens).
    std::function<void(EventIcon&)> OnClickEvent;

    void Awake() override;
    void OnDestroy() override;

    void Init(const EventModel& event);
    void GetEndInTime();
    void OnClick();
    void DownloadUIUpdate(TopicDownloader& downloader);
    // Listens to a download of its topic.
    void Watch(const std::shared_ptr<TopicDownloader>& downloader);

  private:
    eng::Node* N(const char* name) const;

    eng::Subscriptions clicks_;
    std::shared_ptr<TopicDownloader> watched_;
    std::shared_ptr<char> token_;
    uint64_t timer_ = 0;
};

}  // namespace glim
