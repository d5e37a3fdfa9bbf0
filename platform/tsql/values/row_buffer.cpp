#include "platform/tsql/values/row_buffer.h"

#include <cstring>
#include <limits>
#include <mutex>

#include "platform/base/encoding.h"
#include "platform/tsql/values/convert.h"

namespace tsql {

// A bounded stock of the pages of dropped results. The allocator would hand them back to the system, and
// faulting them in again costs a refreshed list more than its query does.
class RowBuffer::SparePages {
 public:
  // Never destroyed, because a result may outlive every static object.
  static SparePages& Instance() {
    static SparePages& instance = *new SparePages;
    return instance;
  }

  Page Take() {
    const std::lock_guard lock(mutex_);
    if (pages_.empty()) return {};
    Page page = std::move(pages_.back());
    pages_.pop_back();
    page.bytes.clear();
    page.starts.clear();
    return page;
  }

  void Give(Page page) {
    const std::lock_guard lock(mutex_);
    if (pages_.size() < kMaxPages && page.bytes.capacity() <= kMaxBytes) pages_.push_back(std::move(page));
  }

 private:
  static constexpr std::size_t kMaxPages = 256;
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  SparePages() { pages_.reserve(kMaxPages); }

  std::mutex mutex_;
  std::vector<Page> pages_;
};

RowBuffer::~RowBuffer() {
  for (Page& page : full_pages_) SparePages::Instance().Give(std::move(page));
}

void RowBuffer::ByteRun::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* const grown = new char[capacity];
  std::memcpy(grown, data_, size_);
  Free();
  data_ = grown;
  capacity_ = capacity;
}

void RowBuffer::ByteRun::Take(ByteRun& other) noexcept {
  size_ = other.size_;
  if (other.data_ == other.own_) {
    data_ = own_;
    capacity_ = kOwnBytes;
    std::memcpy(own_, other.own_, size_);
  } else {
    data_ = std::exchange(other.data_, other.own_);
    capacity_ = std::exchange(other.capacity_, kOwnBytes);
  }
  other.size_ = 0;
}

bool RowBuffer::Clear() {
  // A single page of a few rows, as a look-up gives.
  constexpr std::size_t kKeptRows = 64;
  constexpr std::size_t kKeptBytes = 1536;
  if (!full_pages_.empty() || last_page_.starts.capacity() > kKeptRows ||
      last_page_.bytes.capacity() > kKeptBytes) {
    return false;
  }
  last_page_.starts.clear();
  last_page_.bytes.clear();
  cells_left_ = 0;
  last_.row = LastCell::kNoRow;
  return true;
}

// The forms come first, the values after them. A new row may move the bytes.
void RowBuffer::StartRow() {
  last_.row = LastCell::kNoRow;
  if (last_page_.starts.size() == kPageRows) StartPage();
  Page& page = last_page_;
  next_form_ = page.bytes.size();
  cells_left_ = columns_;
  page.starts.push_back(static_cast<std::uint32_t>(next_form_));
  page.bytes.Extend(columns_);
}

void RowBuffer::Grow(std::size_t count) {
  last_.row = LastCell::kNoRow;
  ByteRun& bytes = last_page_.bytes;
  bytes.reserve(std::max(bytes.size() + count, 2 * bytes.capacity()));
}

// A page takes about as many bytes as the one before.
void RowBuffer::StartPage() {
  full_pages_.push_back(std::exchange(last_page_, SparePages::Instance().Take()));
  last_page_.bytes.reserve(full_pages_.back().bytes.size());
  last_page_.starts.reserve(kPageRows);
}

void RowBuffer::AddReal(double number) { AddNumber(Form::kReal, number); }

std::size_t RowBuffer::SizeOf(Form form, const char* value) {
  // By form, up to the first text.
  constexpr std::uint8_t kFixedSizes[] = {0, 0, 0, 1, 2, 4, 8, 8};
  if (form < Form::kShortText) return kFixedSizes[static_cast<std::uint8_t>(form)];
  if (form == Form::kShortText || form == Form::kShortBytes) return 1 + static_cast<unsigned char>(*value);
  std::uint32_t length = 0;
  std::memcpy(&length, value, sizeof length);
  return sizeof length + length;
}

void RowBuffer::LocateRow(std::size_t row) const {
  const Page& page = row / kPageRows < full_pages_.size() ? full_pages_[row / kPageRows] : last_page_;
  const char* const forms = page.bytes.data() + page.starts[row % kPageRows];
  last_.row = row;
  last_.column = 0;
  last_.forms = forms;
  last_.value = forms + columns_;
}

RowBuffer::Cell RowBuffer::Locate(std::size_t row, std::size_t column) const {
  if (row != last_.row || column < last_.column) LocateRow(row);
  const char* value = last_.value;
  for (std::size_t before = last_.column; before < column; ++before)
    value += SizeOf(static_cast<Form>(last_.forms[before]), value);
  last_.column = column;
  last_.value = value;
  return {static_cast<Form>(last_.forms[column]), value};
}

std::int64_t RowBuffer::IntegerOf(const Cell& cell) {
  const auto read = [&]<class T>(T number) {
    std::memcpy(&number, cell.value, sizeof number);
    return static_cast<std::int64_t>(number);
  };
  switch (cell.form) {
    case Form::kOne:
      return 1;
    case Form::kInt8:
      return read(std::int8_t{});
    case Form::kInt16:
      return read(std::int16_t{});
    case Form::kInt32:
      return read(std::int32_t{});
    case Form::kInt64:
      return read(std::int64_t{});
    default:
      return 0;
  }
}

std::string_view RowBuffer::BlockOf(const Cell& cell) {
  if (cell.form == Form::kShortText || cell.form == Form::kShortBytes)
    return {cell.value + 1, static_cast<unsigned char>(*cell.value)};
  std::uint32_t length = 0;
  std::memcpy(&length, cell.value, sizeof length);
  return {cell.value + sizeof length, length};
}

Value RowBuffer::ValueAt(std::size_t row, std::size_t column) const { return ValueOf(Locate(row, column)); }

Value RowBuffer::ValueOf(const Cell& cell) {
  switch (cell.form) {
    case Form::kNull:
      return {};
    case Form::kReal: {
      double number = 0;
      std::memcpy(&number, cell.value, sizeof number);
      return number;
    }
    case Form::kShortText:
    case Form::kText:
      return base::FromUtf8(BlockOf(cell));
    case Form::kShortBytes:
    case Form::kBytes: {
      const std::string_view bytes = BlockOf(cell);
      return Bytes(bytes.begin(), bytes.end());
    }
    default:
      return IntegerOf(cell);
  }
}

CString RowBuffer::TextAt(std::size_t row, std::size_t column) const {
  return Convert(ValueAt(row, column), (*types_)[column], kTextType).text();
}

// Out of line, as is the decoding of a text, so that At, which mostly reads a whole number or a text, needs
// no frame of its own and hands a text on without a copy.
[[gnu::noinline]] Variant RowBuffer::Converted(Cell cell, std::size_t column) const {
  return ToVariant(ValueOf(cell), (*types_)[column]);
}

Variant RowBuffer::At(std::size_t row, std::size_t column) const {
  const Cell cell = Locate(row, column);
  switch (cell.form) {
    case Form::kShortText:
      return Variant::FromUtf8({cell.value + 1, static_cast<unsigned char>(*cell.value)});
    case Form::kText:
      return Variant::FromUtf8(BlockOf(cell));
    case Form::kNull:
      return Variant::Null();
    case Form::kReal:
    case Form::kShortBytes:
    case Form::kBytes:
      return Converted(cell, column);
    default:
      // The usual kinds of whole numbers, without going through a Value.
      switch ((*types_)[column].kind) {
        case TypeKind::kInt:
          return static_cast<LONG>(IntegerOf(cell));
        case TypeKind::kBit:
          return IntegerOf(cell) != 0;
        case TypeKind::kMoney:
          return base::Money::FromScaled(IntegerOf(cell));
        default:
          return Converted(cell, column);
      }
  }
}

}  // namespace tsql
