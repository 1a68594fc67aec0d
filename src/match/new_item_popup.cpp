/*
 * Gathers the items that unlock at one roadmap level and presents them in a popup.
 * InitPopupNewItem picks the topics offered in the player's country, ReadTopic goes through their
 * files one after another, and Finish fills the texts and the list and sets isLoadDone. The
 * popup's canvas waits on the "Default" layer meanwhile, and ShowPopupNewItem only raises and
 * opens it, so it should be called once isLoadDone is true. A run counter lets a new gathering
 * replace one that is still reading.
 */
#include "match/new_item_popup.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/text.h"
#include "match/item_unlocked_list.h"
#include "platform/log.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"

namespace glim {

namespace {

// Pairs a roadmap prize's banner key with the name shown for it. Keys are compared whole and
// case-sensitively.
constexpr std::pair<const char*, const char*> kCities[] = {
    {"UNLOCK_CITY_NewYork", "New York"},    {"UNLOCK_CITY_Milan", "Milan"},
    {"UNLOCK_CITY_Singapore", "Singapore"}, {"UNLOCK_CITY_Paris", "Paris"},
    {"UNLOCK_CITY_NewDelh", "NewDelh"},     {"UNLOCK_CITY_London", "London"},
    {"UNLOCK_CITY_Berlin", "Berlin"},       {"UNLOCK_CITY_Rio", "Rio"},
    {"UNLOCK_CITY_Dubai", "Dubai"},         {"UNLOCK_CITY_Sydney", "Sydney"},
    {"UNLOCK_CITY_Tokyo", "Tokyo"},
};
// More items than this are announced as "+20 more".
constexpr size_t kShownCount = 20;

// Gives null both for a missing node and for a node without a text, so callers need a single
// check.
eng::Text* TextAt(eng::Node* root, const char* name) {
    eng::Node* n = eng::FindNamed(root, name);
    return n ? n->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

NewItemPopup::NewItemPopup(const Services& services) : services_(services) {}

void NewItemPopup::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    description = TextAt(root, "description");
    cityName = TextAt(root, "cityName");
    if (eng::Node* popup = eng::FindNamed(root, "popupNewItem")) {
        canvas = popup->GetComponent<eng::Canvas>();
        // The layout may leave the canvas out; one is then added, because the popup is raised by
        // changing its canvas's sorting layer.
        if (canvas == nullptr) canvas = popup->AddComponent<eng::Canvas>();
        // Gathered behind everything; shown when the roadmap asks.
        canvas->SetSortingLayer("Default");
        eng::Node* close = eng::FindNamed(root, "btnCloseNewItem");
        // The click handler holds a reference that can be tested instead of a raw pointer, so a
        // click after the popup's node has gone does nothing.
        eng::NodeRef popupRef = popup->Ref();
        close_ = eng::OnClick(close, [popupRef] {
            if (popupRef) eng::ClosePanel(popupRef.get());
        });
    }
    if (eng::Node* grid = eng::FindNamed(root, "list")) {
        list = grid->AddComponent<ItemUnlockedList>(grid->GetComponent<eng::ScrollList>());
    }
}

// Examples: 3 gives "+3 items unlocked!", 20 gives "+20 items unlocked!" and 21 gives "+20 more
// items unlocked!". The cap affects the text only; the list still receives every item.
std::string NewItemPopup::CountLine(size_t count) {
    if (count == 0) return "";
    if (count > kShownCount) return "+20 more items unlocked!";
    return "+" + std::to_string(count) + " items unlocked!";
}

std::string NewItemPopup::CityName(const std::string& bannerKey) {
    for (const auto& [key, name] : kCities) {
        if (bannerKey == key) return name;
    }
    return "";
}

void NewItemPopup::InitPopupNewItem(int level) {
    if (description) description->SetText("");
    // Cleared before any read starts, so a caller polling the flag does not take the previous
    // level's result for this one.
    isLoadDone = false;
    itemUnlock.clear();
    topics_.clear();
    const LoadDataController* loader = LoadDataController::instance;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Without a remote configuration the country is "ALL", so only topics open to every country
    // are chosen.
    const std::string country = remote ? remote->country : "ALL";
    if (loader != nullptr) {
        for (const auto& [id, topic] : loader->topicData) {
            const auto& countries = topic.countries;
            if (std::find(countries.begin(), countries.end(), "ALL") != countries.end() ||
                std::find(countries.begin(), countries.end(), country) != countries.end()) {
                topics_.push_back(id);
            }
        }
    }
    // The new number makes callbacks of earlier runs stop. With no topic to read, Finish runs
    // within this call and isLoadDone is already true on return.
    ReadTopic(0, level, ++runs_);
}

// Steps through topics_ by calling itself from each callback. With ids 3 and 7 it reads
// topic_3.json, then topic_7.json, and index 2 is past the end, so it finishes.
void NewItemPopup::ReadTopic(size_t index, int level, uint64_t run) {
    LoadDataController* loader = LoadDataController::instance;
    if (index >= topics_.size() || loader == nullptr) {
        Finish(level);
        return;
    }
    const std::string file = "topic_" + std::to_string(topics_[index]) + ".json";
    std::weak_ptr<void> alive = node() ? node()->AliveToken() : std::weak_ptr<void>();
    // One file at a time: the next read starts when this one has called back.
    loader->GetText(file, [this, alive, file, index, level, run](std::string text) {
        // The life check must come first, since runs_ belongs to the popup. An outdated run ends
        // here without calling Finish, leaving the shared results to the newer run.
        if (alive.expired() || run != runs_) return;
        if (text.empty()) {
            plat::Log().warn("Not Exist json{}", file);
        } else {
            ItemData data;
            if (ParseJson(text, data, file)) {
                for (const ItemType& type : data.types) {
                    for (const Item& item : type.items) {
                        // The same item can be listed in several topics. The id is compared with
                        // those already gathered, so the first copy met is kept.
                        const bool known =
                            std::any_of(itemUnlock.begin(), itemUnlock.end(),
                                        [&](const Item& i) { return i.id == item.id; });
                        if (item.level_unlock == level && !known) itemUnlock.push_back(item);
                    }
                }
            }
        }
        // Reached after an empty or unparsable file too, so one bad topic does not keep the
        // gathering from finishing.
        ReadTopic(index + 1, level, run);
    });
}

void NewItemPopup::Finish(int level) {
    if (ActiveSceneName(services_) == kSceneMainMenu && GameManager::instance && cityName) {
        for (const RoadMapPrize& prize : GameManager::instance->roadMapData.roadMapPrizes) {
            if (prize.level != level) continue;
            // A prize whose banner is not a city key leaves the text as it was. If several prizes
            // of the level name a city, the last one wins.
            if (std::string name = CityName(prize.banner_free); !name.empty())
                cityName->SetText(name);
        }
    }
    if (!itemUnlock.empty()) {
        if (description) description->SetText(CountLine(itemUnlock.size()));
        if (list) list->RetrieveDataAndUpdate(itemUnlock);
    }
    // Set last, after the texts and the list are filled, and also when no item was found, so a
    // waiting caller is released either way.
    isLoadDone = true;
}

void NewItemPopup::ShowPopupNewItem() {
    if (canvas) canvas->SetSortingLayer("UI");
    // A popup that is already open is not opened a second time; only its layer is set again.
    if (eng::Node* popup = eng::FindNamed(node(), "popupNewItem"); popup && !popup->activeSelf()) {
        eng::ShowPanel(popup);
    }
}

}  // namespace glim
