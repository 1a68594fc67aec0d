#pragma once
// One tab of the makeup tab bar: the dress-up tab's rules with its own bar, its own VIP offer
// kind and the makeup popups it closes.
#include "match/type_controller.h"

namespace glim {

class TypeMakeupController : public TypeController {
  public:
    // Every enabled makeup tab listens: a click first tells all makeup tabs to unselect.
    static eng::Signal<>& OnClickType();

    explicit TypeMakeupController(const Services& services);

  protected:
    eng::Signal<>& Clicks() const override { return OnClickType(); }
    eng::Signal<>& Upgrades() const override;
    TYPE_UPGRADE UpgradeKind() const override { return TYPE_UPGRADE::categoryMakeup; }
    void ClosePopups() const override;
    bool FixedIconWidth() const override { return false; }
};

}  // namespace glim
