#include "state/topic_downloader.h"

#include "engine/sprite.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"

namespace glim {

namespace {

std::string TopicFileName(int topicID) {
    return "topic_" + std::to_string(topicID) + ".json";
}

}  // namespace

TopicDownloader::TopicDownloader(const Services& services, int id, int maximumItemInQueue,
                                 std::function<void(TopicDownloader&)> finished)
    : topicID(id),
      services_(services),
      maximumItemInQueue_(maximumItemInQueue > 0 ? maximumItemInQueue : 1),
      finished_(std::move(finished)) {}

void TopicDownloader::stateChange(State value) {
    state = value;
    // Copies: a listener may clear or replace itself while it runs.
    if (auto panel = OnPanelUIChange) panel(*this);
    if (auto icon = OnIconUIChange) icon(*this);
}

bool TopicDownloader::IsCachedPicture(const Services& services, const std::string& dataFile) {
    if (dataFile.empty() || services.files == nullptr) return false;
    auto bytes = services.files->ReadBytes(dataFile);
    if (!bytes || bytes->empty()) return false;
    return eng::Sprite::FromMemory(*bytes) != nullptr;
}

std::vector<Item> TopicDownloader::ItemsNeedingPictures(const Services& services,
                                                        const ItemData& data) {
    std::vector<Item> items;
    for (const auto& type : data.types) {
        for (const auto& item : type.items) {
            if (item.in_local == 1) continue;
            // Any one picture of the item in the cache counts as the item being present.
            if (IsCachedPicture(services, item.image)) continue;
            if (IsCachedPicture(services, item.thumb_bottom)) continue;
            if (!item.thumb_top.empty() && IsCachedPicture(services, item.thumb_top)) continue;
            items.push_back(item);
        }
    }
    return items;
}

void TopicDownloader::Begin() {
    stateChange(State::FetchingData);
    auto* loader = LoadDataController::instance;
    if (loader == nullptr) {
        plat::Log().error("Topic {} cannot be downloaded: no content loader", topicID);
        Finish(State::Fail);
        return;
    }
    std::weak_ptr<TopicDownloader> weak = weak_from_this();
    auto text = std::make_shared<std::string>();
    loader->LoadItemDataOnServer(
        topicID,
        [weak, text](bool ok) {
            if (auto self = weak.lock()) self->OnCatalogue(ok, *text);
        },
        [text](std::string body) { *text = std::move(body); });
}

void TopicDownloader::OnCatalogue(bool ok, const std::string& text) {
    ItemData data;
    if (!ok || !ParseJson(text, data, TopicFileName(topicID))) {
        plat::Log().debug("Topic {}: the item catalogue could not be downloaded", topicID);
        Finish(State::Fail);
        return;
    }
    currentJson = text;
    listItemNeedDownload = ItemsNeedingPictures(services_, data);
    if (listItemNeedDownload.empty()) {
        Finish(State::Success);
        return;
    }
    stateChange(State::DownloadItem);
    Pump();
}

void TopicDownloader::Pump() {
    // An item that ends at once (every file refused) calls back into here: the outer loop
    // goes on instead of recursing once per item.
    if (pumping_) return;
    pumping_ = true;
    std::shared_ptr<TopicDownloader> keep = shared_from_this();
    while (!ended_ && nextItem_ < listItemNeedDownload.size() &&
           currentItemInQueue < maximumItemInQueue_) {
        StartItem(listItemNeedDownload[nextItem_++]);
    }
    pumping_ = false;
}

void TopicDownloader::StartItem(const Item& item) {
    ++currentItemInQueue;
    auto files = std::make_shared<std::vector<std::string>>();
    // A picture name the server sends must name a file inside the cache; an empty front
    // picture means the item has none.
    files->push_back(item.image);
    files->push_back(item.thumb_bottom);
    if (!item.thumb_top.empty()) files->push_back(item.thumb_top);
    DownloadNext(std::move(files), 0);
}

void TopicDownloader::DownloadNext(std::shared_ptr<std::vector<std::string>> files, size_t index) {
    // The pictures of one item come one after the other.
    while (index < files->size() && IsCachedPicture(services_, (*files)[index])) ++index;
    if (index >= files->size()) {
        ItemDone();
        return;
    }
    const std::string name = (*files)[index];
    auto* loader = LoadDataController::instance;
    if (name.empty() || loader == nullptr) {
        plat::Log().error("Topic {}: refused picture name \"{}\"", topicID, name);
        failedFiles.push_back(name);
        DownloadNext(std::move(files), index + 1);
        return;
    }
    std::weak_ptr<TopicDownloader> weak = weak_from_this();
    loader->LoadByteOnServer(name, [weak, files, index, name](std::optional<plat::Bytes> bytes) {
        auto self = weak.lock();
        if (!self) return;
        if (!bytes || eng::Sprite::FromMemory(*bytes) == nullptr) {
            plat::Log().error("Topic {}: picture {} could not be downloaded", self->topicID, name);
            // A body that does not decode must not pass for a cached picture.
            if (bytes && self->services_.files != nullptr) {
                self->services_.files->RemoveFile(plat::Files::Area::kData, name);
            }
            self->failedFiles.push_back(name);
        }
        self->DownloadNext(files, index + 1);
    });
}

void TopicDownloader::ItemDone() {
    ++currentDownloaded;
    --currentItemInQueue;
    if (ended_) return;
    stateChange(State::DownloadItem);
    if (currentDownloaded >= static_cast<int>(listItemNeedDownload.size())) {
        if (!failedFiles.empty()) {
            plat::Log().error("Topic {}: {} pictures missing; the topic is not ready", topicID,
                              failedFiles.size());
        }
        Finish(failedFiles.empty() ? State::Success : State::Fail);
        return;
    }
    Pump();
}

void TopicDownloader::Finish(State result) {
    if (ended_) return;
    ended_ = true;
    // The catalogue is cached last: only a topic whose pictures are all there counts as
    // downloaded, and a failed one is fetched again by the next tap.
    if (result == State::Success && services_.files != nullptr &&
        !services_.files->WriteText(TopicFileName(topicID), currentJson)) {
        plat::Log().error("Topic {}: the item catalogue could not be cached", topicID);
        result = State::Fail;
    }
    std::shared_ptr<TopicDownloader> keep = shared_from_this();
    stateChange(result);
    if (finished_) std::exchange(finished_, {})(*this);
}

}  // namespace glim
