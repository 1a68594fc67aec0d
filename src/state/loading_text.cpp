/*
 * Shows "Loading" with a cycling run of dots, starting again without dots whenever the label is
 * enabled.
 */
#include "state/loading_text.h"

#include "engine/node.h"
#include "engine/text.h"

namespace glim {

void LoadingText::Awake() {
    loadingText = node()->GetComponent<eng::Text>();
}

void LoadingText::OnEnable() {
    index_ = 0;
    elapsed_ = 0.0f;
    Show();
}

void LoadingText::Update(float dt) {
    elapsed_ += dt;
    // A long frame catches up: 1.2 s at an interval of 0.5 takes two steps and carries 0.2 over.
    // An interval of zero would loop forever, hence the test.
    while (dotInterval > 0.0f && elapsed_ >= dotInterval) {
        elapsed_ -= dotInterval;
        index_ = (index_ + 1) % dots.size();
        Show();
    }
}

void LoadingText::Show() {
    if (loadingText != nullptr) loadingText->SetText("Loading" + dots[index_]);
}

}  // namespace glim
