#pragma once
// The one seeded random source of the game; tests inject their own seed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed);

    void Seed(uint64_t seed);
    // Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

    // The process-wide source used by game code; replace it to inject a seed or a test source.
    static Random& Default();
    static void SetDefaultSeed(uint64_t seed);

  private:
    std::mt19937_64 gen_;
};

}  // namespace eng
