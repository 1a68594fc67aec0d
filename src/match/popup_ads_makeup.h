#pragma once
// The makeup buy popup's place on screen: above the banner advert whenever it shows.
#include "engine/component.h"

namespace glim {

class PopupAdsMakeup : public eng::Component {
  public:
    // Hidden.
    void HidePopupAds();

    void OnEnable() override;
};

}  // namespace glim
