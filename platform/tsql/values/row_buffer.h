#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/tsql/result.h"
#include "platform/tsql/values/value.h"

namespace tsql {

// The rows that an engine gives back, filled cell by cell. A cell takes nine bytes; texts (as UTF-8)
// and binary values lie in a block beside the cells. Both are kept in pages, so growing copies nothing, and
// the first page has room of its own for a row or two, which is all that most results have.
class RowBuffer final : public Rows {
 public:
  using Types = std::shared_ptr<const std::vector<Type>>;

  explicit RowBuffer(Types types) : types_(std::move(types)), columns_(types_->size()) {}
  RowBuffer(RowBuffer&&) = default;
  ~RowBuffer() override;

  void AddNull() { Add(Form::kNull, 0); }
  void AddInteger(std::int64_t number) { Add(Form::kInteger, number); }
  void AddReal(double number);
  void AddText(std::string_view utf8) { AddBlock(Form::kText, utf8); }
  void AddBytes(std::string_view bytes) { AddBlock(Form::kBytes, bytes); }

  std::size_t size() const override {
    return (full_pages_.size() * kPageCells + last_page_.cells.size()) / columns_;
  }
  Variant At(std::size_t row, std::size_t column) const override;
  CString TextAt(std::size_t row, std::size_t column) const override;
  Value ValueAt(std::size_t row, std::size_t column) const;

  // Empties a buffer that has kept to its first page, for another run of its query. False for a larger one,
  // whose room is not worth keeping.
  bool Clear();

 private:
  enum class Form : std::uint8_t { kNull, kInteger, kReal, kText, kBytes };
#pragma pack(push, 1)
  struct Cell {
    Form form;
    // The number, or where the value's length and bytes lie in its page's block.
    std::int64_t bits;
  };
#pragma pack(pop)

  static constexpr std::size_t kOwnCells = 8;
  static constexpr std::size_t kOwnBlock = 120;

  struct Page {
    std::string_view BlockOf(const Cell& cell) const;

    boost::container::small_vector<Cell, kOwnCells> cells;
    boost::container::small_vector<char, kOwnBlock> block;
  };
  class SparePages;

  static constexpr std::size_t kPageCells = 4096;

  Page& PageWithRoom() {
    if (last_page_.cells.size() % kPageCells == 0) StartPage();
    return last_page_;
  }
  void Add(Form form, std::int64_t bits) { PageWithRoom().cells.emplace_back(form, bits); }
  void AddBlock(Form form, std::string_view bytes);
  void StartPage();
  std::pair<const Page&, const Cell&> Locate(std::size_t row, std::size_t column) const;
  static Value ValueOf(const Page& page, const Cell& cell);

  Types types_;
  std::size_t columns_;
  std::vector<Page> full_pages_;
  Page last_page_;
};

}  // namespace tsql
