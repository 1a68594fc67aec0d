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
// The remote switch asks for the store's prices and the device is online.
bool UseStorePrices(const Services& services);
// The store's localized price of a product, or `fallback` while the store does not know it
// (not connected yet, or not in the catalogue).
std::string LocalizedOr(const std::string& productId, const std::string& fallback);
// A catalogue price in US dollars as the screens write it: "$" + 0.99.
std::string DollarText(double price);
// Appends "topic_value" when `withTopic` and "item" when `withItem`.
void AddTopicAndItem(std::vector<TrackingParameter>& params, bool withTopic, bool withItem);

}  // namespace glim::store
