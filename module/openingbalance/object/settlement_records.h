#pragma once

#include "module/api/openingbalance/historia.h"

// The settlement documents of positions, over recordsets of the shape of the balance's settlement query:
// dko_Konto, dko_KwotaMa, dko_KwotaWn and the nzf_ columns, one row for each position and document.

class CBORozrachunek final : public BO::IRozrachunek {
 public:
  explicit CBORozrachunek(_Recordset* rs);

  LONG Id() const override { return id_->GetValue().ToLong(); }
  base::Money Wartosc() const override { return wartosc_->GetValue().ToMoney(); }
  base::DateTime Data() const override { return data_->GetValue().ToDate(); }
  Variant TerminPlatnosci() const override { return termin_->GetValue(); }
  LONG Typ() const override { return typ_->GetValue().ToLong(); }
  CString IdWaluty() const override { return waluta_->GetValue().ToText(); }
  bool Korekta() const override { return korekta_->GetValue().BoolOr(false); }
  CString NumerPelny() const override { return numer_->GetValue().TextOr(L""); }
  Variant IdKategorii() const override { return kategoria_->GetValue(); }
  CString Transakcja() const override;
  bool MetodaKasowa() const override { return kasowa_->GetValue().BoolOr(false); }

 private:
  FieldPtr id_, wartosc_, data_, termin_, typ_, waluta_, korekta_, numer_, transakcja_, kategoria_, kasowa_;
};

// Whether two records describe the same document in the same state.
bool TakiSamRozrachunek(const BO::IRozrachunek& first, const BO::IRozrachunek& second);

class CRozrachunkiKonta final : public BO::IRozrachunkiKonta {
 public:
  bool Koniec(_Recordset* rs) const override;
  void Nastepny(_Recordset* rs) const override;
  boost::shared_ptr<BO::IRozrachunek> Biezacy(_Recordset* rs) const override;
  bool Zawiera(_Recordset* rs, const BO::IRozrachunek& document) const override;
};

class CZapisInfo final : public BO::IZapisInfo {
 public:
  explicit CZapisInfo(_RecordsetPtr rs);

  LONG Strona() const override;
  CString Konto() const override { return konto_->GetValue().TextOr(L""); }
  std::optional<base::Money> Kwota() const override;
  bool MaRozrachunek() const override { return id_rozrachunku_->GetValue().vt() == VT_I4; }
  _RecordsetPtr ZapisyKonta() const override;
  const BO::IRozrachunkiKonta& Rozrachunki() const override { return rozrachunki_; }

 private:
  FieldPtr kwota_wn_, kwota_ma_, konto_, id_rozrachunku_;
  _RecordsetPtr rs_;
  CRozrachunkiKonta rozrachunki_;
};

// The side of the recordset's current row.
LONG StronaWiersza(_Recordset& rs);
// The filter of the rows of a position: its account's, on its side.
CString FiltrPozycji(TextView account, LONG side);
