#include "module/openingbalance/scripting/qxa_fin_dokumenty_bo.h"

#include <algorithm>

#include "module/api/openingbalance/components.h"
#include "module/openingbalance/scripting/qxa_fin_dokument_bo.h"
#include "platform/tessaran/sql.h"

_RecordsetPtr CQXAFinDokumentyBO::Documents() {
  _RecordsetPtr documents;
  com::Check(position_.Bilans()->rozrachunki().PodajDokumenty(&documents));
  return documents;
}

_RecordsetPtr CQXAFinDokumentyBO::GetRecordset() {
  if (rows_) return rows_;
  const _RecordsetPtr rows = Documents()->Clone();
  rows->PutFilter(SqlText(L"%ls AND Strona = %ld AND Status <> %ld AND Status <> %ld",
                          KryteriumTekstu(L"Konto", position_.Konto()), side_, kDokumentOdlaczony,
                          kDokumentUsuniety));
  return rows_ = rows;
}

com::Ptr<CQXAFinDokumentBO> CQXAFinDokumentyBO::ItemAt(const Variant& bookmark) {
  if (const auto found = FindItem(bookmark))
    return com::Ptr<CQXAFinDokumentBO>(dynamic_cast<CQXAFinDokumentBO*>(found.get()));
  const auto item = com::Make<CQXAFinDokumentBO>(position_, side_, bookmark);
  AddItem(item);
  return item;
}

com::Ptr<CQXAFinDokumentBO> CQXAFinDokumentyBO::Item(LONG index) {
  const _RecordsetPtr rows = GetRecordset();
  if (index < 1 || index > rows->GetRecordCount())
    throw _com_error(E_INVALIDARG, L"Nie ma dokumentu o takim numerze.");
  rows->PutAbsolutePosition(index);
  return ItemAt(rows->GetBookmark());
}

com::Ptr<IDispatch> CQXAFinDokumentyBO::Element(LONG index) { return com::Demand<IDispatch>(Item(index)); }

com::Ptr<CQXAFinDokumentBO> CQXAFinDokumentyBO::Current() { return ItemAt(Documents()->GetBookmark()); }

com::Ptr<CQXAFinDokumentBO> CQXAFinDokumentyBO::Find(const Variant& key) {
  const Variant& value = key.Target();
  CString criterion;
  if (value.vt() == VT_BSTR) {
    criterion = KryteriumTekstu(L"nzf_NumerPelny", value.text());
  } else {
    LONG id = 0;
    try {
      id = value.ChangeType(VT_I4).ToLong();
    } catch (const _com_error&) {
      return nullptr;
    }
    criterion = SqlText(L"nzf_Id = %ld", id);
  }
  const _RecordsetPtr rows = GetRecordset();
  if (rows->GetRecordCount() == 0) return nullptr;
  rows->MoveFirst();
  rows->Find(criterion);
  return rows->IsEOF() ? nullptr : ItemAt(rows->GetBookmark());
}

com::Ptr<CQXAFinDokumentBO> CQXAFinDokumentyBO::FindOrRefuse(const Variant& key) {
  const auto found = Find(key);
  if (!found) throw _com_error(E_INVALIDARG, L"Nie ma takiego dokumentu rozliczeniowego.");
  return found;
}

com::Ptr<IDispatch> CQXAFinDokumentyBO::DodajDokument(LONG type, std::initializer_list<LONG> allowed) {
  if (std::ranges::find(allowed, type) == allowed.end())
    throw _com_error(E_INVALIDARG, L"Tym członem nie można dodać dokumentu tego typu.");
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  com::Check(balance->rozrachunki().DodajDokument(position_.Konto(), side_, type));
  return com::Demand<IDispatch>(Current());
}

com::Ptr<IDispatch> CQXAFinDokumentyBO::Dolacz(LONG document_id) {
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  Variant bookmark;
  com::Check(balance->rozrachunki().Dolacz(position_.Konto(), side_, document_id, &bookmark));
  UaktualnijStrone(bookmark, true);
  return com::Demand<IDispatch>(ItemAt(bookmark));
}

void CQXAFinDokumentyBO::Odlacz(LONG document_id) {
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  Variant bookmark;
  com::Check(balance->rozrachunki().Odlacz(position_.Konto(), side_, document_id, &bookmark));
  UaktualnijStrone(bookmark, false);
  if (const auto item = FindItem(bookmark)) com::Check(ReleaseChild(item));
}

void CQXAFinDokumentyBO::UaktualnijStrone(const Variant& bookmark, bool adding) {
  UstawStroneRozrachunkow(position_, side_, [&](base::Money amount) {
    const _RecordsetPtr documents = Documents()->Clone();
    documents->PutBookmark(bookmark);
    const base::Money value =
        WartoscDokumentuWPln(documents->GetValue(L"WartoscBilansowa"), documents->GetValue(L"nzf_Kurs"),
                             documents->GetValue(L"nzf_LiczbaJednostek"));
    const bool lowers = documents->GetValue(L"PomniejszaSume").ToBool();
    return adding != lowers ? amount + value : amount - value;
  });
}

void CQXAFinDokumentyBO::UsunWszystkie() {
  while (Liczba() > 0) Item(1)->Usun();
}

const com::MemberTable& CQXAFinDokumentyBO::Members() const {
  using Self = CQXAFinDokumentyBO;
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Get(
              L"ElementWgKlucza",
              [](Self& self, const Variant& key) { return com::Demand<IDispatch>(self.FindOrRefuse(key)); }),
          com::Get(
              L"DokumentWgKlucza",
              [](Self& self, const Variant& key) { return com::Demand<IDispatch>(self.FindOrRefuse(key)); }),
          com::Get(L"Istnieje", [](Self& self, const Variant& key) { return self.Find(key) != nullptr; }),
          com::Method(L"DodajTyp39",
                      [](Self& self, LONG type) {
                        return self.DodajDokument(type, {39, 40});
                      }),
          com::Method(L"DodajTyp41",
                      [](Self& self, LONG type) {
                        return self.DodajDokument(type, {41, 42});
                      }),
          com::Method(L"DodajTyp45",
                      [](Self& self, LONG type) {
                        return self.DodajDokument(type, {45, 46});
                      }),
          com::Method(L"Dolacz", &Self::Dolacz),
          com::Method(L"Odlacz", &Self::Odlacz),
      });
  return table;
}
