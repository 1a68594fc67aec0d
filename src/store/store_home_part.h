#pragma once
// The store on the home screen: the shop, the VIP offer and reward, the top-up popups, the
// starter pack and the flash sale, each on its own full-screen node (drawn in that order, the
// purchase panels over them all), the starter-pack countdown in the home screen's starter-pack
// slot and the flash-sale button beside it. Fills the home screen's slots while it lives.
#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class ShopController;
class SubcriptionController;
class PopupVipmember;
class StarterPackPanel;
class PopupFreeCash;

class StoreHomePart : public eng::Component {
  public:
    explicit StoreHomePart(const Services& services) : services_(services) {}
    ~StoreHomePart() override;

    void Awake() override;
    void Start() override;

  private:
    void FillHooks();
    void PlaceHomeIcons();

    Services services_;
    ShopController* shop_ = nullptr;
    SubcriptionController* offer_ = nullptr;
    PopupVipmember* vipMember_ = nullptr;
    StarterPackPanel* starterPack_ = nullptr;
    PopupFreeCash* freeCash_ = nullptr;
    eng::Subscriptions subs_;
    uint64_t shopBackKey_ = 0;
};

}  // namespace glim
