#pragma once
// The event list panel of the home screen: every live, coming and completed event; without the
// server time the offline popup shows instead.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"

namespace eng {
class Node;
class SpriteCache;
}  // namespace eng

namespace glim {

class ListEventElement;

class ListEventModeController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/events/list_event.json";
    static constexpr std::array kNodes{"listEventPanel", "listContent", "listTitle", "btnCloseList",
                                       "listEvents"};

    explicit ListEventModeController(eng::SpriteCache* sprites = nullptr) : sprites_(sprites) {}

    void Awake() override;
    void OnDestroy() override;

    void Show();
    bool IsShowing() const;
    void ClosePanel();
    void HidePanel();
    // Closes the event panel and opens it again on the event it showed.
    void SelectEventActive();

    ListEventElement* listEventElement = nullptr;

  private:
    eng::SpriteCache* sprites_;
    eng::Node* panel_ = nullptr;
    eng::Subscriptions clicks_;
    uint64_t backHandler_ = 0;
};

}  // namespace glim
