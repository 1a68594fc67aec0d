#include "state/load_data_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/random.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"

namespace glim {

LoadDataController* LoadDataController::instance = nullptr;

namespace {

std::string TopicFileName(int topicID) {
    return "topic_" + std::to_string(topicID) + ".json";
}

// The copy to use of a content file: a missing copy is never chosen while the other exists;
// otherwise the higher version, and on a tie the preferred one.
template <class Record>
std::optional<Record> Newest(std::optional<Record> cached, std::optional<Record> builtin,
                             bool cachedWinsTie) {
    if (!cached) return builtin;
    if (!builtin) return cached;
    if (cached->version == builtin->version) return cachedWinsTie ? cached : builtin;
    return cached->version > builtin->version ? cached : builtin;
}

template <class Record>
std::optional<Record> Read(const std::optional<std::string>& text, const std::string& what) {
    if (!text || text->empty()) return std::nullopt;
    Record record;
    if (!ParseJson(*text, record, what)) return std::nullopt;
    return record;
}

// price x ratio truncated toward zero. The ratios are remote values: a product outside the
// range of a price is held at its edge, and a negative one (a purchase that would pay the
// player) becomes free.
int ScalePrice(int price, float ratio) {
    const float scaled = std::trunc(static_cast<float>(price) * ratio);
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(scaled);
}

}  // namespace

LoadDataController::LoadDataController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

LoadDataController::~LoadDataController() {
    if (instance == this) {
        instance = nullptr;
        return;
    }
    // The menu that came with this copy goes with it: the instance must not keep its button.
    if (instance != nullptr && handedButton_ != nullptr && instance->startButton == handedButton_) {
        instance->startButton = nullptr;
    }
}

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
    constexpr std::string_view kBytes = ".bytes";
    if (path.size() >= kBytes.size() && path.ends_with(kBytes)) {
        path.resize(path.size() - kBytes.size());
    }
    return plat::JoinUrl(base, path);
}

void LoadDataController::DownloadText(const std::string& dataFile,
                                      std::function<void(std::optional<std::string>)> done,
                                      plat::HttpRequestSet* into) {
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
    loading_ = true;
    SetStartButton(false);

    auto topics = Newest(Read<TopicData>(ReadCachedText("topics.json"), "topics.json"),
                         Read<TopicData>(ReadBuiltinText("topics.json"), "built-in topics.json"),
                         /*cachedWinsTie=*/false);
    if (topics) TopicList() = std::move(*topics);

    auto* remote = RemoteConfigController::instance;
    const auto wanted = remote ? remote->ChangeLogVersion("topics.json") : std::nullopt;
    if (wanted && TopicList().version < *wanted) {
        DownloadText(
            "topics.json",
            [this, done](std::optional<std::string> text) {
                TopicData fresh;
                if (text && ParseJson(*text, fresh, "downloaded topics.json")) {
                    TopicList() = std::move(fresh);
                    WriteCache("topics.json", *text);
                }
                AfterTopics(done);
            },
            &startUpRequests_);
        return;
    }
    AfterTopics(std::move(done));
}

void LoadDataController::AfterTopics(std::function<void()> done) {
    if (firstLoadDone_) {
        FinishStartUpLoad(std::move(done));
        return;
    }
    topicData.clear();
    for (const auto& t : TopicList().topics) topicData[t.id] = t;

    auto tasks = Newest(Read<TaskData>(ReadCachedText("tasks.json"), "tasks.json"),
                        Read<TaskData>(ReadBuiltinText("tasks.json"), "built-in tasks.json"),
                        /*cachedWinsTie=*/true);
    if (tasks) taskData = std::move(*tasks);

    auto* remote = RemoteConfigController::instance;
    const auto wanted = remote ? remote->ChangeLogVersion("tasks.json") : std::nullopt;
    if (wanted && taskData.version < *wanted) {
        DownloadText(
            "tasks.json",
            [this, done](std::optional<std::string> text) {
                TaskData fresh;
                if (text && ParseJson(*text, fresh, "downloaded tasks.json")) {
                    taskData = std::move(fresh);
                    WriteCache("tasks.json", *text);
                }
                AfterTasks(done);
            },
            &startUpRequests_);
        return;
    }
    AfterTasks(std::move(done));
}

void LoadDataController::AfterTasks(std::function<void()> done) {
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
    for (const auto& t : taskData.tasks) {
        if (t.category_id == 1) normalTopics.insert(t.require_topic);
    }
    std::set<int> missing;
    for (int id : normalTopics) {
        auto text = ReadBuiltinText(TopicFileName(id));
        if (!text || text->empty()) missing.insert(id);
    }
    if (missing.empty()) return;
    std::erase_if(taskData.tasks,
                  [&](const TaskGame& t) { return missing.count(t.require_topic) > 0; });
}

// ---- match setup ----

void LoadDataController::SetTopicByTask() {
    GetTopicData(TopicFileName(task.require_topic));
    GetTopic();
}

bool LoadDataController::StartEventGame(const EventModel& eventData, std::function<void()> ready) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < taskData.tasks.size(); ++i) {
        const auto& t = taskData.tasks[i];
        if (t.require_topic == eventData.topic_id && t.category_id != 1) candidates.push_back(i);
    }
    if (candidates.empty()) {
        plat::Log().error("Event {} has no event task for topic {}; event match not started",
                          eventData.event_id, eventData.topic_id);
        return false;
    }
    // A uniform pick among the fitting tasks: the same odds as drawing until one fits.
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    const size_t pick = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    task = taskData.tasks[pick];
    currentEvent = eventData;
    isEventMode = true;
    // The topic first: a cached catalogue calls `ready` at once, and it expects the whole setup.
    GetTopic();
    GetTopicData(TopicFileName(task.require_topic), std::move(ready));
    return true;
}

void LoadDataController::GetTopic() {
    auto it = topicData.find(task.require_topic);
    if (it == topicData.end()) {
        plat::Log().error("Topic {} of task {} is not in the topic list", task.require_topic,
                          task.id);
        return;
    }
    topic = it->second;
    for (const auto& filter : topic.factor_types) topicsFactorTypes[filter.id] = filter;
}

void LoadDataController::GetTopicData(const std::string& dataFile, std::function<void()> callback) {
    // Applies the price rules to a catalogue just read; a failed read keeps the last one
    // untouched (its prices are already adjusted).
    auto useText = [this, dataFile, callback](const std::optional<std::string>& text) {
        ItemData fresh;
        if (text && !text->empty() && ParseJson(*text, fresh, dataFile)) {
            itemData = std::move(fresh);
            SetPriceItemRate();
        } else {
            plat::Log().warn("Item catalogue {} could not be read", dataFile);
        }
        if (callback) callback();
    };
    if (!isEventMode) {
        useText(ReadBuiltinText(dataFile));
        return;
    }
    if (auto cached = ReadCachedText(dataFile)) {
        useText(cached);
        return;
    }
    DownloadText(dataFile, [this, dataFile, useText](std::optional<std::string> text) {
        // Only a catalogue that reads is cached: a broken copy would be used from then on.
        ItemData probe;
        if (text && ParseJson(*text, probe, dataFile)) WriteCache(dataFile, *text);
        useText(text);
    });
}

void LoadDataController::SetPriceItemRate() {
    auto& hooks = Hooks::Get();
    const bool discount = hooks.refreshSaleoffDiscount ? hooks.refreshSaleoffDiscount() : false;
    auto* remote = RemoteConfigController::instance;
    const float softRatio = remote ? remote->item_soft_price_ratio : 1.0f;
    const float hardRatio = remote ? remote->item_hard_price_ratio : 1.0f;
    const int freePrice = remote ? remote->change_free_item_price : 0;
    const bool saleOn = discount && remote != nullptr && remote->saleOff.has_value();
    const float saleRatio = saleOn ? remote->saleOff->discount_ratio : 1.0f;

    for (auto& itemType : itemData.types) {
        for (auto& item : itemType.items) {
            if (item.price_unit == "1" && softRatio != 1.0f) {
                item.price = ScalePrice(item.price, softRatio);
            } else if (item.price_unit == "2" && hardRatio != 1.0f) {
                item.price = ScalePrice(item.price, hardRatio);
            }
            if (item.price == 0 && freePrice != 0 && itemType.type != 41) item.price = freePrice;
            if (saleOn && itemType.type != 6) {
                item.price = ScalePrice(item.price, saleRatio);
            }
        }
    }
}

// ---- other loaders ----

void LoadDataController::GetText(const std::string& dataFile,
                                 std::function<void(std::string)> callback) {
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
    DownloadText(name, [this, name, done, text](std::optional<std::string> body) {
        ItemData fresh;
        if (!body || !ParseJson(*body, fresh, name)) {
            if (done) done(false);
            return;
        }
        WriteCache(name, *body);
        itemData = std::move(fresh);
        if (text) text(*body);
        if (done) done(true);
    });
}

void LoadDataController::DownloadPicture(const std::string& dataFile,
                                         std::function<void(std::optional<plat::Bytes>)> done) {
    // The name comes from server data: it must name a file inside the cache.
    if (services_.files == nullptr ||
        !services_.files->PathOf(plat::Files::Area::kData, dataFile)) {
        plat::Log().warn("Refused picture name from the server: \"{}\"", dataFile);
        done(std::nullopt);
        return;
    }
    if (services_.http == nullptr) {
        done(std::nullopt);
        return;
    }
    const std::string url = ServerPictureUrl(dataFile);
    requests_.Add(services_.http->GetBytes(url, [url, done](const plat::HttpResponse& response) {
        if (!response.ok) {
            plat::Log().warn("Download of {} failed: {}", url, response.error_text);
            done(std::nullopt);
            return;
        }
        done(response.bytes);
    }));
}

void LoadDataController::LoadByteOnServer(
    const std::string& dataFile, std::function<void(std::optional<plat::Bytes>)> callback) {
    DownloadPicture(dataFile, [this, dataFile, callback](std::optional<plat::Bytes> bytes) {
        if (bytes && !services_.files->WriteBytes(dataFile, *bytes)) {
            plat::Log().warn("Could not cache {}", dataFile);
        }
        callback(std::move(bytes));
    });
}

// ---- pictures ----

void LoadDataController::LoadPictureBytes(const std::string& dataFile, int inLocal,
                                          std::function<void(std::optional<plat::Bytes>)> done) {
    if (services_.files == nullptr) {
        done(std::nullopt);
        return;
    }
    if (inLocal == 1) {
        if (auto builtin = services_.files->ReadBuiltin(dataFile); builtin && !builtin->empty()) {
            done(std::move(builtin));
            return;
        }
    }
    if (auto cached = services_.files->ReadBytes(dataFile); cached && !cached->empty()) {
        done(std::move(cached));
        return;
    }
    DownloadPicture(dataFile, std::move(done));
}

void LoadDataController::LoadSprite(const std::string& dataFile, int inLocal,
                                    std::function<void(Picture)> callback, float pixelsPerUnit) {
    const bool fromServerOnly = [&] {
        if (services_.files == nullptr) return false;
        if (inLocal == 1) {
            auto builtin = services_.files->ReadBuiltin(dataFile);
            if (builtin && !builtin->empty()) return false;
        }
        return !services_.files->Exists(dataFile);
    }();
    LoadPictureBytes(dataFile, inLocal,
                     [this, dataFile, callback, pixelsPerUnit,
                      fromServerOnly](std::optional<plat::Bytes> bytes) {
                         Picture picture;
                         if (bytes) {
                             picture = eng::Sprite::FromMemory(*bytes, {0.5f, 0.5f}, pixelsPerUnit);
                         }
                         if (picture) {
                             picture->SetName(dataFile);
                             // Only a picture that decodes is kept in the cache.
                             if (fromServerOnly) services_.files->WriteBytes(dataFile, *bytes);
                         } else {
                             plat::Log().debug("Picture {} is missing", dataFile);
                         }
                         callback(std::move(picture));
                     });
}

void LoadDataController::LoadTextureDynamic(const std::string& dataFile,
                                            std::function<void(Picture)> callback) {
    LoadSprite(dataFile, 0, std::move(callback), 100.0f);
}

void LoadDataController::LoadItem(const Item& item,
                                  std::function<void(Picture, Picture)> callback) {
    struct Loads {
        Picture image, thumbTop;
        int waiting = 0;
        std::function<void(Picture, Picture)> callback;
    };
    auto loads = std::make_shared<Loads>();
    loads->callback = std::move(callback);
    const bool wantsThumb = !item.thumb_top.empty() &&
                            item.thumb_top != "uploads/item/item_head.png.bytes" &&
                            item.thumb_top != "uploads/item/black.png.bytes.bytes";
    const bool wantsImage = !item.image.empty();
    loads->waiting = (wantsImage ? 1 : 0) + (wantsThumb ? 1 : 0);
    if (loads->waiting == 0) {
        loads->callback(nullptr, nullptr);
        return;
    }
    const auto finishOne = [loads] {
        if (--loads->waiting == 0) loads->callback(loads->image, loads->thumbTop);
    };
    if (wantsImage) {
        LoadSprite(
            item.image, item.in_local,
            [loads, finishOne](Picture p) {
                loads->image = std::move(p);
                finishOne();
            },
            100.0f);
    }
    if (wantsThumb) {
        LoadSprite(
            item.thumb_top, item.in_local,
            [loads, finishOne](Picture p) {
                loads->thumbTop = std::move(p);
                finishOne();
            },
            100.0f);
    }
}

Picture LoadDataController::LoadMask(const Picture& sprite) {
    if (!sprite) return nullptr;
    const int w = sprite->width();
    const int h = sprite->height();
    std::vector<uint8_t> rgba(sprite->pixels(), sprite->pixels() + size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Alpha above 0.002 of full: any stored alpha of at least 1/255.
        if (rgba[i + 3] / 255.0f > 0.002f) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            rgba[i + 3] = 255;
        }
    }
    return std::make_shared<eng::Sprite>(w, h, std::move(rgba), eng::Vec2{0.5f, 0.5f}, 100.0f);
}

void LoadDataController::GetAPIResource(const std::string& url,
                                        std::function<void(std::string)> callback) {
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
