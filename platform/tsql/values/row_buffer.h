#pragma once

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/tsql/result.h"
#include "platform/tsql/values/value.h"

namespace tsql {

// The rows that an engine gives back, filled cell by cell. A row lies in one run of bytes: a byte of form
// for each column, then the values of its cells in column order, an integer in as few bytes as it needs (none
// for 0 and 1), a text (as UTF-8) or binary value after its length; a null takes only its form. Reading a
// row back in order so touches few cache lines. Rows are kept in pages of a fixed number, so growing copies
// no more than one page, and the first page has room of its own for a row, which is all that most results
// have. A buffer remembers the cell that it read last, so it is not to be read in several threads at once.
class RowBuffer final : public Rows {
 public:
  using Types = std::shared_ptr<const std::vector<Type>>;

  explicit RowBuffer(Types types) : types_(std::move(types)), columns_(types_->size()) {}
  RowBuffer(RowBuffer&&) = default;
  ~RowBuffer() override;

  // In the engine's loop over a row's cells, without a call.
  [[gnu::always_inline]] void AddNull() { Add(Form::kNull); }
  [[gnu::always_inline]] void AddInteger(std::int64_t number);
  void AddReal(double number);
  [[gnu::always_inline]] void AddText(std::string_view utf8) { AddBlock(Form::kShortText, utf8); }
  void AddBytes(std::string_view bytes) { AddBlock(Form::kShortBytes, bytes); }

  // The rows whose cells are all added.
  std::size_t size() const override {
    return full_pages_.size() * kPageRows + last_page_.starts.size() - (cells_left_ > 0 ? 1 : 0);
  }
  Variant At(std::size_t row, std::size_t column) const override;
  CString TextAt(std::size_t row, std::size_t column) const override;
  Value ValueAt(std::size_t row, std::size_t column) const;

  // Empties a buffer that has kept to its first page, for another run of its query. False for a larger one,
  // whose room is not worth keeping.
  bool Clear();

 private:
  // The forms of a fixed size come first, and each long form follows its short one.
  enum class Form : std::uint8_t {
    kNull,
    kZero,
    kOne,
    kInt8,
    kInt16,
    kInt32,
    kInt64,
    kReal,
    kShortText,
    kText,
    kShortBytes,
    kBytes,
  };
  // A cell's form and where its value starts.
  struct Cell {
    Form form;
    const char* value;
  };

  static constexpr std::size_t kOwnBytes = 112;
  static constexpr std::size_t kPageRows = 256;

  // A run of bytes that grows at its end, with room of its own for the bytes of a small result.
  class ByteRun {
   public:
    ByteRun() = default;
    ByteRun(ByteRun&& other) noexcept { Take(other); }
    ByteRun& operator=(ByteRun&& other) noexcept {
      if (this != &other) {
        Free();
        Take(other);
      }
      return *this;
    }
    ~ByteRun() { Free(); }

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Out of line, so that adding a cell, which seldom grows the run, stays short.
    [[gnu::noinline]] void reserve(std::size_t capacity);
    // Room for `count` more bytes at the end, left as it is.
    char* Extend(std::size_t count) {
      if (capacity_ - size_ < count) reserve(std::max(size_ + count, 2 * capacity_));
      return Claim(count);
    }
    // As Extend, where the room is known to be there.
    char* Claim(std::size_t count) {
      char* const at = data_ + size_;
      size_ += count;
      return at;
    }

   private:
    void Take(ByteRun& other) noexcept;
    void Free() {
      if (data_ != own_) delete[] data_;
    }

    char* data_ = own_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kOwnBytes;
    char own_[kOwnBytes];
  };

  struct Page {
    ByteRun bytes;
    // Where each row starts in `bytes`.
    boost::container::small_vector<std::uint32_t, 1> starts;
  };
  class SparePages;

  // Where the next cell's form goes in the last page; a row starts at its first cell.
  std::size_t NextCell();
  // Room for `count` more bytes at the end of the last page. Growing it forgets the cell located last.
  char* Extend(std::size_t count) {
    ByteRun& bytes = last_page_.bytes;
    if (bytes.capacity() - bytes.size() < count) Grow(count);
    return bytes.Claim(count);
  }
  [[gnu::noinline]] void Grow(std::size_t count);
  void Add(Form form) {
    const std::size_t at = NextCell();
    last_page_.bytes.data()[at] = static_cast<char>(form);
  }
  template <class Number>
  void AddNumber(Form form, Number number);
  void AddBlock(Form short_form, std::string_view bytes);
  void StartRow();
  void StartPage();
  // Its first cell becomes the last one located.
  void LocateRow(std::size_t row) const;
  [[gnu::always_inline]] Cell Locate(std::size_t row, std::size_t column) const;
  static std::size_t SizeOf(Form form, const char* value);
  static std::int64_t IntegerOf(const Cell& cell);
  static std::string_view BlockOf(const Cell& cell);
  static Value ValueOf(const Cell& cell);
  Variant Converted(Cell cell, std::size_t column) const;

  // The cell that was located last, so that a walk that reads a row's cells in turn finds each from the one
  // before it. Forgotten whenever the bytes may move: when a row is started or the bytes grow, and when the
  // buffer is moved.
  struct LastCell {
    static constexpr std::size_t kNoRow = -1;

    LastCell() = default;
    LastCell(LastCell&& other) noexcept { other.row = kNoRow; }
    LastCell& operator=(LastCell&& other) noexcept {
      row = other.row = kNoRow;
      return *this;
    }

    std::size_t row = kNoRow;
    std::size_t column = 0;
    const char* forms = nullptr;
    const char* value = nullptr;
  };

  Types types_;
  std::size_t columns_;
  // The cells still to be added to the last row, and where the next one's form goes in the last page.
  std::size_t cells_left_ = 0;
  std::size_t next_form_ = 0;
  std::vector<Page> full_pages_;
  Page last_page_;
  mutable LastCell last_;
};

// Inline, since an engine adds each cell of every row.

inline std::size_t RowBuffer::NextCell() {
  if (cells_left_ == 0) StartRow();
  --cells_left_;
  return next_form_++;
}

// Of a size known here, so that the bytes are moved in place rather than by a call.
template <class Number>
inline void RowBuffer::AddNumber(Form form, Number number) {
  const std::size_t at = NextCell();
  char* const to = Extend(sizeof number);
  last_page_.bytes.data()[at] = static_cast<char>(form);
  std::memcpy(to, &number, sizeof number);
}

inline void RowBuffer::AddInteger(std::int64_t number) {
  // Most integers of a result are keys and counts, small and not negative.
  if (static_cast<std::uint64_t>(number) <= 1) return Add(number == 0 ? Form::kZero : Form::kOne);
  const auto fits = [number]<class T>(T) {
    return number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
  };
  if (fits(std::int8_t{})) return AddNumber(Form::kInt8, static_cast<std::int8_t>(number));
  if (fits(std::int16_t{})) return AddNumber(Form::kInt16, static_cast<std::int16_t>(number));
  if (fits(std::int32_t{})) return AddNumber(Form::kInt32, static_cast<std::int32_t>(number));
  AddNumber(Form::kInt64, number);
}

// A length that fits one byte takes one.
inline void RowBuffer::AddBlock(Form short_form, std::string_view bytes) {
  const std::size_t length = bytes.size();
  const bool is_short = length <= std::numeric_limits<std::uint8_t>::max();
  const std::size_t at = NextCell();
  const std::size_t length_size = is_short ? 1 : sizeof(std::uint32_t);
  // Grown once for the length and the bytes together.
  char* const to = Extend(length_size + length);
  char* const forms = last_page_.bytes.data();
  forms[at] =
      static_cast<char>(is_short ? short_form : static_cast<Form>(static_cast<std::uint8_t>(short_form) + 1));
  const char* const from = bytes.data();
  char* const into = to + length_size;
  if (is_short) {
    *to = static_cast<char>(length);
  } else {
    const auto size = static_cast<std::uint32_t>(length);
    std::memcpy(to, &size, sizeof size);
  }
  // Most texts of a result are short: they are moved in two pieces that may overlap, rather than by a call.
  const auto copy = [&]<class Piece>(Piece) {
    Piece first;
    Piece last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + length - sizeof last, sizeof last);
    std::memcpy(into, &first, sizeof first);
    std::memcpy(into + length - sizeof last, &last, sizeof last);
  };
  using Wide = unsigned char __attribute__((vector_size(16)));
  if (length > 32) {
    std::memcpy(into, from, length);
  } else if (length >= 16) {
    copy(Wide{});
  } else if (length >= 8) {
    copy(std::uint64_t{});
  } else if (length >= 4) {
    copy(std::uint32_t{});
  } else if (length > 0) {
    into[0] = from[0];
    into[length / 2] = from[length / 2];
    into[length - 1] = from[length - 1];
  }
}

}  // namespace tsql
