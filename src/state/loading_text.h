#pragma once
// "Loading" followed by a cycling run of dots while the label is visible.
#include <array>
#include <string>

#include "engine/component.h"

namespace eng {
class Text;
}

namespace glim {

class LoadingText : public eng::Component {
  public:
    eng::Text* loadingText = nullptr;
    float dotInterval = 0.5f;
    std::array<std::string, 4> dots = {"", ".", "..", "..."};

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

  private:
    void Show();
    size_t index_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace glim
