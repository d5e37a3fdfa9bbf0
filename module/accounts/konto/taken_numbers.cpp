#include "module/accounts/konto/taken_numbers.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/tsql/values/collation.h"

namespace {

// Slots fill up to seven in ten.
constexpr std::size_t kFullPercent = 70;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

// The database's weights of its characters.
TakenNumbers::Key TakenNumbers::KeyOf(TextView number) {
  const TextView kept = tsql::WithoutTrailingBlanks(number);
  Key key(kept.size(), boost::container::default_init);
  std::ranges::transform(kept, key.begin(), [](wchar_t c) { return tsql::SortWeight(c); });
  return key;
}

// FNV-1a, whose last bits are mixed with the others, since the slot is found by them.
std::uint32_t TakenNumbers::HashOf(const Key& key) {
  std::uint32_t hash = 2166136261u;
  for (const std::uint32_t weight : key) hash = (hash ^ weight) * 16777619u;
  return hash ^ (hash >> 15);
}

bool TakenNumbers::Holds(const Slot& slot, const Key& key, std::uint32_t hash) const {
  if (slot.at >= Slot::kReleased || slot.hash != hash) return false;
  const std::string_view number(numbers_.data() + slot.at, slot.length);
  if (std::ranges::all_of(number, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return number.size() == key.size() && std::ranges::equal(number, key, {}, [](char c) {
             return tsql::SortWeight(static_cast<wchar_t>(c));
           });
  }
  return KeyOf(base::FromUtf8(number)) == key;
}

std::size_t TakenNumbers::Probe(const Key& key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::optional<std::size_t> released;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.at == Slot::kFree) return released.value_or(at);
    if (slot.at == Slot::kReleased) {
      if (!released) released = at;
    } else if (Holds(slot, key, hash)) {
      return at;
    }
  }
}

std::optional<LONG> TakenNumbers::Find(TextView number) const {
  if (slots_.empty()) return std::nullopt;
  const Key key = KeyOf(number);
  const std::uint32_t hash = HashOf(key);
  const Slot& slot = slots_[Probe(key, hash)];
  return Holds(slot, key, hash) ? std::optional(slot.id) : std::nullopt;
}

void TakenNumbers::Assign(TextView number, LONG id) {
  if ((used_ + 1) * 100 > slots_.size() * kFullPercent) Grow();
  const Key key = KeyOf(number);
  const std::uint32_t hash = HashOf(key);
  Slot& slot = slots_[Probe(key, hash)];
  if (Holds(slot, key, hash)) {
    slot.id = id;
    return;
  }
  if (slot.at == Slot::kFree) ++used_;
  const std::string text = base::ToUtf8(tsql::WithoutTrailingBlanks(number));
  slot = {.at = static_cast<std::uint32_t>(numbers_.size()),
          .length = static_cast<std::uint32_t>(text.size()),
          .hash = hash,
          .id = id};
  numbers_ += text;
}

void TakenNumbers::Release(TextView number, LONG id) {
  if (slots_.empty()) return;
  const Key key = KeyOf(number);
  const std::uint32_t hash = HashOf(key);
  Slot& slot = slots_[Probe(key, hash)];
  if (Holds(slot, key, hash) && slot.id == id) slot.at = Slot::kReleased;
}

// Released slots are left behind; the numbers stay where they are.
void TakenNumbers::Grow() {
  const std::vector<Slot> former = std::exchange(slots_, {});
  const auto held = static_cast<std::size_t>(
      std::ranges::count_if(former, [](const Slot& slot) { return slot.at < Slot::kReleased; }));
  std::size_t size = kFirstSlots;
  while ((held + 1) * 100 * 2 > size * kFullPercent) size *= 2;
  slots_.assign(size, {});
  used_ = held;
  const std::size_t mask = size - 1;
  for (const Slot& slot : former) {
    if (slot.at >= Slot::kReleased) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].at != Slot::kFree) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}
