#include "engine/component.h"

#include "engine/node.h"

namespace eng {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || node_->destroyed()) return;
    if (enabled && node_->activeInHierarchy() && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !node_->destroyed();
}

}  // namespace eng
