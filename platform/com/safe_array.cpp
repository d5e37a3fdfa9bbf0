#include "platform/com/safe_array.h"

namespace {

std::size_t ElementCount(const std::vector<LONG>& extents) {
  constexpr std::size_t kMostElements = 10'000'000;
  std::size_t count = extents.empty() ? 0 : 1;
  for (const LONG extent : extents) {
    com::Require(extent >= 0, DISP_E_BADINDEX);
    count *= static_cast<std::size_t>(extent);
    com::Require(count <= kMostElements, E_OUTOFMEMORY);
  }
  return count;
}

}  // namespace

SafeArray::SafeArray(std::vector<Variant> elements)
    : extents_{static_cast<LONG>(elements.size())}, elements_(std::move(elements)) {}

SafeArray SafeArray::WithExtents(std::vector<LONG> extents) {
  SafeArray array;
  array.elements_.resize(ElementCount(extents));
  array.extents_ = std::move(extents);
  return array;
}

void SafeArray::ResizeLast(LONG extent) {
  std::vector<LONG> extents = extents_.empty() ? std::vector<LONG>(1) : extents_;
  extents.back() = extent;
  elements_.resize(ElementCount(extents));
  extents_ = std::move(extents);
}

std::size_t SafeArray::Offset(std::span<const LONG> indexes) const {
  com::Require(!indexes.empty() && indexes.size() == extents_.size(), DISP_E_BADINDEX);
  std::size_t offset = 0;
  for (std::size_t d = indexes.size(); d-- > 0;) {
    com::Require(indexes[d] >= 0 && indexes[d] < extents_[d], DISP_E_BADINDEX);
    offset = offset * extents_[d] + indexes[d];
  }
  return offset;
}
