/*
 * Declares the popup component, whose one set of nodes serves both offers. Awake has to run before
 * the other methods, since it adopts the layout and finds the popup node they use.
 */
#pragma once
// Confirms a topic change after the draw: watch an advert for an open topic, or become a VIP
// member for a VIP topic.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/picture.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupChangeTopic : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/change_topic.json";
    // Names of the nodes Awake adopts from the layout; Part looks nodes up by name, so a renamed
    // node must change here and in the .cpp.
    static constexpr std::array kNodes = {"popupConfirmChangeTopic",  "changeTopicCover",
                                          "changeTopicText",          "changeTopicWatchButton",
                                          "changeTopicUpgradeButton", "changeTopicCloseButton"};
    static constexpr const char* kUpgradeText = "Upgrade to VIP Member to play topic ";
    static constexpr const char* kWatchText = "Watch a video ad and change to topic ";
    // SubscriptionOpenAction.ClickChangeTopic.
    static constexpr int kClickChangeTopic = 14;

    static PopupChangeTopic* instance;

    explicit PopupChangeTopic(const Services& services) : services_(services) {}
    ~PopupChangeTopic() override;

    // Null until Awake finds it; Close uses it unchecked.
    eng::Node* popup = nullptr;

    // Exactly one of the two buttons is active afterwards, depending on isTopicVip.
    void Init(Picture picture, const std::string& nameTopic, bool isTopicVip);
    void OnClickWatchnow();
    void OnClickUpgrade();
    void Close();

    void Awake() override;

  private:
    eng::Node* Part(const char* name) const;
    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
