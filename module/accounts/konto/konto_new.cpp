// Where a new account goes, and what it starts with.

#include <type_traits>

#include "module/accounts/konto/chart_memo.h"
#include "module/accounts/konto/konto.h"
#include "module/accounts/queries/operation_answers.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/host/object/column_positions.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

namespace {

// What a dash and one character leave of an account number.
constexpr std::size_t kMaxParentNumberLength = kMaxAccountNumberLength - 2;

// What FillNewRow gives every new account, in the order of its values.
constexpr TextView kNewRowColumns[] = {
    L"ko_IdRokuObrotowego", L"ko_Nr",          L"ko_Nazwa",         L"ko_NazwaObca1",
    L"ko_NazwaObca2",       L"ko_Opis",        L"ko_Poziom",        L"ko_JestLisciem",
    L"ko_Pozabilansowe",    L"ko_Wynikowe",    L"ko_Bilansowe",     L"ko_Rozrachunkowe",
    L"ko_Powiazane",        L"ko_Kartotekowe", L"ko_IdKartoteki",   L"ko_IdStawkiVAT",
    L"ko_Walutowe",         L"ko_Waluta",      L"ko_PodlegaWycenie"};

com::Ptr<IKontoParam> ParametersFrom(const Variant& parameter) {
  if (parameter.IsNullOrEmpty()) return com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Require(parameter.vt() == VT_UNKNOWN && parameter.object(), E_INVALIDARG);
  const auto parameters = parameter.Query<IKontoParam>();
  com::Require(parameters, E_POINTER);
  return parameters;
}

bool NamesAccount(const Variant& selector) {
  if (selector.vt() == VT_I4) return selector.ToLong() >= 1;
  return selector.vt() == VT_BSTR && !selector.text().empty();
}

}  // namespace

HRESULT CCoKonto::InitNew(const Variant& parameter) {
  InicjujDaneKonta();
  com::Check(RokZamknietyWTransakcji(GetConnection(), year_id_));

  const com::Ptr<IKontoParam> parameters = ParametersFrom(parameter);
  CString number;
  com::Check(parameters->get_NrKonta(&number));
  if (!number.empty()) UzupelnijKontoParam(*parameters, base::Upper(number));
  LONG classify = 0;
  com::Check(parameters->get_DodajDoKlasyfikacjiKont(&classify));
  add_to_classification_ = classify == 1;

  PlaceInChart(*parameters);
  ChooseAnalyticLength();
  FillNewRow(number);
  return Base::InitNew(parameter);
}

// A proposed number decides the placement.
void CCoKonto::UzupelnijKontoParam(IKontoParam& parameters, TextView number) {
  com::Check(Konto_SprawdzNumer(number));
  const std::optional<CString> parent_number = Konto_PodajNumerRodzica(number);
  if (parent_number) {
    const std::optional<std::size_t> width = SubAccountWidth(*parent_number);
    com::Require(!width || Konto_AnalitykaZNumeru(number).size() <= *width, kErrAnalyticNumberTooLong);
  }
  com::Check(parameters.put_Parent(parent_number));
  com::Check(parameters.put_Typ(parent_number ? kNewOnNextLevel : kNewSynthetic));
}

void CCoKonto::PlaceInChart(IKontoParam& parameters) {
  Variant selector;
  LONG placement = kNewSynthetic;
  bool check_registries = false;
  com::Check(parameters.get_Parent(&selector));
  com::Check(parameters.get_Typ(&placement));
  com::Check(parameters.get_SprawdzajKartotekowe(&check_registries));

  GetParentInfo(ParentNumberFor(placement, selector));
  if (!parent_) return;
  // Beside an existing account, that one has shown that the parent can have sub-accounts.
  if (placement != kNewOnSameLevel) {
    com::Require(parent_->number.size() <= kMaxParentNumberLength, kErrParentNumberTooLong);
    RequireParentWithoutEntries();
  }
  com::Require(!check_registries || !(parent_->linked || parent_->generated), kErrParentBelongsToRegistry);
}

void CCoKonto::RequireParentWithoutEntries() {
  ChartMemo& memo = ChartMemo::Instance();
  const _ConnectionPtr connection = GetConnection();
  const std::optional<bool> known = memo.HasPostings(connection, year_id_, parent_->number);
  bool has_entries = known.value_or(false);
  if (!known) {
    com::Check(KontoMaZapisyWTransakcji(connection, parent_->number, year_id_, has_entries));
    if (!has_entries) memo.KeepUnposted(connection, year_id_, parent_->number);
  }
  com::Require(!has_entries, kErrParentHasEntries);
}

std::optional<CString> CCoKonto::ParentNumberFor(LONG placement, const Variant& selector) {
  if (placement == kNewSynthetic) return std::nullopt;
  com::Require(placement == kNewOnSameLevel || NamesAccount(selector), kErrParentRequired);
  const CString named = selector.vt() == VT_I4 ? NumberOf(selector.ToLong()) : selector.TextOr(L"");
  if (placement != kNewOnSameLevel) return named;

  const std::optional<CString> shared_parent = Konto_PodajNumerRodzica(named);
  com::Require(shared_parent, kErrSiblingIsSynthetic);
  return shared_parent;
}

CString CCoKonto::NumberOf(LONG account_id) {
  const std::optional<CString> kept = ChartMemo::Instance().FindNumber(GetConnection(), account_id);
  return kept ? *kept : Konto_PodajNumer(GetConnection(), account_id);
}

// The length that the last segments under one parent share; nothing while it has no sub-accounts.
std::optional<std::size_t> CCoKonto::SubAccountWidth(TextView parent_number) {
  ChartMemo& memo = ChartMemo::Instance();
  if (const std::optional<ChartMemo::Width> known = memo.FindWidth(GetConnection(), year_id_, parent_number))
    return *known;
  const std::optional<CString> first =
      Konto_MinNumerWgWzorca(GetConnection(), SqlLikeString(parent_number) + L"-%", year_id_);
  const ChartMemo::Width width = first ? std::optional(first->size()) : std::nullopt;
  memo.KeepWidth(GetConnection(), year_id_, parent_number, width);
  return width;
}

void CCoKonto::ChooseAnalyticLength() {
  const std::optional<std::size_t> width =
      parent_ ? SubAccountWidth(parent_->number) : kSyntheticNumberLength;
  pads_analytic_ = width.has_value();
  max_analytic_length_ = width.value_or(kMaxAccountNumberLength - NumberPrefix().size());
}

void CCoKonto::FillNewRow(TextView number) {
  // What a synthetic account starts with.
  static const ParentAccount kNoParent{.level = -1, .kind = {.bilansowe = true}};
  const ParentAccount& above = parent_ ? *parent_ : kNoParent;
  // Every new account of a link or a copy passes here: the row is asked for once, and its columns are found
  // once for all accounts.
  static ColumnPositions positions(kNewRowColumns);
  const _RecordsetPtr row = GetRecordset();
  const std::span<const LONG> at = positions.In(row);
  const Variant no_text(L"");
  const Variant values[] = {
      year_id_,
      number,
      no_text,
      no_text,
      no_text,
      no_text,
      above.level + 1,
      true,
      above.kind.pozabilansowe,
      above.kind.wynikowe,
      above.kind.bilansowe,
      above.settlement,
      false,
      above.linked,
      above.registry_id,
      above.vat_rate_id,
      // The first sub-account of a currency account takes the currency over, as the parent loses it on the
      // save, and with it the valuation, without which its balance would drop out of the year-end valuation.
      above.currency.has_value(),
      above.currency,
      above.currency.has_value() && above.valued,
  };
  static_assert(std::extent_v<decltype(values)> == std::size(kNewRowColumns));
  for (std::size_t column = 0; column < at.size(); ++column) PutField(row, at[column], values[column]);
}
