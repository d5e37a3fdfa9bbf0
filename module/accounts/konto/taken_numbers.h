#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/base/text.h"

// The id of each of many account numbers, which compare as the database compares them: character by
// character without regard to case, and without trailing blanks. The numbers lie one after another in one
// block, as UTF-8, and a table of open addressing finds them, so that a year's chart takes little room and
// goes at once.
class TakenNumbers {
 public:
  std::optional<LONG> Find(TextView number) const;
  // Gives the number to the account, whichever held it before.
  void Assign(TextView number, LONG id);
  // Takes the number away from the account, if it holds it.
  void Release(TextView number, LONG id);

 private:
  using Key = boost::container::small_vector<std::uint32_t, 24>;
  struct Slot {
    static constexpr std::uint32_t kFree = ~std::uint32_t{0};
    static constexpr std::uint32_t kReleased = kFree - 1;

    // Where its number starts in `numbers_`, or one of the two marks.
    std::uint32_t at = kFree;
    std::uint32_t length = 0;
    std::uint32_t hash = 0;
    LONG id = 0;
  };

  static Key KeyOf(TextView number);
  static std::uint32_t HashOf(const Key& key);
  bool Holds(const Slot& slot, const Key& key, std::uint32_t hash) const;
  // The slot that holds the key, else the first free one on its way.
  std::size_t Probe(const Key& key, std::uint32_t hash) const;
  void Grow();

  std::string numbers_;
  std::vector<Slot> slots_;
  // Slots that hold a number or have held one.
  std::size_t used_ = 0;
};
