#include "module/userobjects/fields/dynamic_calc.h"

#include "module/host/userfields/fo_definition.h"
#include "module/host/userfields/pola_wlasne.h"
#include "platform/base/text.h"

namespace {

constexpr TextView kMainObject = L"OBIEKT_GLOWNY";
constexpr TextView kSelectedPosition = L"ZAZNACZONA_POZYCJA";
constexpr TextView kFilter = L"{filtr}";

bool Contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }

CString FieldSqlOf(IFoObject& object, TextView field) {
  CString sql;
  com::Check(object.GetFieldSql(field, &sql));
  return sql;
}

// A field of the same object.
class ObjFieldParameter final : public IDynamicCalcParameter {
 public:
  using IDynamicCalcParameter::IDynamicCalcParameter;

  std::optional<CString> Podstaw(IFoObject& object) const override {
    return FieldSqlOf(object, expression());
  }
};

// A field of the object that this one is a position of.
class ParentFieldParameter final : public IDynamicCalcParameter {
 public:
  ParentFieldParameter(CString placeholder, CString expression)
      : IDynamicCalcParameter(std::move(placeholder), std::move(expression)),
        field_(base::Replace(base::Replace(this->expression(), kMainObject, L""), L".", L"")) {}

  std::optional<CString> Podstaw(IFoObject& object) const override {
    com::Ptr<IFoObject> main;
    com::Check(object.GetMainObject(&main));
    if (!main) return std::nullopt;
    return FieldSqlOf(*main, field_);
  }

 private:
  CString field_;
};

// A column of one position of a grid of positions: Grid[row].Column.
class SubtypeFieldParameter final : public IDynamicCalcParameter {
 public:
  SubtypeFieldParameter(CString placeholder, CString expression, const CFactoryObjectDefinition* definition)
      : IDynamicCalcParameter(std::move(placeholder), std::move(expression)) {
    const TextView whole = this->expression();
    const TextView head = whole.substr(0, whole.find(L'.'));
    const TextView rest = whole.substr(std::min(whole.size(), head.size() + 1));
    column_ = base::Trim(rest.substr(0, rest.find(L'.')));
    const auto open = head.find(L'[');
    grid_name_ = CString(head.substr(0, open));
    // A bracket only after the dot gives no row, so no position fills the placeholder.
    if (open == TextView::npos) return;
    const auto close = head.find(L']', open);
    const CString row = base::Trim(base::Replace(
        base::Replace(head.substr(open, close == TextView::npos ? TextView::npos : close - open + 1), L"[",
                      L""),
        L"]", L""));
    if (row.empty()) return;
    if (row == kSelectedPosition) {
      if (definition)
        grid_ = dynamic_cast<IFactoryObjectFieldSubtypeGrid*>(definition->FindFieldByName(grid_name_).get());
      return;
    }
    row_ = static_cast<LONG>(LeadingNumber(row)) - 1;
  }

  std::optional<CString> Podstaw(IFoObject& object) const override {
    const LONG row = grid_ ? grid_->GetSelectedPosition() - 1 : row_;
    com::Ptr<IFoObject> position;
    com::Check(object.GetPositionObject(grid_name_, row, &position));
    if (!position) return std::nullopt;
    return FieldSqlOf(*position, column_);
  }

 private:
  static std::int64_t LeadingNumber(TextView text) {
    std::size_t end = text.empty() || (text[0] != L'-' && text[0] != L'+') ? 0 : 1;
    while (end < text.size() && base::IsDigit(text[end])) ++end;
    return base::ParseInteger(text.substr(0, end)).value_or(0);
  }

  IFactoryObjectFieldSubtypeGrid* grid_ = nullptr;
  LONG row_ = -1;
  CString grid_name_;
  CString column_;
};

// What the host fills, such as a column of one of its tables.
class MainObjFieldParameter final : public IDynamicCalcParameter {
 public:
  using IDynamicCalcParameter::IDynamicCalcParameter;

  std::optional<CString> Podstaw(IFoObject& object) const override {
    com::Ptr<IUnknown> context;
    com::Check(object.GetMainContext(&context));
    const auto main = com::Query<IFlgPolaWlasne>(context);
    if (!main) return std::nullopt;
    CString resolved;
    com::Check(main->ResolvePlaceholders(placeholder(), &resolved));
    return resolved;
  }
};

// The placeholders of a text, in order: the piece from each "{" to the next "}".
template <class Visit>
void ForEachPlaceholder(TextView text, Visit visit) {
  std::size_t done = 0;
  for (auto open = text.find(L'{'); open != TextView::npos; open = text.find(L'{', done)) {
    const auto close = text.find(L'}', open);
    if (close == TextView::npos) break;
    visit(done, open, close);
    done = close + 1;
  }
}

}  // namespace

void CDynamicCalcParameters::ZbierzParametry(TextView sql) {
  ForEachPlaceholder(sql, [&](std::size_t, std::size_t open, std::size_t close) {
    const CString placeholder(sql.substr(open, close - open + 1));
    const CString expression = base::Trim(base::Replace(base::Replace(placeholder, L"{", L""), L"}", L""));
    if (expression.empty() || Find(placeholder)) return;
    if (auto parameter = UtworzParametr(placeholder, expression)) parameters_.push_back(std::move(parameter));
  });
}

std::shared_ptr<IDynamicCalcParameter> CDynamicCalcParameters::UtworzParametr(const CString& placeholder,
                                                                              const CString& expression) {
  if (!Contains(expression, L".")) return std::make_shared<ObjFieldParameter>(placeholder, expression);
  if (Contains(expression, kMainObject))
    return std::make_shared<ParentFieldParameter>(placeholder, expression);
  if (Contains(expression, L"[") && Contains(placeholder, L"]"))
    return std::make_shared<SubtypeFieldParameter>(placeholder, expression, owner_.GetOwner());
  main_object_ = true;
  return std::make_shared<MainObjFieldParameter>(placeholder, expression);
}

const IDynamicCalcParameter* CDynamicCalcParameters::Find(TextView placeholder) const {
  for (const auto& parameter : parameters_) {
    if (parameter->placeholder() == placeholder) return parameter.get();
  }
  return nullptr;
}

void CDynamicCalcParameters::PodstawParametry(IFoObject* object, CString& sql) const {
  if (!object || parameters_.empty()) return;
  const com::Ptr<IFoObject> kept = object;
  const CString text = sql;
  CString result;
  std::size_t copied = 0;
  ForEachPlaceholder(text, [&](std::size_t, std::size_t open, std::size_t close) {
    const TextView placeholder = TextView(text).substr(open, close - open + 1);
    const IDynamicCalcParameter* parameter = Find(placeholder);
    if (!parameter) return;
    const std::optional<CString> value = parameter->Podstaw(*kept);
    if (!value) return;
    result += TextView(text).substr(copied, open - copied);
    result += *value;
    copied = close + 1;
  });
  result += TextView(text).substr(copied);
  sql = std::move(result);
}

CString PodajSqlListy(IFactoryObjectField& field, IFoObject* object) {
  auto* select = dynamic_cast<IFactoryObjectFieldSelect*>(&field);
  com::Require(select, E_NOINTERFACE);
  const CString& sql = select->GetSql();
  if (!Contains(sql, kFilter)) return sql;
  CString filter;
  const CFactoryObjectDefinition* owner = field.GetOwner();
  if (object && !(owner && owner->kind() == DefinitionKind::kUnbound)) {
    filter = select->GetWarunekSql();
    if (auto* calc = dynamic_cast<IFieldWithDynamicSqlCalc*>(&field))
      calc->ApplySqlParameters(object, filter);
  }
  return base::Replace(sql, kFilter, filter.empty() ? L"1 = 1" : filter);
}
