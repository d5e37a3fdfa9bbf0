#include "platform/ado/recordset/criteria.h"

#include "platform/ado/data_types.h"
#include "platform/ado/recordset/scanner.h"
#include "platform/ado/value_text.h"
#include "platform/base/text.h"

namespace ado {
namespace {

constexpr int kMaxNesting = 100;

// A comparison operator, by the outcomes that satisfy it.
struct Operator {
  TextView symbol;
  bool less;
  bool equal;
  bool greater;
};

// A symbol comes before its own prefix.
constexpr Operator kOperators[] = {
    {L"<>", true, false, true}, {L"<=", true, true, false}, {L">=", false, true, true},
    {L"<", true, false, false}, {L">", false, false, true}, {L"=", false, true, false},
};

// The written value in a form that CompareValues takes together with the column's values.
Variant Operand(const CString& written, const tsql::Type& type) {
  if (IsText(type)) return written;
  switch (type.kind) {
    case tsql::TypeKind::kBit:
      if (base::EqualsNoCase(written, L"true")) return true;
      if (base::EqualsNoCase(written, L"false")) return false;
      return Variant(written).ToBool();
    case tsql::TypeKind::kDateTime:
    case tsql::TypeKind::kDateTime2:
      return Variant(written).ToDate();
    case tsql::TypeKind::kMoney:
    case tsql::TypeKind::kSmallMoney:
      return Variant(written).ToMoney();
    case tsql::TypeKind::kBinary:
    case tsql::TypeKind::kFixedBinary:
      throw _com_error(DISP_E_TYPEMISMATCH);
    default:
      if (const auto whole = base::ParseInteger(written)) return *whole;
      return Variant(written).ToDouble();
  }
}

class Parser {
 public:
  Parser(TextView text, const RowStore& rows) : scanner_(text), rows_(rows) {}

  RowTest ReadAll() {
    RowTest test = ReadAlternatives(0);
    scanner_.ExpectEnd();
    return test;
  }

 private:
  RowTest ReadAlternatives(int depth) {
    std::vector<RowTest> tests{ReadConjunction(depth)};
    while (scanner_.TakeKeyword(L"OR")) tests.push_back(ReadConjunction(depth));
    if (tests.size() == 1) return std::move(tests.front());
    return [tests = std::move(tests)](const RowStore& rows, RowId row) {
      return std::ranges::any_of(tests, [&](const RowTest& test) { return test(rows, row); });
    };
  }

  RowTest ReadConjunction(int depth) {
    std::vector<RowTest> tests{ReadTerm(depth)};
    while (scanner_.TakeKeyword(L"AND")) tests.push_back(ReadTerm(depth));
    if (tests.size() == 1) return std::move(tests.front());
    return [tests = std::move(tests)](const RowStore& rows, RowId row) {
      return std::ranges::all_of(tests, [&](const RowTest& test) { return test(rows, row); });
    };
  }

  RowTest ReadTerm(int depth) {
    if (scanner_.TakeSymbol(L"(")) {
      if (depth == kMaxNesting) scanner_.Fail();
      RowTest test = ReadAlternatives(depth + 1);
      if (!scanner_.TakeSymbol(L")")) scanner_.Fail();
      return test;
    }
    const LONG column = rows_.ColumnIndex(scanner_.ReadName());
    if (scanner_.TakeKeyword(L"LIKE")) return ReadPattern(column);
    for (const Operator& op : kOperators) {
      if (scanner_.TakeSymbol(op.symbol)) return ReadComparison(column, op);
    }
    scanner_.Fail();
  }

  RowTest ReadPattern(LONG column) {
    CString pattern = ReadValue();
    if (pattern.starts_with(L'*')) pattern.front() = L'%';
    if (pattern.ends_with(L'*')) pattern.back() = L'%';
    return [column, pattern = std::move(pattern)](const RowStore& rows, RowId row) {
      const Variant value = rows.Value(row, column);
      return !value.IsNull() && tsql::Like(ValueText(value), pattern);
    };
  }

  RowTest ReadComparison(LONG column, const Operator& op) {
    if (scanner_.TakeKeyword(L"NULL")) {
      if (op.less != op.greater) scanner_.Fail();
      return [column, &op](const RowStore& rows, RowId row) {
        return rows.Value(row, column).IsNull() == op.equal;
      };
    }
    return [column, &op, operand = ReadOperand(column)](const RowStore& rows, RowId row) {
      const Variant value = rows.Value(row, column);
      if (value.IsNull()) return false;
      const int order = CompareValues(value, operand);
      return order < 0 ? op.less : order == 0 ? op.equal : op.greater;
    };
  }

  Variant ReadOperand(LONG column) {
    const CString written = ReadValue();
    try {
      return Operand(written, rows_.columns()[column].type);
    } catch (const _com_error&) {
      scanner_.Fail();
    }
  }

  CString ReadValue() {
    for (const wchar_t quote : {L'\'', L'#'}) {
      if (auto quoted = scanner_.TakeDelimited(quote, quote)) return std::move(*quoted);
    }
    return scanner_.ReadWord();
  }

  Scanner scanner_;
  const RowStore& rows_;
};

}  // namespace

RowTest ParseCriteria(TextView text, const RowStore& rows) { return Parser(text, rows).ReadAll(); }

}  // namespace ado
