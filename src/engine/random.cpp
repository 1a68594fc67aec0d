/*
 * Draws integers and floats from one seeded 64-bit generator, so the same seed and the same order
 * of calls repeat the same values.
 */
#include "engine/random.h"

namespace eng {

Random::Random(uint64_t seed) : gen_(seed) {}

void Random::Seed(uint64_t seed) {
    gen_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, as a full int range would overflow an int subtraction.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = gen_();
    } while (v >= limit);
    return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Random::Value() {
    // 24 random bits over [0, 1], both ends reachable.
    return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    // An empty range takes no draw, so the sequence does not advance.
    if (max <= min) return min;
    return min + (max - min) * Value();
}

Random& Random::Default() {
    static Random r;
    return r;
}

void Random::SetDefaultSeed(uint64_t seed) {
    Default().Seed(seed);
}

}  // namespace eng
