#pragma once
// The shop panel (home screen and match): six cash packs and six gem packs for real money,
// free currency for a rewarded advert, and the way to the VIP offer. Every opening records
// where it came from, for analytics and the advert placement.
#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "services/rewarded_placement_name.h"
#include "state/records/package_detail.h"
#include "state/services.h"
#include "store/placement_open_shop.h"
#include "store/store_names.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class ShopController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/shop.json";
    static constexpr std::array kNodes{
        "shopPanel",         "shopContent",  "objAdsFree",           "btnAdsFree",
        "btnAdsFreeDisable", "btnUpgrade",   "btnUpgradeText",       "hardList",
        "softList",          "btnCloseShop", "shopSoftCurrencyText", "shopHardCurrencyText"};
    static constexpr const char* softProductID = store::kSoftPackagePrefix;
    static constexpr const char* hardProductID = store::kHardPackagePrefix;

    // The first created; released when it goes.
    static ShopController* instance;

    explicit ShopController(const Services& services) : services_(services) {}
    ~ShopController() override;

    PlacementOpenShop actionSource = PlacementOpenShop::ShopHome;
    // A free-currency advert was started and has not ended yet.
    bool isGetFreeCurrency = false;

    // The close button was pressed: the screen's panel manager closes the shop (it also keeps
    // its menu state). With nobody listening the shop closes itself.
    eng::Signal<> onCloseClicked;

    void SetActionSource(PlacementOpenShop source) { actionSource = source; }
    // Opens it: prices, the advert button, "shop_open", the VIP button.
    void Show(PlacementOpenShop source);
    // Plays the close animation, which ends in Deactive.
    void Close();
    void Deactive();
    bool IsOpen() const;

    void WatchAdGetFree();
    void GetFreeCurrency();
    void OpenPremiumPanel();
    std::string GetShopActionName() const;
    RewardedPlacementName GetFreeCashPlacement() const;
    void SetButtonWatchAd();

    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildFreeBlock();
    void FillPacks(eng::ScrollList* list, const std::vector<ShopData>& entries, const char* kind);
    void SyncCounters();
    void ArmRewardLoaded();

    Services services_;
    // The catalogue as it was when the shop was built.
    PackageDetail packages_;
    eng::Node* panel_ = nullptr;
    eng::Node* freeBlock_ = nullptr;
    eng::Node* btnAdsFree_ = nullptr;
    eng::Node* btnAdsFreeDisable_ = nullptr;
    eng::Node* btnUpgrade_ = nullptr;
    eng::Node* btnUpgradeText_ = nullptr;
    eng::Node* softCounter_ = nullptr;
    eng::Node* hardCounter_ = nullptr;
    eng::ScrollList* softList_ = nullptr;
    eng::ScrollList* hardList_ = nullptr;
    eng::Subscriptions subs_;
    eng::Subscriptions counters_;
    eng::Connection rewardLoaded_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
