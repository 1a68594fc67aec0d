#include "menus/home_parts.h"

namespace glim {

const std::vector<HomePart>& HomeParts() {
    // Store, VIP, roadmap, events, daily rewards and tutorials add their rows here.
    static const std::vector<HomePart> parts = {};
    return parts;
}

}  // namespace glim
