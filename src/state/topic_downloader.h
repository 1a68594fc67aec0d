#pragma once
// The download of one event topic: its item catalogue from the game server, then the pictures
// of every item that lacks them, at most `maximumItemInQueue` items at a time. The catalogue
// reaches the cache only once every picture is there, so a cached catalogue means the topic can
// be played.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/records/item.h"
#include "state/services.h"

namespace glim {

class TopicDownloader : public std::enable_shared_from_this<TopicDownloader> {
  public:
    enum class State { FetchingData = 0, DownloadItem = 1, Success = 2, Fail = 3 };

    using UIChange = std::function<void(TopicDownloader&)>;

    // `finished` runs once, when the downloader ends in Success or Fail.
    TopicDownloader(const Services& services, int topicID, int maximumItemInQueue,
                    std::function<void(TopicDownloader&)> finished);
    TopicDownloader(const TopicDownloader&) = delete;
    TopicDownloader& operator=(const TopicDownloader&) = delete;

    int topicID = 0;
    int currentDownloaded = 0;
    int currentItemInQueue = 0;
    std::string currentJson;
    std::vector<Item> listItemNeedDownload;
    State state = State::FetchingData;
    // Set by the open event panel; run on every state change.
    UIChange OnPanelUIChange;
    // Set by the event icon; run on every state change after the panel's.
    UIChange OnIconUIChange;
    // Files that could not be fetched (or did not decode), in the order they failed.
    std::vector<std::string> failedFiles;

    State stateChange() const { return state; }
    // Writes `state`, then runs the panel's and the icon's listeners (also when unchanged).
    void stateChange(State value);
    void DeleteUpdatePanelAction() { OnPanelUIChange = nullptr; }

    // Fetches the catalogue and goes on from there; called once by the controller.
    void Begin();

    // True when the picture is in the cache and decodes: a truncated or garbled file is not
    // trusted.
    static bool IsCachedPicture(const Services& services, const std::string& dataFile);
    // The items of a catalogue that lack every one of their pictures, in catalogue order;
    // built-in items never need any.
    static std::vector<Item> ItemsNeedingPictures(const Services& services, const ItemData& data);

  private:
    void OnCatalogue(bool ok, const std::string& text);
    void Pump();
    void StartItem(const Item& item);
    void DownloadNext(std::shared_ptr<std::vector<std::string>> files, size_t index);
    void ItemDone();
    void Finish(State result);

    Services services_;
    int maximumItemInQueue_;
    std::function<void(TopicDownloader&)> finished_;
    size_t nextItem_ = 0;
    bool pumping_ = false;
    bool ended_ = false;
};

}  // namespace glim
