#pragma once
// The downloads of event topics that are running, one TopicDownloader per topic. A downloader
// leaves the list when it ends, so a failed topic is fetched afresh by the next request; none
// is created while the device is offline.
#include <memory>
#include <vector>

#include "engine/connection.h"
#include "state/services.h"
#include "state/topic_downloader.h"

namespace glim {

class DownloadItemController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static DownloadItemController* instance;

    explicit DownloadItemController(const Services& services);
    ~DownloadItemController();
    DownloadItemController(const DownloadItemController&) = delete;
    DownloadItemController& operator=(const DownloadItemController&) = delete;

    // Items downloading at the same time per topic.
    int maximumItemInQueue = 5;
    // The running downloads.
    std::vector<std::shared_ptr<TopicDownloader>> currentTopicsDownloading;

    // Starts the topic's download unless one runs; nothing while offline (logged).
    // Returns the running downloader, or nullptr when none was started.
    std::shared_ptr<TopicDownloader> StartDownloadTopic(int topicID);
    // The first running downloader of the topic, or nullptr.
    std::shared_ptr<TopicDownloader> GetTopicDownloadingData(int topicID) const;
    // Clears the panel listener of every downloader.
    void DeleteUpdateUIAction();

  private:
    void OnFinished(TopicDownloader& downloader);

    Services services_;
    eng::Connection sceneConnection_;
    // Lets a downloader that ends after this object is gone do nothing here.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
