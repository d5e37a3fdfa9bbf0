// The windows that the balance's editor opens over an account's documents, and their clearing.

#include "module/api/openingbalance/settlement_windows.h"
#include "app/components/openingbalance/settlement_documents.h"
#include "app/components/openingbalance/settlement_window.h"
#include "platform/tessaran/recordsets.h"

namespace app {

HRESULT RozrachunkiBO::EdytujRozrachunkiKonta(const Variant& account, const Variant& /*key*/,
                                              const Variant& /*kind*/, const Variant& /*object_id*/,
                                              LONG side, const Variant& /*object_type*/, Variant* amount) {
  if (!amount) return E_POINTER;
  return com::Guarded([&] {
    const CString number = account.Target().TextOr(L"");
    // What the typed amount lacks of the documents' sum is what a new document would bring.
    std::optional<base::Money> offered;
    if (amount->vt() == VT_CY) {
      base::Money total;
      com::Check(Suma(number, side, &total));
      if (amount->ToMoney() > total) offered = amount->ToMoney() - total;
    }
    *amount = Variant();
    if (!RunRozrachunkiKontaDlg(*this, number, side, true, offered)) return S_FALSE;
    base::Money total;
    com::Check(Suma(number, side, &total));
    *amount = total;
    return S_OK;
  });
}

HRESULT RozrachunkiBO::PokazRozrachunkiKonta(const Variant& account, const Variant& /*key*/,
                                             const Variant& /*kind*/, const Variant& /*object_id*/,
                                             LONG side) {
  return com::Guarded([&] { RunRozrachunkiKontaDlg(*this, account.Target().TextOr(L""), side, false); });
}

// Documents that were paid already stay, as do those the balance has not made whose payments are recorded.
HRESULT RozrachunkiBO::UsunRozrachunkiKonta(const Variant& account, const Variant& /*key*/,
                                            const Variant& /*kind*/, const Variant& /*object_id*/, LONG side,
                                            const Variant& /*object_type*/, Variant* /*result*/) {
  return com::Guarded([&] {
    const CString number = account.Target().TextOr(L"");
    _Recordset& documents = Documents();
    std::vector<LONG> ids;
    bool settled = false;
    const _RecordsetPtr walk = documents.Clone();
    for (_Recordset& row : CRsRange(walk)) {
      if (row.GetValue(L"Konto").TextOr(L"") != number || row.GetValue(L"Strona").LongOr(0) != side) continue;
      const LONG status = row.GetValue(L"Status").LongOr(kDokumentUsuniety);
      if (status == kDokumentOdlaczony || status == kDokumentUsuniety) continue;
      if (row.GetValue(L"nzf_Splata").MoneyOr({}) != base::Money()) {
        settled = true;
        continue;
      }
      ids.push_back(row.GetValue(L"nzf_Id").ToLong());
    }
    for (const LONG id : ids) {
      Variant bookmark;
      com::Check(Odlacz(number, side, id, &bookmark));
    }
    if (settled) return kErrBORozrachunkiRozliczone;
    return ids.empty() ? S_FALSE : S_OK;
  });
}

}  // namespace app
