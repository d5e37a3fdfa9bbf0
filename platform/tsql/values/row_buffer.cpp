#include "platform/tsql/values/row_buffer.h"

#include <bit>
#include <cstring>

#include "platform/base/encoding.h"

namespace tsql {

void RowBuffer::AddReal(double number) { Add(Form::kReal, std::bit_cast<std::int64_t>(number)); }

void RowBuffer::AddBlock(Form form, std::string_view bytes) {
  Add(form, static_cast<std::int64_t>(block_.size()));
  const auto length = static_cast<std::uint32_t>(bytes.size());
  block_.append(reinterpret_cast<const char*>(&length), sizeof length).append(bytes);
}

std::string_view RowBuffer::BlockOf(const Cell& cell) const {
  std::uint32_t length = 0;
  std::memcpy(&length, block_.data() + cell.bits, sizeof length);
  return {block_.data() + cell.bits + sizeof length, length};
}

Value RowBuffer::ValueAt(std::size_t row, std::size_t column) const {
  const Cell& cell = cells_[row * types_->size() + column];
  const std::int64_t bits = cell.bits;
  switch (cell.form) {
    case Form::kInteger:
      return bits;
    case Form::kReal:
      return std::bit_cast<double>(bits);
    case Form::kText:
      return base::FromUtf8(BlockOf(cell));
    case Form::kBytes:
      return Bytes(BlockOf(cell).begin(), BlockOf(cell).end());
    default:
      return {};
  }
}

Variant RowBuffer::At(std::size_t row, std::size_t column) const {
  const Cell& cell = cells_[row * types_->size() + column];
  if (cell.form == Form::kText) return base::FromUtf8(BlockOf(cell));
  return ToVariant(ValueAt(row, column), (*types_)[column]);
}

}  // namespace tsql
