#pragma once
// The shop panel (home screen and match): six cash packs and six gem packs for real money,
// free currency for a rewarded advert, and the way to the VIP offer.
#include "store/placement_open_shop.h"

namespace glim {

class ShopController {
  public:
    // The first created; released when it goes.
    static ShopController* instance;

    PlacementOpenShop actionSource = PlacementOpenShop::ShopHome;
};

}  // namespace glim
