#include "platform/vbscript/library/random_numbers.h"

#include <bit>

namespace vbscript {
namespace {

constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kStateBits = 24;
constexpr std::uint32_t kStateMask = (1u << kStateBits) - 1;
constexpr std::uint32_t kByteBits = 8;
constexpr std::uint32_t kLowByte = 0xFF;
constexpr std::uint32_t kWordBits = 16;
constexpr std::uint32_t kWordMask = 0xFFFF;

}  // namespace

float RandomNumbers::Next() {
  state_ = (state_ * kMultiplier + kIncrement) & kStateMask;
  return Last();
}

float RandomNumbers::Last() const { return static_cast<float>(state_) / (1u << kStateBits); }

float RandomNumbers::Restart(float seed) {
  const auto bits = std::bit_cast<std::uint32_t>(seed);
  state_ = (bits + (bits >> kStateBits)) & kStateMask;
  return Next();
}

void RandomNumbers::Randomize(double seed) {
  const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed) >> 32);
  const std::uint32_t mixed = (high ^ (high >> kWordBits)) & kWordMask;
  state_ = (state_ & kLowByte) | (mixed << kByteBits);
}

}  // namespace vbscript
