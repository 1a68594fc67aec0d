#pragma once
// The single gem-pack offer shown when gems are short: one pack of the catalogue at the
// store's price; any currency pack bought closes it.
#include <array>
#include <optional>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/package_detail.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupNotEnoughGem : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/not_enough_gem.json";
    static constexpr std::array kNodes{"popupNotEnoughGem", "textValue",   "textPrice",
                                       "btnBuyGem",         "btnCloseGem", "packImage"};

    static PopupNotEnoughGem* instance;

    // packageId: the entry of the gem packs this screen offers (screen data).
    PopupNotEnoughGem(const Services& services, int packageId)
        : packageId(packageId), services_(services) {}
    ~PopupNotEnoughGem() override;

    int packageId = 0;

    void Show();
    void Close();
    void OnBuy();

    void Awake() override;
    void OnDestroy() override;

  private:
    Services services_;
    std::optional<ShopData> pack_;
    eng::Node* popup_ = nullptr;
    eng::Subscriptions subs_;
};

}  // namespace glim
