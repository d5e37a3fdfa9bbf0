#pragma once

#include <span>
#include <vector>

#include "platform/com/variant.h"

// An array of variants of any number of dimensions, each starting at 0. An array of bytes is a Variant
// of Bytes. A wrong index raises DISP_E_BADINDEX; a size beyond reason raises E_OUTOFMEMORY.
class SafeArray {
 public:
  // No dimensions yet.
  SafeArray() = default;
  // One dimension.
  explicit SafeArray(std::vector<Variant> elements);
  // Empty elements, `extents[d]` of them along dimension d.
  static SafeArray WithExtents(std::vector<LONG> extents);

  const std::vector<LONG>& extents() const { return extents_; }
  // The first index changes fastest.
  std::span<const Variant> elements() const { return elements_; }
  std::span<Variant> elements() { return elements_; }

  const Variant& At(std::span<const LONG> indexes) const { return elements_[Offset(indexes)]; }
  Variant& At(std::span<const LONG> indexes) { return elements_[Offset(indexes)]; }

  // Changes the last dimension and keeps the elements that still fit.
  void ResizeLast(LONG extent);

  bool operator==(const SafeArray&) const = default;

 private:
  std::size_t Offset(std::span<const LONG> indexes) const;

  std::vector<LONG> extents_;
  std::vector<Variant> elements_;
};
