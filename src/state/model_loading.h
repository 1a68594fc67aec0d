#pragma once
// The loading screen's model picture: players in Indonesia see the model in that country's
// look when the game runs under a country filter.
#include "engine/component.h"
#include "state/picture.h"
#include "state/services.h"

namespace glim {

class ModelLoading : public eng::Component {
  public:
    static constexpr const char* kCountry = "ID";

    ModelLoading(const Services& services, Picture alternative)
        : services_(services), alternative_(std::move(alternative)) {}

    // Whether the country picture applies: a filter in force and the stored country is "ID".
    static bool UsesCountryPicture(const std::string& countryFilter,
                                   const std::string& userCountry);

    // Checked every frame while the screen shows: the filter may arrive with the remote values.
    void Update(float dt) override;

  private:
    bool shown_ = false;
    Services services_;
    Picture alternative_;
};

}  // namespace glim
