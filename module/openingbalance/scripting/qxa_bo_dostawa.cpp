#include "module/openingbalance/scripting/qxa_bo_dostawa.h"

Variant CQXABODostawa::Read(TextView column, VARTYPE type) {
  rows_->PutBookmark(bookmark_);
  const Variant value = rows_->GetValue(column);
  if (type == VT_BSTR && value.IsNull()) return CString();
  return value.vt() == type ? value : value.ChangeType(type);
}

void CQXABODostawa::Write(TextView column, const Variant& value) {
  position_.SprawdzRozniceKursowe();
  ZablokujDoZmiany(*position_.Bilans());
  rows_->PutBookmark(bookmark_);
  rows_->PutValue(column, value);
}

void CQXABODostawa::Usun() {
  position_.SprawdzRozniceKursowe();
  ZablokujDoZmiany(*position_.Bilans());
  rows_->PutBookmark(bookmark_);
  rows_->Delete();
  com::Require(owner(), E_UNEXPECTED);
  com::Check(owner()->ReleaseChild(this));
}

const com::MemberTable& CQXABODostawa::Members() const {
  using Self = CQXABODostawa;
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Get(L"Dokument", [](Self& self) { return self.Read(L"bor_Dokument", VT_BSTR); }),
          com::Put(L"Dokument",
                   [](Self& self, TextView text) { self.Write(L"bor_Dokument", CString(text)); }),
          com::Get(L"Kwota", [](Self& self) { return self.Read(L"bor_Kwota", VT_CY); }),
          com::Put(L"Kwota",
                   [](Self& self, base::Money amount) {
                     self.position_.SprawdzRozniceKursowe();
                     SprawdzKwote(amount, Dozwolone::kWiecejNizZero);
                     self.Write(L"bor_Kwota", amount);
                   }),
          com::Get(L"Kurs", [](Self& self) { return self.Read(L"bor_Kurs", VT_CY); }),
          com::Put(L"Kurs",
                   [](Self& self, base::Money rate) {
                     self.position_.SprawdzRozniceKursowe();
                     if (rate <= base::Money()) throw _com_error(E_INVALIDARG, L"Kurs musi być dodatni.");
                     self.Write(L"bor_Kurs", rate);
                   }),
          com::Get(L"LiczbaJednostek", [](Self& self) { return self.Read(L"bor_LiczbaJednostek", VT_I4); }),
          com::Get(L"LP", [](Self& self) { return self.Read(L"bor_LP", VT_I4); }),
          com::Put(L"LP", [](Self& self, LONG number) { self.Write(L"bor_LP", number); }),
          com::Method(L"Usun", &Self::Usun),
      });
  return table;
}
