#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace base {

// A map in one array probed linearly, for tens of thousands of small entries that are looked up again and
// again, where a node of its own for each would scatter them over the heap. The high half of a hash is
// folded into the low bits that pick the slot, so that a hash which multiplies keys that share their low
// bits still spreads them. A pointer to a value holds until the next insertion or erasure.
template <class Key, class Value, class Hash>
class FlatTable {
 public:
  FlatTable() = default;
  // What is moved from is left empty.
  FlatTable(FlatTable&& other) noexcept
      : slots_(std::exchange(other.slots_, {})), used_(std::exchange(other.used_, 0)) {}
  FlatTable& operator=(FlatTable&& other) noexcept {
    slots_ = std::exchange(other.slots_, {});
    used_ = std::exchange(other.used_, 0);
    return *this;
  }

  std::size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }

  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value* Find(const Key& key) const {
    if (used_ == 0) return nullptr;
    const Slot& slot = slots_[Probe(key)];
    return slot.taken ? &slot.value : nullptr;
  }

  // The key's value, made value-initialised where the key had none.
  Value& operator[](const Key& key) { return *Insert(key, Value()).first; }

  // The key's value, and whether it is the one given, which it gets where it had none.
  std::pair<Value*, bool> Insert(const Key& key, Value value) {
    // At most half the slots are taken, so that a search soon meets a free one.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[Probe(key)];
    if (slot.taken) return {&slot.value, false};
    slot = {key, std::move(value), true};
    ++used_;
    return {&slot.value, true};
  }

  // Whether the key was there. The last one gone, the table gives back its room.
  bool Erase(const Key& key) {
    if (used_ == 0) return false;
    std::size_t hole = Probe(key);
    if (!slots_[hole].taken) return false;
    if (--used_ == 0) {
      slots_ = {};
      return true;
    }
    // The entries after the freed slot, up to the next free one, move back into it wherever their search
    // passes it on its way from their home slot.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next].taken; next = (next + 1) & mask) {
      if (((next - Home(slots_[next].key)) & mask) >= ((next - hole) & mask)) {
        slots_[hole] = std::move(slots_[next]);
        hole = next;
      }
    }
    slots_[hole] = Slot();
    return true;
  }

  // Each entry once, in no particular order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.taken) visit(slot.key, slot.value);
    }
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    bool taken = false;
  };

  std::size_t Home(const Key& key) const {
    const std::size_t hash = Hash{}(key);
    return (hash ^ (hash >> 32)) & (slots_.size() - 1);
  }

  // The slot that holds the key, or the free one where it would go.
  std::size_t Probe(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t place = Home(key);
    while (slots_[place].taken && !(slots_[place].key == key)) place = (place + 1) & mask;
    return place;
  }

  void Grow() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, 2 * slots_.size())));
    for (Slot& slot : old) {
      if (slot.taken) slots_[Probe(slot.key)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace base
