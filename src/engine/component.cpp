/*
 * Keeps OnEnable and OnDisable paired as a component is switched, and derives a readable class
 * name for dumps.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include "engine/node.h"

namespace eng {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || node_->destroyed()) return;
    if (enabled && node_->activeInHierarchy() && !enableNotified_) {
        // The flag flips before the hook runs, so a hook that calls SetEnabled again sees the
        // current state and each OnEnable is matched by one OnDisable.
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

std::string Component::Describe() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // the null left by a failed call.
    std::free(demangled);
    // The last "::" outside template arguments ends the namespaces.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // eng::CanvasGroup sets start to 5 and leaves CanvasGroup.
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !node_->destroyed();
}

}  // namespace eng
