/*
 * Keeps the process-wide ordered list of sorting layer names and translates between a name and its
 * draw position. One list, built on first use, serves every lookup until Configure replaces it.
 * Components store the index rather than the name, so replacing the list does not update indexes
 * already handed out.
 */
#include "engine/sorting_layers.h"

#include <algorithm>
#include <set>

#include "platform/log.h"

namespace eng {
namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default", "DressUp", "Bot Competitor", "PlayerLose",
                                          "UI"};
    return names;
}

}  // namespace

int SortingLayers::Index(std::string_view name) {
    auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // Remembers names already reported, so a lookup repeated each frame logs once.
    static std::set<std::string, std::less<>> warned;
    if (warned.emplace(name).second)
        plat::Log().warn("Unknown sorting layer \"{}\", drawing on Default", name);
    return 0;
}

const std::string& SortingLayers::Name(int index) {
    auto& names = Names();
    if (index < 0 || index >= static_cast<int>(names.size())) return names.front();
    return names[static_cast<size_t>(index)];
}

const std::vector<std::string>& SortingLayers::All() {
    return Names();
}

void SortingLayers::Configure(std::vector<std::string> names) {
    if (names.empty()) return;
    Names() = std::move(names);
}

int SortingLayers::UiIndex() {
    auto& names = Names();
    auto it = std::find(names.begin(), names.end(), "UI");
    // Without a layer called "UI" the last layer, drawn on top, stands in.
    return it == names.end() ? static_cast<int>(names.size()) - 1
                             : static_cast<int>(it - names.begin());
}

}  // namespace eng
