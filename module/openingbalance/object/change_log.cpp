// The change log of the balance, and the marks of approval and correction on its header.

#include "module/api/errors.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/object/recordset_copy.h"
#include "module/openingbalance/object/settlement_records.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/system_info.h"

namespace {

// A user that the host does not know is stored as none.
Variant UserOrNull(LONG user_id) { return user_id == kNoId ? Variant::Null() : Variant(user_id); }

}  // namespace

Variant CCoBilansOtwarcia::ZapiszZmiane(TypZmianyBO type, const Autor& author) {
  Variant key;
  com::Check(AddLinkedRowEx(kZmiany, &key));
  const _RecordsetPtr change = GetRecordset(kZmiany);
  change->PutValue(L"boz_Typ", static_cast<LONG>(type));
  change->PutValue(L"boz_IdModyfikowal", UserOrNull(author.uzytkownik));
  change->PutValue(L"boz_DataModyfikacji", author.data);
  change->PutValue(L"boz_hid", DrvGetComputerName(false));
  change->Update();
  return key;
}

void CCoBilansOtwarcia::ZapiszSzczegolZmiany(const Variant& change, TypSzczegoluZmianyBO type,
                                             TextView account, base::Money before, base::Money after,
                                             LONG side) {
  Variant key;
  com::Check(AddRow(kSzczegolyZmian, change, &key));
  const _RecordsetPtr detail = GetRecordset(kSzczegolyZmian);
  detail->PutValue(L"bozs_Konto", account);
  detail->PutValue(L"bozs_Typ", static_cast<LONG>(type));
  detail->PutValue(L"bozs_StanPrzed", before);
  detail->PutValue(L"bozs_StanPo", after);
  detail->PutValue(L"bozs_Strona", side);
  detail->Update();
}

void CCoBilansOtwarcia::OznaczZatwierdzony(const Autor& author) {
  SetField(L"bo_Zatwierdzony", true);
  SetField(L"bo_DataZatwierdzenia", author.data);
  SetField(L"bo_IdZatwierdzajacy", UserOrNull(author.uzytkownik));
}

void CCoBilansOtwarcia::OznaczSkorygowany(const Autor& author) {
  SetField(L"bo_Korygowany", true);
  SetField(L"bo_DataKorekty", author.data);
  SetField(L"bo_IdKorygujacy", UserOrNull(author.uzytkownik));
}

HRESULT CCoBilansOtwarcia::GenerujDaneKorektyWHistorii(IDispatch* before, IDispatch* after) {
  return com::Guarded([&] {
    const auto given_before = com::Query<_Recordset>(before);
    const auto given_after = com::Query<_Recordset>(after);
    com::Require(given_before && given_after, E_POINTER);
    const Variant change = ZapiszZmiane(kKorektaBO, BiezacyUzytkownikICzas());
    for (const SzczegolKorekty& detail : RoznicePozycji(given_before, given_after))
      ZapiszSzczegolZmiany(change, detail.typ, detail.konto, detail.przed, detail.po, detail.strona);
    return S_FALSE;
  });
}

std::vector<CCoBilansOtwarcia::SzczegolKorekty> CCoBilansOtwarcia::RoznicePozycji(_Recordset* before,
                                                                                  _Recordset* after) {
  _RecordsetPtr przed;
  _RecordsetPtr po;
  for (auto [source, copy] : {std::pair(before, &przed), std::pair(after, &po)}) {
    Recordset_KopiujStrukture(source, *copy);
    Recordset_KopiujWiersze(source, *copy);
    if ((*copy)->GetRecordCount() > 0) (*copy)->MoveFirst();
  }
  const Variant no_filter = przed->GetFilter();
  const CZapisInfo wpis_przed(przed);
  const CZapisInfo wpis_po(po);

  // What is new or different afterwards. A difference takes its position out of the "before" rows, so that
  // only the positions that are gone and those that stayed the same are left there.
  std::vector<SzczegolKorekty> details;
  while (!po->IsEOF()) {
    const base::Money amount_after = wpis_po.Kwota().value_or(base::Money());
    if (!IstniejePozycja(wpis_po, przed)) {
      details.push_back({kDodaniePozycji, wpis_po.Konto(), {}, amount_after, wpis_po.Strona()});
    } else if (const Roznica difference = PorownajZapisy(wpis_po, wpis_przed); difference != Roznica::kBrak) {
      details.push_back({difference == Roznica::kRozrachunki ? kZmianaRozrachunkow : kZmianaKwoty,
                         wpis_po.Konto(), wpis_przed.Kwota().value_or(base::Money()), amount_after,
                         wpis_po.Strona()});
      UsunZapisyPozycji(przed, wpis_przed);
    }
    przed->PutFilter(no_filter);
    PominZapisyPozycji(po, wpis_po);
  }
  przed->PutFilter(no_filter);
  while (!przed->IsEOF()) {
    if (!IstniejePozycja(wpis_przed, po)) {
      details.push_back({kUsunieciePozycji,
                         wpis_przed.Konto(),
                         wpis_przed.Kwota().value_or(base::Money()),
                         {},
                         wpis_przed.Strona()});
    }
    po->PutFilter(no_filter);
    PominZapisyPozycji(przed, wpis_przed);
  }
  return details;
}

void CCoBilansOtwarcia::ZapiszPozycjePrzeniesienia(const Variant& change) {
  for (_Recordset& row : CRsRange(GetRecordset(kPozycje)->Clone())) {
    const Variant debit = row.GetValue(L"dko_KwotaWn");
    const Variant credit = row.GetValue(L"dko_KwotaMa");
    const CString account = row.GetValue(L"dko_Konto").TextOr(L"");
    if (debit.vt() == VT_CY) {
      ZapiszSzczegolZmiany(change, kDodaniePozycji, account, {}, debit.ToMoney(), kStronaWn);
    } else if (credit.vt() == VT_CY) {
      ZapiszSzczegolZmiany(change, kDodaniePozycji, account, {}, credit.ToMoney(), kStronaMa);
    } else {
      ZapiszSzczegolZmiany(change, kDodaniePozycji, account, {}, {}, kStronaWn);
    }
  }
}
