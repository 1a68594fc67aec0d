#pragma once
// What the store's reports read about where the player is: the match scene, event mode, the
// topic being played and the item last bought.
#include <string>
#include <vector>

#include "state/services.h"
#include "state/tracking_parameter.h"

namespace glim::store {

bool InMatchScene(const Services& services);
bool InEventMode();
std::string CurrentTopic();
std::string CurrentItemID();
// Appends "topic_value" when `withTopic` and "item" when `withItem`.
void AddTopicAndItem(std::vector<TrackingParameter>& params, bool withTopic, bool withItem);

}  // namespace glim::store
