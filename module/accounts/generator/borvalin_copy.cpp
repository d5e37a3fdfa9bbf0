// A year's chart as a copy of another year's.

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "module/accounts/generator/borvalin.h"
#include "module/accounts/generator/chart_writer.h"
#include "module/accounts/konto/chart_memo.h"
#include "module/api/chart_functions.h"
#include "module/api/errors.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/host/object/column_positions.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

// What the copy reads of each account: first those that it copies as they are, then those that an analytic
// account takes from its parent instead, and then the others.
constexpr TextView kSourceColumns[] = {L"ko_Nazwa",
                                       L"ko_NazwaObca1",
                                       L"ko_NazwaObca2",
                                       L"ko_Opis",
                                       L"ko_Walutowe",
                                       L"ko_Waluta",
                                       L"ko_PodlegaWycenie",
                                       L"ko_IdKategorii",
                                       L"ko_KategoriaWymagana",
                                       L"ko_Bilansowe",
                                       L"ko_Pozabilansowe",
                                       L"ko_Wynikowe",
                                       L"ko_IdStawkiVAT",
                                       L"ko_Rozrachunkowe",
                                       L"ko_Powiazane",
                                       L"ko_Poziom",
                                       L"ko_Nr"};
constexpr std::size_t kCopied = 9;
constexpr std::size_t kKinds = 3;
enum SourceColumn : std::size_t {
  kVatRate = kCopied + kKinds,
  kSettlement,
  kLinked,
  kLevel,
  kNumber,
  kSourceColumnCount
};
static_assert(std::size(kSourceColumns) == kSourceColumnCount);

// The columns that point into a dictionary, with the query that finds the entry and the one that reads them
// all.
struct Dictionary {
  TextView column;
  TextView entry;
  TextView entries;
};

constexpr Dictionary kDictionaries[] = {
    {L"ko_IdKategorii", L"SELECT kpd_Id FROM sl_KategoriaPozycjiDekretu WHERE kpd_Id=%ld",
     L"SELECT kpd_Id FROM sl_KategoriaPozycjiDekretu"},
    {L"ko_IdStawkiVAT", L"SELECT vat_Id FROM sl_StawkaVAT WHERE vat_Id=%ld",
     L"SELECT vat_Id FROM sl_StawkaVAT"},
};

struct ChartFault {
  TextView query;
  TextView message;
  HRESULT code;
};

constexpr ChartFault kChartFaults[] = {
    {L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Wynikowe=0 AND ko_Bilansowe=0 AND ko_Pozabilansowe=0 AND "
     L"ko_IdRokuObrotowego=%ld ORDER BY ko_Nr",
     L"Istnieją konta bez typu: ", kErrChartHasUntypedAccounts},
    {L"SELECT ko_Nr FROM pk_Borvalin WHERE (ko_Kartotekowe = 0) AND "
     L"(dbo.fnKvo_PoprawnyNumerAnalityki2(ko_Nr, "
     L"ko_Poziom) = 0) AND ko_IdRokuObrotowego = %ld ORDER BY ko_Nr",
     L"Istnieją konta z nieprawidłowym numerem analityki:", kErrChartHasInvalidNumbers},
};

// Raises the first kind of fault that the chart has, with a description that names the accounts.
void SprawdzKontaRoku(_Connection* connection, LONG year_id) {
  for (const ChartFault& fault : kChartFaults) {
    std::vector<CString> numbers;
    for (_Recordset& row : CRsRange(Select(connection, fault.query, year_id)))
      numbers.push_back(row.GetValue(0).text());
    if (!numbers.empty()) throw _com_error(fault.code, CString(fault.message) + base::Join(numbers, L","));
  }
}

// Lets the connection wait for locks without limit until the answer goes out of scope.
auto WaitForLocks(_ConnectionPtr connection) {
  const LONG former = SelectValue(connection, L"SELECT @@lock_timeout").ToLong();
  Execute(connection, L"SET LOCK_TIMEOUT -1");
  return base::ScopeExit([connection, former] { Execute(connection, L"SET LOCK_TIMEOUT %ld", former); });
}

struct ChartCopy {
  void CopyParameters() const;
  void CopyAccounts(const ChartWriter& chart) const;
  void CopyAccount(const ChartWriter& chart, _Recordset& row) const;
  Variant ValueForTarget(TextView column, Variant value) const;
  bool TargetHasEntry(std::size_t dictionary, LONG id) const;
  bool TargetHasRegistry(const Variant& registry_id) const;

  _ConnectionPtr source;
  LONG source_year_id;
  _ConnectionPtr target;
  LONG target_year_id;
  bool link_registries;
  bool keep_settlements;
  // The entries of each dictionary of the target, once read.
  mutable std::array<std::optional<std::set<LONG>>, std::size(kDictionaries)> entries{};
};

// All columns but the first, which is the year's id.
void ChartCopy::CopyParameters() const {
  constexpr TextView kQuery = L"SELECT * FROM pk_Parametry WHERE ksp_IdRoku=%ld";
  const _RecordsetPtr from = Select(source, kQuery, source_year_id);
  _RecordsetPtr to;
  com::Check(OpenRS(target, to, SqlText(kQuery, target_year_id), adOpenStatic, adLockOptimistic));
  for (LONG column = 1; column < to->GetFieldCount(); ++column) to->PutValue(column, from->GetValue(column));
  to->Update();
}

void ChartCopy::CopyAccounts(const ChartWriter& chart) const {
  const _RecordsetPtr accounts = Select(
      source, L"SELECT * FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Kartotekowe=0 ORDER BY ko_Nr",
      source_year_id);
  chart.ForEachAccount(accounts, [&](_Recordset& row) { CopyAccount(chart, row); });
}

void ChartCopy::CopyAccount(const ChartWriter& chart, _Recordset& row) const {
  // The rows of the query share their columns, which are found once.
  static ColumnPositions positions(kSourceColumns);
  const std::span<const LONG> at = positions.In(&row);
  const auto value = [&](std::size_t column) { return row.GetValue(at[column]); };
  const bool relinked = link_registries && value(kLinked).BoolOr(false);
  const Variant settlement = relinked && !keep_settlements ? false : value(kSettlement);

  ChartWriter::Values values;
  values.reserve(kVatRate + 2);
  const auto copy = [&](std::size_t column) {
    values.emplace_back(kSourceColumns[column], ValueForTarget(kSourceColumns[column], value(column)));
  };
  const std::size_t copied = value(kLevel).LongOr(0) == 0 ? kCopied + kKinds : kCopied;
  for (std::size_t column = 0; column < copied; ++column) copy(column);
  values.emplace_back(L"ko_Rozrachunkowe", settlement);
  copy(kVatRate);
  const LONG id = chart.AddAccount(value(kNumber).text(), values);
  if (!relinked) return;

  // In another company an id on any level may stand for quite a different registry.
  const LinkLevels levels = ReadLinkLevels(row, L"ko_IdKartoteki");
  const auto carries_over = [this](const Variant& level) {
    return level.IsNull() || TargetHasRegistry(level);
  };
  if (TargetHasRegistry(row.GetValue(L"ko_IdKartoteki")) && std::ranges::all_of(levels, carries_over))
    chart.Link(id, settlement, levels);
}

// Another company may lack the account's category or VAT rate. The account then goes without it.
Variant ChartCopy::ValueForTarget(TextView column, Variant value) const {
  for (std::size_t dictionary = 0; dictionary < std::size(kDictionaries); ++dictionary) {
    if (kDictionaries[dictionary].column == column && !value.IsNull() &&
        !TargetHasEntry(dictionary, value.ToLong()))
      return Variant::Null();
  }
  return value;
}

// In a transaction, which holds the target's writer lock once the parameters are written, nobody else changes
// a dictionary: its entries are read once for the copy. Outside one each is asked as it comes.
bool ChartCopy::TargetHasEntry(std::size_t dictionary, LONG id) const {
  if (!target->InTransaction()) return !Select(target, kDictionaries[dictionary].entry, id)->IsEOF();
  std::optional<std::set<LONG>>& known = entries[dictionary];
  if (!known) {
    known.emplace();
    for (_Recordset& row : CRsRange(Select(target, kDictionaries[dictionary].entries)))
      known->insert(row.GetValue(0).ToLong());
  }
  return known->contains(id);
}

// A registry that either company lacks is no failure of the copy.
bool ChartCopy::TargetHasRegistry(const Variant& registry_id) const {
  if (registry_id.IsNull()) return false;
  try {
    return KP_WczytajKartoteke(source, registry_id.ToLong(), target, registry_id.ToLong());
  } catch (const _com_error& error) {
    if (error.Error() != adErrNoCurrentRecord) throw;
    return false;
  }
}

}  // namespace

HRESULT CCoBorvalin::GenerujNaPodstawieEx(IUnknown* host, _Connection* source, LONG source_year_id,
                                          LONG target_year_id, bool link_registries, bool keep_settlements,
                                          IBledyGenerowaniaRokuObrotowego* errors) {
  if (!host || !source || !errors) return E_INVALIDARG;
  return com::Guarded([&] {
    const ChartCopy copy{source,         source_year_id,  ActiveConnection(host),
                         target_year_id, link_registries, keep_settlements};
    try {
      SprawdzKontaRoku(source, source_year_id);
    } catch (const _com_error& refusal) {
      com::Check(errors->DodajBlad(refusal.ErrorMessage()));
      throw;
    }

    com::Check(RokZamkniety(copy.target, target_year_id));
    const auto patience = WaitForLocks(LockConnection(host));
    // The accounts' rows go to the database together, and are answered before the copy is told done, or
    // as it fails, so that none of them waits for its caller's next statement.
    const std::shared_ptr<void> own = HoldOwnOperationInCallersTransaction(copy.target);
    base::ScopeExit answer_as_it_fails([&copy] {
      const com::ErrorInfoKeeper keeper;
      com::Ignore(com::Guarded([&] { AnswerWaiting(copy.target); }));
    });
    copy.CopyParameters();
    // Written, the parameters hold the database's writer lock: the accounts' numbers are asked once.
    ChartMemo::Instance().AskNumbers(copy.target, target_year_id, L"");
    const HeldNotices held(host);
    copy.CopyAccounts(ChartWriter(DataFactoryOf(host), target_year_id, errors));
    answer_as_it_fails.Dismiss();
    AnswerWaiting(copy.target);
  });
}
