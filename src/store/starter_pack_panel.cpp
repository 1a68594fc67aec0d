/*
 * Shows the starter-pack offer, counts its time down and passes the purchase on. Awake copies the
 * remote pack, fills the texts and reward slots and listens for the reward signal; Show requests
 * the item pictures, opens the panel and logs the opening. Update keeps the time label current and
 * closes the panel when the window ends. The close button, the expiry and a press after purchase
 * all go through ClosePopup, where closing_ keeps one close from being started twice.
 */
#include "store/starter_pack_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "platform/log.h"
#include "services/tracking_names.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "store/iap_controller.h"
#include "store/starter_pack_controller.h"
#include "store/store_context.h"
#include "store/store_seam.h"

namespace glim {

StarterPackPanel* StarterPackPanel::instance = nullptr;

namespace {
// Counted from the call that starts the close, not from the end of its animation.
constexpr double kAfterCloseSeconds = 0.5;
}

StarterPackPanel::~StarterPackPanel() {
    if (instance == this) instance = nullptr;
}

// Both this and the destructor release the slot, whichever comes first; the check keeps another
// panel from clearing a slot it does not hold.
void StarterPackPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string StarterPackPanel::FormatTimeLeft(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 18189 seconds give "Time left: 5h 3m 9s", without zero padding.
    return fmt::format("Time left: {}h {}m {}s", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The match is exact and case-sensitive. An empty result makes LoadThumbnail leave the slot
// without a picture.
std::string StarterPackPanel::TopicFile(const std::string& itemTopic) {
    if (itemTopic == "CASUAL") return "topic_1.json";
    if (itemTopic == "PARTY") return "topic_26.json";
    if (itemTopic == "BEACH") return "topic_3.json";
    if (itemTopic == "INDIA") return "topic_4.json";
    if (itemTopic == "EVENING") return "topic_2.json";
    return {};
}

// A non-empty localized price wins whenever the purchase controller has one; otherwise the dollar
// text of the discount price is shown.
std::string StarterPackPanel::PriceText() const {
    return store::LocalizedOr(IAPController::STARTER_PACK, store::DollarText(data.discount_price));
}

void StarterPackPanel::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "starterPackPanel");
    panel_->SetActive(false);
    timeLeftText_ = eng::FindNamed(root, "timeLeftText");
    priceText_ = eng::FindNamed(root, "priceText");
    modelText_ = eng::FindNamed(root, "modelText");
    for (int i = 0; i < kThumbs; ++i)
        thumbs_[i] = eng::FindNamed(root, "itemThumb" + std::to_string(i + 1));

    // A copy taken once: texts, price and reward items stay as they are here, even if the remote
    // pack changes while the panel exists.
    data = StarterPackController::Pack();
    eng::SetLabel(eng::FindNamed(root, "ticketValueText"),
                  std::to_string(data.soft_currency) + " cash");
    eng::SetLabel(eng::FindNamed(root, "gemValueText"),
                  std::to_string(data.hard_currency) + " gems");
    eng::SetLabel(eng::FindNamed(root, "salePriceText"),
                  "Special price " + store::DollarText(data.discount_price));
    eng::SetLabel(priceText_, PriceText());
    for (int i = 0; i < kThumbs; ++i) {
        eng::Node* slot = thumbs_[i]->parent();
        const bool used = i < static_cast<int>(data.item_reward.size());
        // Hides the whole slot of a missing item: with two rewards the third slot goes. The root
        // check keeps a thumb placed directly under the root from switching off the entire layout.
        if (slot && slot != root) slot->SetActive(used);
        if (!used) continue;
        eng::SetLabel(slot ? slot->Child(1) : nullptr, data.item_reward[i].description);
        if (eng::Node* loading = slot ? slot->Child(2) : nullptr) loading->SetActive(false);
    }
    if (data.item_reward.size() > kThumbs)
        plat::Log().info("Starter pack: {} reward items, the panel shows the first {}",
                         data.item_reward.size(), kThumbs);

    subs_ += eng::OnClick(eng::FindNamed(root, "btnBuyStarterPack"), [this] { BuyStarterPack(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnCloseStarterPack"), [this] { ClosePopup(); });
    if (auto* iap = IAPController::instance) {
        // The success event and the thank-you texts wait for this signal, while "starterpack_buy"
        // is logged at the press itself.
        subs_ += iap->onStarterPackRewarded.Connect([this] {
            if (auto* animator =
                    eng::FindNamed(node(), "starterPackContent")->GetComponent<eng::Animator>())
                animator->SetTrigger("Reward");
            LogStarterPackBuyEvent(ev::starterpack_buy_success,
                                   fmt::format("{}", data.discount_price));
            StarterPackBought();
        });
    }
    // A pack bought before this panel woke may raise no new signal, so its thank-you state is set
    // from the stored flag.
    if (auto* controller = StarterPackController::instance; controller && controller->IsBought())
        StarterPackBought();
}

// Works in two steps: the topic's content file is fetched and searched for the item, then the
// item's picture is loaded. Either callback can arrive after the panel is gone, so each holds a
// weak pointer to alive_ and checks it before touching a node.
void StarterPackPanel::LoadThumbnail(int slot, const ItemReward& reward) {
    eng::Node* thumb = thumbs_[slot];
    eng::Node* parent = thumb->parent();
    // The slot holds the frame, then its label (child 1), then its loading mark (child 2); the
    // picture goes inside the frame, so the frame keeps its own sliced picture.
    eng::Node* loading = parent ? parent->Child(2) : nullptr;
    eng::Node* picture = eng::FindNamed(thumb, "itemPicture" + std::to_string(slot + 1));
    const std::string file = TopicFile(reward.item_topic);
    if (file.empty() || !picture) return;
    auto* loader = LoadDataController::instance;
    if (!loader) {
        // The home screen's parts wake before its menu makes the content loader.
        plat::Log().info("Starter pack: no content loader yet; item {} waits for the next opening",
                         reward.item_id);
        return;
    }
    // Set when the request begins, not when it succeeds, so reopening does not ask again for this
    // slot. The early returns above leave it false, which lets the next Show try once more.
    thumbsRequested_[slot] = true;
    std::weak_ptr<char> alive = alive_;
    const int itemId = reward.item_id;
    loader->GetText(file, [alive, picture, loading, itemId, file](std::string text) {
        auto* content = LoadDataController::instance;
        if (alive.expired() || !content) return;
        ItemData items;
        if (!ParseJson(text, items, file)) return;
        for (const auto& type : items.types) {
            for (const auto& item : type.items) {
                if (item.id != itemId) continue;
                if (loading) loading->SetActive(true);
                content->LoadSprite(
                    item.thumb_bottom, item.in_local,
                    [alive, picture, loading, itemId](Picture sprite) {
                        if (alive.expired()) return;
                        if (loading) loading->SetActive(false);
                        auto* image = picture->GetComponent<eng::Image>();
                        // The loading mark is already off here, so a failed load leaves the slot
                        // without a new picture but not marked as loading.
                        if (!image || !sprite) {
                            plat::Log().info("Starter pack: item {} has no picture", itemId);
                            return;
                        }
                        image->sprite = std::move(sprite);
                        picture->SetActive(true);
                    },
                    100.0f);
                // Ends the search at the first item with this id; the log line below is reached
                // only when no type holds it.
                return;
            }
        }
        plat::Log().info("Starter pack: item {} is not in {}", itemId, file);
    });
}

void StarterPackPanel::LoadThumbnails() {
    // Limited by both the slots and the rewards: five items give 3, one item gives 1, so neither
    // array is read past its end.
    const int shown = std::min<int>(kThumbs, static_cast<int>(data.item_reward.size()));
    for (int i = 0; i < shown; ++i)
        if (!thumbsRequested_[i]) LoadThumbnail(i, data.item_reward[i]);
}

void StarterPackPanel::Show() {
    // Without this reset a reopened panel would keep its old time label and ignore ClosePopup.
    closing_ = false;
    LoadThumbnails();
    eng::ShowPanel(panel_);
    // Sends the source stored at this moment, so SetActionSource has to be called before Show.
    store::seam::LogEvent(ev::starterpack_open, {{param::action, actionSource}});
}

void StarterPackPanel::Update(float) {
    // closing_ is checked as well because the panel can still be active while its close animation
    // plays.
    if (!panel_->activeSelf() || closing_) return;
    auto* controller = StarterPackController::instance;
    remainTime = controller ? controller->RemainTime() : 0;
    eng::SetLabel(timeLeftText_, FormatTimeLeft(remainTime));
    if (remainTime <= 0) ClosePopup();
}

void StarterPackPanel::BuyStarterPack() {
    auto* controller = StarterPackController::instance;
    // After the purchase this button reads "OK", so a press only closes the panel and neither buys
    // nor logs again.
    if (controller && controller->IsBought()) {
        ClosePopup();
        return;
    }
    const std::string price = fmt::format("{}", data.discount_price);
    if (auto* iap = IAPController::instance)
        iap->BuyPackage(IAPController::STARTER_PACK, price, false);
    LogStarterPackBuyEvent(ev::starterpack_buy, price);
}

void StarterPackPanel::StarterPackBought() {
    eng::SetLabel(modelText_, "Thank you for your purchase!");
    eng::SetLabel(priceText_, "OK");
}

void StarterPackPanel::ClosePopup() {
    // The close button and the expiry in Update may both ask for a close; without this guard
    // onClosed would be emitted for each.
    if (!panel_->activeSelf() || closing_) return;
    closing_ = true;
    eng::ClosePanel(panel_);
    node()->After(kAfterCloseSeconds, [this] { onClosed.Emit(); });
}

void StarterPackPanel::LogStarterPackBuyEvent(const std::string& eventName,
                                              const std::string& price) {
    store::seam::LogEvent(
        eventName,
        {{param::action, actionSource}, {param::value, price}, {param::currency, val::USD}});
}

}  // namespace glim
