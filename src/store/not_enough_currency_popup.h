#pragma once
// The hint shown when a currency is short: how to earn more of it.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"

namespace eng {
class Node;
}

namespace glim {

class NotEnoughCurrencyPopup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/not_enough_currency.json";
    static constexpr std::array kNodes{"notEnoughCurrencyPopup", "title", "content",
                                       "btnCloseHint"};

    // type "SOFT" for cash, anything else for gems.
    void Init(const std::string& type);
    void Show(const std::string& type);
    void Close();

    void Awake() override;

  private:
    eng::Node* popup_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::Connection click_;
};

}  // namespace glim
