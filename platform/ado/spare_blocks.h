#pragma once

#include <cstddef>
#include <new>

namespace ado {

// A few freed blocks of one size, kept for the thread's next object of that size. A client's look-up makes
// a recordset and its rows and drops them again, and the allocator's checks on freeing cost more than the
// rest of taking a block. A block may go back in another thread than the one that took it.
template <std::size_t kSize>
class SpareBlocks {
#if defined(__has_feature)
  // The address sanitizer is to see each block freed.
  static constexpr bool kPlain = __has_feature(address_sanitizer);
#else
  static constexpr bool kPlain = false;
#endif

 public:
  // The most blocks a thread keeps: enough for a recordset and its clone, or a few open at once.
  static constexpr int kKept = kPlain ? 0 : 4;

  static void* Take() {
    if constexpr (kPlain) return ::operator new(kSize);
    Stock& stock = stock_;
    return stock.count > 0 ? stock.blocks[--stock.count] : ::operator new(kSize);
  }

  static void Give(void* block) noexcept {
    if constexpr (kPlain) return ::operator delete(block, kSize);
    Stock& stock = stock_;
    if (stock.count == stock.room) return GiveBeyondRoom(block);
    stock.blocks[stock.count++] = block;
  }

  // How many blocks the calling thread keeps now.
  static int Kept() noexcept { return stock_.count; }

 private:
  // Left as it is when the thread ends, so that reaching it costs no check of its construction: the blocks
  // go back to the allocator through the Emptier below.
  struct Stock {
    void* blocks[kPlain ? 1 : kKept]{};
    int count = 0;
    // No room until a block is first given back, and none once the thread's objects are destroyed.
    int room = 0;
    bool emptied_at_exit = false;
  };

  struct Emptier {
    Emptier() = default;
    Emptier(const Emptier&) = delete;
    Emptier& operator=(const Emptier&) = delete;
    ~Emptier() {
      Stock& stock = stock_;
      while (stock.count > 0) ::operator delete(stock.blocks[--stock.count], kSize);
      stock.room = 0;
    }
  };

  [[gnu::noinline]] static void GiveBeyondRoom(void* block) noexcept {
    Stock& stock = stock_;
    if (stock.emptied_at_exit) return ::operator delete(block, kSize);
    static thread_local const Emptier emptier;
    stock.emptied_at_exit = true;
    stock.room = kKept;
    stock.blocks[stock.count++] = block;
  }

  // Reached twice for every recordset: the initial-exec model finds it without the call that looks up a
  // library's thread-local variables.
  [[gnu::tls_model("initial-exec")]] static constinit inline thread_local Stock stock_;
};

// An allocator of std::allocate_shared over SpareBlocks, for the one size of the shared object and its count.
template <class T>
struct SpareAllocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  using value_type = T;

  SpareAllocator() = default;
  template <class U>
  SpareAllocator(const SpareAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    return count == 1 ? static_cast<T*>(SpareBlocks<sizeof(T)>::Take())
                      : static_cast<T*>(::operator new(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept {
    count == 1 ? SpareBlocks<sizeof(T)>::Give(block) : ::operator delete(block, count * sizeof(T));
  }

  template <class U>
  bool operator==(const SpareAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace ado
