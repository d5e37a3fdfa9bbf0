// What the transfer of the closing balance carries of an account's settlement documents.

#include <set>

#include "app/components/openingbalance/document_rules.h"
#include "app/components/openingbalance/settlement_documents.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// Each document once, with the side of its first posting on the account.
constexpr TextView kDocumentsOfAccount =
    L"SELECT f.*, CASE WHEN p.dko_KwotaWn IS NULL THEN 2 ELSE 1 END AS StronaDekretu FROM nz__Finanse f "
    L"INNER JOIN nz_RozDekret rd ON rd.nzd_IdRozrachunku = f.nzf_Id "
    L"INNER JOIN dkr_Pozycja p ON p.dko_Id = rd.nzd_IdDekretu "
    L"WHERE p.dko_IdRoku = %ld AND p.dko_Konto = '%ls' AND f.nzf_Data <= %ls ORDER BY f.nzf_Id, p.dko_Id";

std::set<LONG> ExcludedIds(_Recordset* excluded) {
  std::set<LONG> ids;
  if (!excluded || excluded->FindField(L"nzf_Id") < 0) return ids;
  for (_Recordset& row : CRsRange(excluded->Clone())) {
    if (const Variant id = row.GetValue(L"nzf_Id"); !id.IsNull()) ids.insert(id.ToLong());
  }
  return ids;
}

}  // namespace

HRESULT RozrachunkiBO::PrzeniesRozrachunki(LONG previous_year_id, const Variant& side,
                                           base::DateTime year_end, TextView account, _Recordset* excluded,
                                           base::Money* debit, base::Money* credit, bool* has_debit,
                                           bool* has_credit) {
  if (!debit || !credit || !has_debit || !has_credit) return E_POINTER;
  return com::Guarded([&] {
    Documents();
    const Variant& one_side = side.Target();
    com::Require(one_side.IsNull() || one_side.LongOr(0) == kStronaWn || one_side.LongOr(0) == kStronaMa,
                 E_INVALIDARG);
    const std::set<LONG> left_out = ExcludedIds(excluded);
    base::Money sums[2];
    bool found[2] = {false, false};

    const _RecordsetPtr read = Select(ActiveConnection(instance_), kDocumentsOfAccount, previous_year_id,
                                      SqlOkStringW(account), VariantToSql(year_end));
    LONG last_id = kNoId;
    for (_Recordset& row : CRsRange(read)) {
      const LONG id = row.GetValue(L"nzf_Id").ToLong();
      if (id == last_id) continue;
      last_id = id;
      if (left_out.contains(id) || AnyRow(id)) continue;
      const base::Money open = OpenValue(row);
      if (open == base::Money()) continue;

      const LONG document_side =
          one_side.IsNull() ? row.GetValue(L"StronaDekretu").ToLong() : one_side.ToLong();
      Take(row, document_side, open);
      documents_->PutValue(L"Konto", account);
      documents_->Update();
      bookmarks_[id] = documents_->GetBookmark();
      SetStatus(*documents_, kDokumentDolaczony);
      carried_.push_back(id);
      sums[document_side - 1] += SignedHomeValue(*documents_);
      found[document_side - 1] = true;
    }
    *debit = sums[0];
    *credit = sums[1];
    *has_debit = found[0];
    *has_credit = found[1];
  });
}

HRESULT RozrachunkiBO::PoPrzeniesieniuKonta() {
  return com::Guarded([this] {
    Documents();
    for (const LONG id : std::exchange(carried_, {})) {
      _Recordset* row = AnyRow(id);
      if (row && StatusOf(*row) == kDokumentDolaczony && row->GetValue(L"IdPozycji").IsNull()) Forget(id);
    }
  });
}

}  // namespace app
