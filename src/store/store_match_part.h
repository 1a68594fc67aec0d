#pragma once
// The store in the match: the shop, the VIP offer and reward, the free-cash popup and the
// purchase panels over the gameplay screen. Fills the match's store slots while it lives, and
// brings the screen in line when VIP is granted or withdrawn.
#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace glim {

class ShopController;
class SubcriptionController;
class PopupVipmember;
class PopupFreeCash;

class StoreMatchPart : public eng::Component {
  public:
    explicit StoreMatchPart(const Services& services) : services_(services) {}
    ~StoreMatchPart() override;

    void Awake() override;

  private:
    void UpgradeVipMemberSuccess();
    void CloseShopPanel();

    Services services_;
    ShopController* shop_ = nullptr;
    SubcriptionController* offer_ = nullptr;
    PopupVipmember* vipMember_ = nullptr;
    PopupFreeCash* freeCash_ = nullptr;
    eng::Subscriptions subs_;
};

}  // namespace glim
