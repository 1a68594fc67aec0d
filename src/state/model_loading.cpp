/*
 * Swaps the node's picture for the alternative once the filter and the stored country call for it;
 * until then Update tests both again every frame.
 */
#include "state/model_loading.h"

#include "engine/image.h"
#include "engine/node.h"
#include "platform/preferences.h"
#include "state/remote_config_controller.h"

namespace glim {

bool ModelLoading::UsesCountryPicture(const std::string& countryFilter,
                                      const std::string& userCountry) {
    // Any filter but "ALL" counts, not just a matching one: filter "US" with stored country "ID"
    // gives true, an empty stored country gives false.
    return countryFilter != "ALL" && !userCountry.empty() && userCountry == kCountry;
}

void ModelLoading::Update(float) {
    if (shown_) return;
    const std::string filter =
        RemoteConfigController::instance ? RemoteConfigController::instance->country : "ALL";
    if (filter == "ALL") return;
    const std::string stored =
        services_.preferences ? services_.preferences->GetString("user_country") : std::string();
    if (!UsesCountryPicture(filter, stored) || !alternative_) return;
    if (auto* image = node()->GetComponent<eng::Image>()) image->sprite = alternative_;
    shown_ = true;
}

}  // namespace glim
