#pragma once
// Seeded dice. The generator and the way a roll is drawn from it are written out here, so that one seed
// gives one match on every compiler and library.
#include <cstdint>

namespace brellum::standin::referee {

class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : _state(seed) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// A number from low to high, both included.
    int roll(int low, int high) {
        std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(next() % span);
    }
    int d20() { return roll(1, 20); }
    bool chance(int percent) { return roll(1, 100) <= percent; }

private:
    std::uint64_t _state;
};

} // namespace brellum::standin::referee
