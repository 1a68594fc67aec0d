/*
 * Keeps the list of running topic downloads and answers requests from it. A new downloader joins
 * the list before it begins and is taken out by the callback it runs when it ends. A scene change
 * clears the listeners but leaves the list alone.
 */
#include "state/download_item_controller.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/log.h"
#include "state/scene_names.h"

namespace glim {

DownloadItemController* DownloadItemController::instance = nullptr;

DownloadItemController::DownloadItemController(const Services& services) : services_(services) {
    // A second object returns before connecting, so only the holder of the slot reacts to scene
    // changes.
    if (instance != nullptr) return;
    instance = this;
    // The screens that listened are gone with their scene; the downloads go on.
    sceneConnection_ = ConnectSceneChanged(services_, [this](const std::string&) {
        for (auto& downloader : currentTopicsDownloading) {
            downloader->OnPanelUIChange = nullptr;
            downloader->OnIconUIChange = nullptr;
        }
    });
}

DownloadItemController::~DownloadItemController() {
    if (instance == this) instance = nullptr;
}

std::shared_ptr<TopicDownloader> DownloadItemController::StartDownloadTopic(int topicID) {
    if (auto running = GetTopicDownloadingData(topicID)) return running;
    if (services_.device != nullptr && !services_.device->IsNetworkReachable()) {
        plat::Log().info("Topic {} not downloaded: no network", topicID);
        return nullptr;
    }
    auto downloader = std::make_shared<TopicDownloader>(
        services_, topicID, maximumItemInQueue,
        [this, alive = std::weak_ptr<char>(alive_)](TopicDownloader& done) {
            if (!alive.expired()) OnFinished(done);
        });
    // Listed before Begin: if the download ended inside that call, OnFinished would have to find
    // it here, and adding it afterwards would leave a finished one listed.
    currentTopicsDownloading.push_back(downloader);
    downloader->Begin();
    return downloader;
}

std::shared_ptr<TopicDownloader> DownloadItemController::GetTopicDownloadingData(
    int topicID) const {
    for (const auto& downloader : currentTopicsDownloading) {
        if (downloader->topicID == topicID) return downloader;
    }
    return nullptr;
}

void DownloadItemController::DeleteUpdateUIAction() {
    for (auto& downloader : currentTopicsDownloading) downloader->DeleteUpdatePanelAction();
}

void DownloadItemController::OnFinished(TopicDownloader& downloader) {
    // Matched by address, so only the downloader that reported its end leaves the list.
    std::erase_if(currentTopicsDownloading,
                  [&](const auto& running) { return running.get() == &downloader; });
}

}  // namespace glim
