/*
 * Brings the game's content in from three places: files built into the game, the cache and the
 * server. The start-up load is a chain of callbacks, topics first, then tasks, then the finish,
 * because any step may have to wait for a download. Match setup then relies on the maps that chain
 * filled: it takes the current task, finds its topic and loads that topic's item catalogue with
 * the price rules applied. `isEventMode` decides where the catalogue comes from, so it must be set
 * before the catalogue is requested.
 */
#include "state/load_data_controller.h"

#include <algorithm>
#include <set>

#include "engine/random.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/newest_copy.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"

namespace glim {

LoadDataController* LoadDataController::instance = nullptr;

namespace {

// Topic 12 gives "topic_12.json", the one name used for the built-in file, the cache, the server
// and the change log.
std::string TopicFileName(int topicID) {
    return content_file::kTopicPrefix + std::to_string(topicID) + ".json";
}

}  // namespace

LoadDataController::LoadDataController(const Services& services)
    : services_(services), pictures_(services_, requests_, [this](const std::string& dataFile) {
          return ServerPictureUrl(dataFile);
      }) {
    if (instance == nullptr) instance = this;
}

LoadDataController::~LoadDataController() {
    if (instance == this) {
        instance = nullptr;
        return;
    }
    // The menu that came with this copy goes with it: the instance must not keep its button.
    if (instance != nullptr && handedButton_ != nullptr && instance->startButton == handedButton_) {
        // Cleared only while the instance still holds the button this copy handed over; a button
        // handed over since by a newer copy stays.
        instance->startButton = nullptr;
    }
}

// The list lives in the remote configuration controller when there is one, so writing through this
// reference changes that controller's data. Ask again on each use instead of keeping the
// reference, since the controller may come or go between callbacks.
TopicData& LoadDataController::TopicList() {
    auto* remote = RemoteConfigController::instance;
    return remote != nullptr ? remote->topicData : ownTopicList_;
}

std::string LoadDataController::Setting(const char* key) const {
    return services_.settings ? services_.settings->GetString(key) : std::string();
}

std::optional<std::string> LoadDataController::ReadCachedText(const std::string& name) const {
    if (services_.files == nullptr) return std::nullopt;
    return services_.files->ReadText(name, plat::Files::Area::kData);
}

std::optional<std::string> LoadDataController::ReadBuiltinText(const std::string& name) const {
    if (services_.files == nullptr) return std::nullopt;
    return services_.files->ReadBuiltinText(name);
}

// A failed write is logged and does no more harm: the callers here go on with the text they
// already hold, and the file is simply not updated.
bool LoadDataController::WriteCache(const std::string& name, std::string_view text) {
    if (services_.files == nullptr) return false;
    if (!services_.files->WriteText(name, text, plat::Files::Area::kData)) {
        plat::Log().warn("Could not cache {}", name);
        return false;
    }
    return true;
}

std::string LoadDataController::ServerTextUrl(const std::string& dataFile) const {
    auto* remote = RemoteConfigController::instance;
    const std::string base = remote ? remote->serverApiUrl : Setting(setting::kServerApiUrl);
    return plat::JoinUrl(base, "export/" + dataFile);
}

std::string LoadDataController::ServerPictureUrl(const std::string& dataFile) const {
    auto* remote = RemoteConfigController::instance;
    const std::string base =
        remote ? remote->serverResourceUrl : Setting(setting::kServerResourceUrl);
    std::string path = dataFile;
    // The suffix belongs to the local name only: "hat.bytes" is requested from the server as
    // "hat".
    constexpr std::string_view kBytes = ".bytes";
    if (path.size() >= kBytes.size() && path.ends_with(kBytes)) {
        path.resize(path.size() - kBytes.size());
    }
    return plat::JoinUrl(base, path);
}

void LoadDataController::DownloadText(const std::string& dataFile,
                                      std::function<void(std::optional<std::string>)> done,
                                      plat::HttpRequestSet* into) {
    // Without an HTTP service `done` runs before this function returns, so callers must have their
    // state ready before they call. In each case a failure arrives as an empty optional, while a
    // successful but empty body arrives as an empty string.
    if (services_.http == nullptr) {
        done(std::nullopt);
        return;
    }
    const std::string url = ServerTextUrl(dataFile);
    (into != nullptr ? *into : requests_)
        .Add(services_.http->Get(url, [done, url](const plat::HttpResponse& response) {
            if (!response.ok) {
                plat::Log().warn("Download of {} failed: {}", url, response.error_text);
                done(std::nullopt);
                return;
            }
            done(response.body);
        }));
}

void LoadDataController::SetStartButton(bool interactable) {
    if (startButton != nullptr) startButton->SetInteractable(interactable);
}

// ---- start-up load ----

void LoadDataController::Start(std::function<void()> done) {
    if (instance != nullptr && instance != this) {
        // A later copy of the main menu's loader only repeats the load on the live one.
        // The new menu's button replaces the one of the menu that went away.
        if (startButton != nullptr) {
            instance->startButton = startButton;
            handedButton_ = startButton;
        }
        instance->Start(std::move(done));
        return;
    }
    // A new start replaces a load still waiting for the server.
    startUpRequests_.CancelAll();
    RunStartUpLoad(std::move(done));
}

void LoadDataController::RunStartUpLoad(std::function<void()> done) {
    // The button stays off until FinishStartUpLoad, so the player cannot start a match on
    // half-loaded lists.
    loading_ = true;
    SetStartButton(false);
    // The topic list: on equal versions the built-in copy is used.
    RefreshContentFile<TopicData>(
        content_file::kTopics, OnEqualVersion::KeepBuiltin,
        [this]() -> TopicData& { return TopicList(); }, [this, done] { AfterTopics(done); });
}

void LoadDataController::AfterTopics(std::function<void()> done) {
    // Once a load has completed, later starts refresh the topic list only; the task catalogue and
    // the lookup maps stay as the first load left them.
    if (firstLoadDone_) {
        FinishStartUpLoad(std::move(done));
        return;
    }
    // Cleared because an earlier start may have been cancelled after filling the map but before
    // the tasks were in. If two topics share an id, the later one wins.
    topicData.clear();
    for (const auto& t : TopicList().topics) topicData[t.id] = t;
    // The task catalogue: on equal versions the cached copy is used.
    RefreshContentFile<TaskData>(
        content_file::kTasks, OnEqualVersion::KeepCached,
        [this]() -> TaskData& { return taskData; }, [this, done] { AfterTasks(done); });
}

template <class Record>
void LoadDataController::RefreshContentFile(const std::string& name, OnEqualVersion tie,
                                            std::function<Record&()> record,
                                            std::function<void()> next) {
    // The newest local copy first.
    if (auto newest =
            NewestCopy(ReadCopy<Record>(ReadCachedText(name), name),
                       ReadCopy<Record>(ReadBuiltinText(name), "built-in " + name), tie)) {
        // When neither local copy reads, the record keeps what it held before.
        record() = std::move(*newest);
    }
    // Then the server's, when the change log names a newer version; kept once it reads.
    auto* remote = RemoteConfigController::instance;
    // A download needs an entry in the change log with a higher version: local 4 against 6
    // downloads, 6 against 6 goes straight on, and so does a file without an entry.
    const auto wanted = remote ? remote->ChangeLogVersion(name) : std::nullopt;
    if (!wanted || record().version >= *wanted) {
        next();
        return;
    }
    DownloadText(
        name,
        [this, name, record, next](std::optional<std::string> text) {
            // Parsed into a separate record so that a broken download leaves the local copy in
            // use. `next` runs either way, so a failed download cannot stop the start-up chain.
            Record fresh;
            if (text && ParseJson(*text, fresh, "downloaded " + name)) {
                record() = std::move(fresh);
                WriteCache(name, *text);
            }
            next();
        },
        &startUpRequests_);
}

void LoadDataController::AfterTasks(std::function<void()> done) {
    // Has to follow the task refresh, which may have replaced the whole catalogue and brought such
    // tasks back.
    RemoveTasksWithoutBuiltinTopic();
    typeData.clear();
    for (const auto& type : taskData.types) typeData[type.id] = type;
    firstLoadDone_ = true;
    FinishStartUpLoad(std::move(done));
}

void LoadDataController::FinishStartUpLoad(std::function<void()> done) {
    loading_ = false;
    SetStartButton(true);
    if (done) done();
}

void LoadDataController::RemoveTasksWithoutBuiltinTopic() {
    // Normal topics are played from built-in content only.
    std::set<int> normalTopics;
    // Collected in a set so that each topic's built-in file is read once, however many tasks
    // require it.
    for (const auto& t : taskData.tasks) {
        if (t.category_id == 1) normalTopics.insert(t.require_topic);
    }
    std::set<int> missing;
    for (int id : normalTopics) {
        auto text = ReadBuiltinText(TopicFileName(id));
        // An empty file counts as missing; the contents are not parsed here.
        if (!text || text->empty()) missing.insert(id);
    }
    if (missing.empty()) return;
    std::erase_if(taskData.tasks,
                  [&](const TaskGame& t) { return missing.count(t.require_topic) > 0; });
}

// ---- match setup ----

void LoadDataController::SetTopicByTask() {
    // Expects `task` to be set. Outside event mode the catalogue is in place on return; in event
    // mode it may arrive later from the server, and no callback reports it here.
    GetTopicData(TopicFileName(task.require_topic));
    GetTopic();
}

bool LoadDataController::StartEventGame(const EventModel& eventData, std::function<void()> ready) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < taskData.tasks.size(); ++i) {
        const auto& t = taskData.tasks[i];
        if (t.require_topic == eventData.topic_id && t.category_id != 1) candidates.push_back(i);
    }
    // Refused before anything is changed: the current task, event and mode stay as they were, and
    // `ready` is not called.
    if (candidates.empty()) {
        plat::Log().error("Event {} has no event task for topic {}; event match not started",
                          eventData.event_id, eventData.topic_id);
        return false;
    }
    // A uniform pick among the fitting tasks: the same odds as drawing until one fits.
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    // Relies on Range leaving out its upper end: with three candidates the index must be 0, 1 or
    // 2.
    const size_t pick = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    task = taskData.tasks[pick];
    currentEvent = eventData;
    // Must be set before GetTopicData, which would otherwise look for a built-in catalogue instead
    // of the cached or downloaded one.
    isEventMode = true;
    // The topic first: a cached catalogue calls `ready` at once, and it expects the whole setup.
    GetTopic();
    GetTopicData(TopicFileName(task.require_topic), std::move(ready));
    return true;
}

void LoadDataController::GetTopic() {
    auto it = topicData.find(task.require_topic);
    if (it == topicData.end()) {
        // `topic` keeps its previous value in this case.
        plat::Log().error("Topic {} of task {} is not in the topic list", task.require_topic,
                          task.id);
        return;
    }
    topic = it->second;
    // Filters add up over the topics visited: an id seen before is overwritten, and none is
    // removed.
    for (const auto& filter : topic.factor_types) topicsFactorTypes[filter.id] = filter;
}

void LoadDataController::GetTopicData(const std::string& dataFile, std::function<void()> callback) {
    // Turns missing, empty and unreadable text into the same empty result, so the code below has
    // one failure case to handle.
    auto parse = [dataFile](const std::optional<std::string>& text) -> std::optional<ItemData> {
        ItemData fresh;
        if (text && !text->empty() && ParseJson(*text, fresh, dataFile)) return fresh;
        return std::nullopt;
    };
    // Applies the price rules to a catalogue just read; a failed read keeps the last one
    // untouched (its prices are already adjusted).
    auto use = [this, dataFile, callback](std::optional<ItemData> fresh) {
        if (fresh) {
            itemData = std::move(*fresh);
            SetPriceItemRate();
        } else {
            plat::Log().warn("Item catalogue {} could not be read", dataFile);
        }
        // Called after a failed read too, so the callback tells that loading is over, not that the
        // catalogue is new.
        if (callback) callback();
    };
    if (!isEventMode) {
        // Built-in content does not change while the game runs: each built-in catalogue is
        // read once, and every later match on its topic starts from a copy.
        auto known = builtinCatalogues_.find(dataFile);
        if (known == builtinCatalogues_.end()) {
            std::optional<ItemData> fresh = parse(ReadBuiltinText(dataFile));
            // A failed read is not remembered, so the next request for this file tries again.
            if (!fresh) return use(std::nullopt);
            known = builtinCatalogues_.emplace(dataFile, std::move(*fresh)).first;
        }
        // `use` takes its argument by value, so the price rules work on a copy and the stored
        // catalogue keeps its original prices. Without that copy every further match would adjust
        // them again.
        use(known->second);
        return;
    }
    // A cached catalogue is used as it is, without comparing versions; CheckAvailableUpdate is the
    // call that does that.
    if (auto cached = ReadCachedText(dataFile)) {
        use(parse(cached));
        return;
    }
    DownloadText(dataFile, [this, dataFile, parse, use](std::optional<std::string> text) {
        // Only a catalogue that reads is cached: a broken copy would be used from then on.
        std::optional<ItemData> fresh = parse(text);
        // `fresh` has a value only when `text` does, so the text can be dereferenced here. The raw
        // text is cached, before any price is changed.
        if (fresh) WriteCache(dataFile, *text);
        use(std::move(fresh));
    });
}

void LoadDataController::SetPriceItemRate() {
    ApplyPriceRules(itemData, CurrentPriceRules());
}

PriceRules LoadDataController::CurrentPriceRules() const {
    auto& hooks = Hooks::Get();
    // The hook is called first, even when no remote configuration exists, because it also
    // refreshes the sale-off state.
    const bool discount = hooks.refreshSaleoffDiscount ? hooks.refreshSaleoffDiscount() : false;
    PriceRules rules;
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr) return rules;
    rules.softRatio = remote->item_soft_price_ratio;
    rules.hardRatio = remote->item_hard_price_ratio;
    rules.freeItemPrice = remote->change_free_item_price;
    // The sale ratio needs both a running discount and a configured sale; otherwise the default of
    // PriceRules stands.
    if (discount && remote->saleOff.has_value()) rules.saleRatio = remote->saleOff->discount_ratio;
    return rules;
}

// ---- other loaders ----

void LoadDataController::GetText(const std::string& dataFile,
                                 std::function<void(std::string)> callback) {
    // The cache comes before the built-in file, and both call back before this function returns.
    if (auto cached = ReadCachedText(dataFile)) {
        callback(*cached);
        return;
    }
    if (auto builtin = ReadBuiltinText(dataFile); builtin && !builtin->empty()) {
        callback(*builtin);
        return;
    }
    DownloadText(dataFile, [this, dataFile, callback](std::optional<std::string> text) {
        if (!text) {
            // The caller receives an empty string on failure, and nothing is cached, so the next
            // request asks the server again.
            callback(std::string());
            return;
        }
        WriteCache(dataFile, *text);
        callback(*text);
    });
}

void LoadDataController::CheckAvailableUpdate(int topicID, std::function<void(int)> callback) {
    const std::string name = TopicFileName(topicID);
    const std::string text = ReadCachedText(name).value_or(std::string());
    if (text.empty()) {
        // The callback receives 2 when there is no cached text, 1 when the change log names a
        // newer version and 0 otherwise. Cached version 3 against 5 gives 1; 5 against 5, or no
        // entry, gives 0.
        callback(2);
        return;
    }
    ItemData cached;
    ParseJson(text, cached, name);
    auto* remote = RemoteConfigController::instance;
    const auto wanted = remote ? remote->ChangeLogVersion(name) : std::nullopt;
    callback(wanted && cached.version < *wanted ? 1 : 0);
}

void LoadDataController::LoadItemDataOnServer(int topicID, std::function<void(bool)> done,
                                              std::function<void(std::string)> text) {
    const std::string name = TopicFileName(topicID);
    // The catalogue is only read here: a match may be running on `itemData` with its prices
    // adjusted, and the downloader caches the file once the topic's pictures are in.
    DownloadText(name, [name, done, text](std::optional<std::string> body) {
        // Parsed only to prove that the text reads; the record is then dropped and the receiver
        // gets the raw text.
        ItemData fresh;
        if (!body || !ParseJson(*body, fresh, name)) {
            if (done) done(false);
            return;
        }
        // The text goes out before `done`, so the receiver already holds it when success is
        // reported. On failure only `done` is called.
        if (text) text(*body);
        if (done) done(true);
    });
}

void LoadDataController::LoadByteOnServer(
    const std::string& dataFile, std::function<void(std::optional<plat::Bytes>)> callback) {
    pictures_.DownloadAndCache(dataFile, std::move(callback));
}

// ---- pictures ----

void LoadDataController::LoadSprite(const std::string& dataFile, int inLocal,
                                    std::function<void(Picture)> callback, float pixelsPerUnit) {
    pictures_.LoadSprite(dataFile, inLocal, std::move(callback), pixelsPerUnit);
}

void LoadDataController::LoadTextureDynamic(const std::string& dataFile,
                                            std::function<void(Picture)> callback) {
    pictures_.LoadSprite(dataFile, 0, std::move(callback), 100.0f);
}

void LoadDataController::LoadItem(const Item& item,
                                  std::function<void(Picture, Picture)> callback) {
    pictures_.LoadItem(item, std::move(callback));
}

Picture LoadDataController::LoadMask(const Picture& sprite) {
    return PictureLoader::Silhouette(sprite);
}

void LoadDataController::GetAPIResource(const std::string& url,
                                        std::function<void(std::string)> callback) {
    // Unlike DownloadText, this calls back on success only; without an HTTP service or after a
    // failed request nothing is called, so the callback cannot serve as an end signal.
    if (services_.http == nullptr) return;
    requests_.Add(services_.http->Get(url, [url, callback](const plat::HttpResponse& response) {
        if (!response.ok) {
            plat::Log().debug("GetAPIResource {} failed: {}", url, response.error_text);
            return;
        }
        callback(response.body);
    }));
}

}  // namespace glim
