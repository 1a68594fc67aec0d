#pragma once
// The coins that fly from a claimed daily reward into the home screen's cash or gem counter.
// They only show an amount already paid; without a home screen nothing flies.
#include <string>

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class ParabolaController;

class DailyFlight {
  public:
    // Makes the cash and gem coins under `layer` (a node that stays active while they fly),
    // named `prefix` + "CashCoin" and `prefix` + "GemCoin".
    void Setup(eng::Node* layer, const std::string& prefix);
    // `amount` of "SOFT" or "HARD", paid for `placement`, flies from `from` to its counter.
    void Fly(eng::Node* from, const std::string& type, int amount, const std::string& placement);

  private:
    struct Coin {
        eng::Node* node = nullptr;
        ParabolaController* flight = nullptr;
        eng::ParticleEffect* landing = nullptr;
    };
    Coin MakeCoin(eng::Node* layer, const std::string& name, const char* picture);

    Coin cash_;
    Coin gem_;
};

}  // namespace glim
