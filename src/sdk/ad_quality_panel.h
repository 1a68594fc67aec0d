#pragma once
// The ad-quality companion's screen: a report flag in the corner of a full-screen advert, the
// form of reasons it opens, and a short thank-you once a report is sent. Above the advert.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "sdk/sim_ad_quality.h"

namespace eng {
class Node;
}

namespace sdk {

class AdQualityPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/sdk/ad_quality.json";
    // The reason buttons in the order of SimAdQuality::kReasons.
    static constexpr std::array kReasonNodes{"adQualityOffensive", "adQualityNotWorking",
                                             "adQualityMisleading", "adQualityOther"};
    static constexpr std::array kNodes{
        "adQualityReport",     "adQualityForm",  "adQualityOffensive", "adQualityNotWorking",
        "adQualityMisleading", "adQualityOther", "adQualityCancel",    "adQualityThanks"};

    // layout: the screen file; empty, missing or incomplete means the built-in panel.
    explicit AdQualityPanel(SimAdQuality& quality, std::string layout = kLayout)
        : quality_(quality), layout_(std::move(layout)) {}

    void Awake() override;
    void Update(float dt) override;

  private:
    void BuildBuiltIn(eng::Node* root);
    void Sync();

    SimAdQuality& quality_;
    std::string layout_;
    eng::Node* report_ = nullptr;
    eng::Node* form_ = nullptr;
    eng::Node* thanks_ = nullptr;
    eng::Subscriptions clicks_;
};

}  // namespace sdk
