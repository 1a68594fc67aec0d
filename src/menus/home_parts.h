#pragma once
// The panels and popups of later features that come with the home screen. Each is one row: a
// name and the component (a screen class) added to a full-screen node over the home screen's
// own panels; the component adopts its layout there and fills its slots in HomeHooks when it
// wakes up, and so joins the home screen's buttons and its chain of automatic popups.
#include <functional>
#include <string>
#include <vector>

#include "state/long_lived_objects.h"

namespace eng {
class Node;
}

namespace glim {

struct HomePart {
    std::string name;
    // Adds the feature's screen class to `holder`.
    std::function<void(eng::Node* holder, LongLivedObjects& objects)> attach;
};

// The rows, lowest first.
const std::vector<HomePart>& HomeParts();

}  // namespace glim
