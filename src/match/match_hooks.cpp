#include "match/match_hooks.h"

#include <set>

#include "platform/log.h"

namespace glim {

void Skipped(const std::string& what) {
    static std::set<std::string> told;
    if (told.insert(what).second) plat::Log().info("{} is not in the game yet; skipped", what);
}

}  // namespace glim
