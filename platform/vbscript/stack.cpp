#include "platform/vbscript/stack.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>

namespace vbscript {
namespace {

// An unlimited stack must not let a runaway script eat all memory.
constexpr std::size_t kLargestBudget = 4 << 20;
constexpr std::size_t kBudgetOfUnknownStack = 512 << 10;

std::uintptr_t StackPointer() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

std::uintptr_t LowestAllowedAddress() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return StackPointer() - kBudgetOfUnknownStack;
  void* bottom = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<std::uintptr_t>(bottom) + size - std::min(size / 2, kLargestBudget);
}

}  // namespace

bool HasStackRoom() {
  thread_local const std::uintptr_t lowest = LowestAllowedAddress();
  return StackPointer() > lowest;
}

}  // namespace vbscript
