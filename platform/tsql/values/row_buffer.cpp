#include "platform/tsql/values/row_buffer.h"

#include <bit>
#include <cstring>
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
    page.cells.clear();
    page.block.clear();
    return page;
  }

  void Give(Page page) {
    const std::lock_guard lock(mutex_);
    if (pages_.size() < kMaxPages && page.block.capacity() <= kMaxBlock) pages_.push_back(std::move(page));
  }

 private:
  static constexpr std::size_t kMaxPages = 256;
  static constexpr std::size_t kMaxBlock = 256 * 1024;

  SparePages() { pages_.reserve(kMaxPages); }

  std::mutex mutex_;
  std::vector<Page> pages_;
};

RowBuffer::~RowBuffer() {
  for (Page& page : full_pages_) SparePages::Instance().Give(std::move(page));
}

bool RowBuffer::Clear() {
  // A single page of a few rows, as a look-up gives.
  constexpr std::size_t kKeptCells = 64;
  constexpr std::size_t kKeptBlock = 1024;
  if (!full_pages_.empty() || last_page_.cells.capacity() > kKeptCells ||
      last_page_.block.capacity() > kKeptBlock) {
    return false;
  }
  last_page_.cells.clear();
  last_page_.block.clear();
  return true;
}

// The first page starts with room for one row.
void RowBuffer::StartPage() {
  if (last_page_.cells.empty()) return last_page_.cells.reserve(columns_);
  full_pages_.push_back(std::exchange(last_page_, SparePages::Instance().Take()));
  last_page_.cells.reserve(kPageCells);
}

void RowBuffer::AddReal(double number) { Add(Form::kReal, std::bit_cast<std::int64_t>(number)); }

void RowBuffer::AddBlock(Form form, std::string_view bytes) {
  Page& page = PageWithRoom();
  page.cells.emplace_back(form, static_cast<std::int64_t>(page.block.size()));
  const auto length = static_cast<std::uint32_t>(bytes.size());
  // Grown once for the length and the bytes together.
  const std::size_t at = page.block.size();
  page.block.resize(at + sizeof length + bytes.size(), boost::container::default_init);
  char* const to = page.block.data() + at;
  std::memcpy(to, &length, sizeof length);
  if (!bytes.empty()) std::memcpy(to + sizeof length, bytes.data(), bytes.size());
}

std::string_view RowBuffer::Page::BlockOf(const Cell& cell) const {
  std::uint32_t length = 0;
  std::memcpy(&length, block.data() + cell.bits, sizeof length);
  return {block.data() + cell.bits + sizeof length, length};
}

std::pair<const RowBuffer::Page&, const RowBuffer::Cell&> RowBuffer::Locate(std::size_t row,
                                                                            std::size_t column) const {
  const std::size_t index = row * columns_ + column;
  const Page& page = index / kPageCells < full_pages_.size() ? full_pages_[index / kPageCells] : last_page_;
  return {page, page.cells[index % kPageCells]};
}

Value RowBuffer::ValueAt(std::size_t row, std::size_t column) const {
  const auto [page, cell] = Locate(row, column);
  return ValueOf(page, cell);
}

Value RowBuffer::ValueOf(const Page& page, const Cell& cell) {
  const std::int64_t bits = cell.bits;
  switch (cell.form) {
    case Form::kInteger:
      return bits;
    case Form::kReal:
      return std::bit_cast<double>(bits);
    case Form::kText:
      return base::FromUtf8(page.BlockOf(cell));
    case Form::kBytes:
      return Bytes(page.BlockOf(cell).begin(), page.BlockOf(cell).end());
    default:
      return {};
  }
}

CString RowBuffer::TextAt(std::size_t row, std::size_t column) const {
  return Convert(ValueAt(row, column), (*types_)[column], kTextType).text();
}

Variant RowBuffer::At(std::size_t row, std::size_t column) const {
  const auto [page, cell] = Locate(row, column);
  switch (cell.form) {
    case Form::kText:
      return base::FromUtf8(page.BlockOf(cell));
    case Form::kNull:
      return Variant::Null();
    case Form::kInteger:
      // The usual kinds of whole numbers, without going through a Value.
      switch ((*types_)[column].kind) {
        case TypeKind::kInt:
          return static_cast<LONG>(cell.bits);
        case TypeKind::kBit:
          return cell.bits != 0;
        case TypeKind::kMoney:
          return base::Money::FromScaled(cell.bits);
        default:
          break;
      }
      [[fallthrough]];
    default:
      return ToVariant(ValueOf(page, cell), (*types_)[column]);
  }
}

}  // namespace tsql
