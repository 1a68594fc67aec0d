#pragma once
// The content loader and the holder of the current match setup: topic list and task
// catalogue at the start of the main menu (newest of cache and built-in, refreshed from the
// server when the change log says so), the item catalogue of the chosen topic with the price
// rules, and the picture and text loaders every screen uses.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/http_client.h"
#include "state/newest_copy.h"
#include "state/picture.h"
#include "state/picture_loader.h"
#include "state/price_rules.h"
#include "state/records/event_model.h"
#include "state/records/item.h"
#include "state/records/task_game.h"
#include "state/records/topic.h"
#include "state/services.h"
#include "state/start_button.h"

namespace glim {

class LoadDataController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static LoadDataController* instance;

    explicit LoadDataController(const Services& services);
    ~LoadDataController();
    LoadDataController(const LoadDataController&) = delete;
    LoadDataController& operator=(const LoadDataController&) = delete;

    ItemData itemData;
    TaskData taskData;
    TaskGame task;
    Topic topic;
    std::map<int, Filter> topicsFactorTypes;
    std::map<int, Topic> topicData;
    std::map<int, Types> typeData;
    EventModel currentEvent;
    bool isEventMode = false;

    // The main menu's start button; disabled while the start-up load runs. The menu plugs
    // it in when it starts and sets it back to nullptr when it goes away.
    IStartButton* startButton = nullptr;

    // The start-up load, each time the main menu starts. A copy that is not the instance
    // runs it on the instance. `done` runs when the start button is enabled again.
    void Start(std::function<void()> done = {});
    // True while the start-up load waits for the server.
    bool IsLoading() const { return loading_; }

    // Normal match: the caller has set `task`.
    void SetTopicByTask();
    // Event match on `eventData`'s topic: a random task of that topic that is not a normal
    // task. An event whose topic has no such task is refused before the draw (logged, nothing
    // changed) and false is returned. `ready` runs once the catalogue is read.
    bool StartEventGame(const EventModel& eventData, std::function<void()> ready = {});
    void GetTopic();
    // Reads an item catalogue into `itemData` and applies the price rules, then calls back.
    // Normal match: built-in only. Event match: the cache, else the server (then cached).
    void GetTopicData(const std::string& dataFile, std::function<void()> callback = {});
    void SetPriceItemRate();

    // A sprite of the whole picture, pivot at the centre. inLocal 1: built-in first, then as
    // LoadTextureDynamic. Calls back with nullptr when no source has it.
    void LoadSprite(const std::string& dataFile, int inLocal, std::function<void(Picture)> callback,
                    float pixelsPerUnit);
    // The item's picture and, unless it has none, its front picture (100 pixels per unit);
    // calls back once each has arrived or been reported missing.
    void LoadItem(const Item& item, std::function<void(Picture image, Picture thumbTop)> callback);
    // A silhouette: every pixel with alpha above 0.002 becomes opaque black.
    static Picture LoadMask(const Picture& sprite);
    // The cached picture, else the server's (cached once it decodes).
    void LoadTextureDynamic(const std::string& dataFile, std::function<void(Picture)> callback);

    // The cached file, else the non-empty built-in text, else the server's (then cached);
    // empty text when all fail.
    void GetText(const std::string& dataFile, std::function<void(std::string)> callback);
    // 2 never downloaded, 1 older than the change log, 0 current.
    void CheckAvailableUpdate(int topicID, std::function<void(int)> callback);
    // Downloads "topic_<id>.json" and hands over its text when it reads as a catalogue; neither
    // `itemData` nor the cache is touched (the topic downloader caches it when done).
    void LoadItemDataOnServer(int topicID, std::function<void(bool)> done,
                              std::function<void(std::string)> text);
    // Downloads one picture and caches it under `dataFile`; a name that would leave the cache
    // is refused (logged, nothing requested or written) and reported as nothing.
    void LoadByteOnServer(const std::string& dataFile,
                          std::function<void(std::optional<plat::Bytes>)> callback);
    // A GET of a full URL; failures are only logged.
    void GetAPIResource(const std::string& url, std::function<void(std::string)> callback);

    // The server address of a content file ("export/" + name under server_api_url).
    std::string ServerTextUrl(const std::string& dataFile) const;
    // The server address of a picture: the name without its last ".bytes".
    std::string ServerPictureUrl(const std::string& dataFile) const;

    // Normal topics are played from built-in content only: drops the tasks of a topic that is
    // not built in (a step of the start-up load).
    void RemoveTasksWithoutBuiltinTopic();

  private:
    // The start-up load, step by step: topic list, task catalogue, then the lookups.
    void RunStartUpLoad(std::function<void()> done);
    void AfterTopics(std::function<void()> done);
    void AfterTasks(std::function<void()> done);
    void FinishStartUpLoad(std::function<void()> done);
    // One content file of the start-up load: the newest of cache and built-in, then the
    // server's when the change log names a newer version. `record` reaches where it goes.
    template <class Record>
    void RefreshContentFile(const std::string& name, OnEqualVersion tie,
                            std::function<Record&()> record, std::function<void()> next);
    // The price rules in force: remote ratios and free-item price, a running sale-off.
    PriceRules CurrentPriceRules() const;
    void SetStartButton(bool interactable);

    std::optional<std::string> ReadCachedText(const std::string& name) const;
    std::optional<std::string> ReadBuiltinText(const std::string& name) const;
    // The built-in catalogues read so far, before the price rules, by file name.
    std::map<std::string, ItemData> builtinCatalogues_;
    bool WriteCache(const std::string& name, std::string_view text);
    // `into` holds the request; the loader's general set when not told.
    void DownloadText(const std::string& dataFile,
                      std::function<void(std::optional<std::string>)> done,
                      plat::HttpRequestSet* into = nullptr);
    TopicData& TopicList();
    std::string Setting(const char* key) const;

    Services services_;
    bool firstLoadDone_ = false;
    bool loading_ = false;
    plat::HttpRequestSet requests_;
    // The start-up load's own requests: a new start drops only these, never the pictures,
    // downloads and leaderboards other controllers wait for.
    plat::HttpRequestSet startUpRequests_;
    // The button a later copy handed to the instance; taken back when the copy goes.
    IStartButton* handedButton_ = nullptr;
    // The topic list when there is no remote configuration to hold it.
    TopicData ownTopicList_;
    PictureLoader pictures_;
};

}  // namespace glim
