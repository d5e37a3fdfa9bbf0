#pragma once

#include <cstdint>

namespace vbscript {

// The generator behind Rnd and Randomize, with the language's sequence: a script that sets no seed gets the
// same numbers every time it runs. A linear congruential generator over 24 bits, whose state is also the
// number given last.
class RandomNumbers {
 public:
  // At least 0 and below 1.
  float Next();
  // The number given last; before the first, the one that the starting state stands for.
  float Last() const;
  // Rnd with a negative argument: a sequence that depends on `seed` alone, and its first number.
  float Restart(float seed);
  // Randomize: the seed changes the middle of the state and keeps its low byte, so that the same seed
  // repeats a sequence only right after a Restart.
  void Randomize(double seed);

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace vbscript
