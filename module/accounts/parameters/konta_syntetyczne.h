#pragma once

#include "module/api/accounts/konta_syntetyczne.h"
#include "module/host/object/flg_object.h"

// A fiscal year's row with the rows of its classification. The changes for one account do not go through
// these parts: they write straight to the table.
class CCoKontaSyntetyczne : public com::Extends<CComFlgObject, IKontaSyntetyczne> {
 public:
  static constexpr LONG kClassificationPart = 1;

  CCoKontaSyntetyczne();

  // Adds a row to the classification part, at the level that the length of its number gives.
  void AddClassificationRow(TextView number, const Variant& name);

  // IKontaSyntetyczne
  HRESULT Inicjuj(IFlgDataFactory* factory, TextView number) override;
  HRESULT InicjujEx(IFlgDataFactory* factory, TextView number, TextView old_number) override;
  HRESULT put_IdRokuObrotowego(LONG year_id) override;
  HRESULT UsunKontoSyntetyczne() override;
  HRESULT DodajKontoSyntetyczne(TextView name) override;
  HRESULT UaktualnijKontoSyntetyczne() override;
  HRESULT WczytajDomyslne(IFlgDataFactory* factory, LONG year_id, PKGrupa groups) override;
  HRESULT WczytajNaPodstawieInnegoRoku(IFlgDataFactory* factory, _Connection* source, LONG source_year_id,
                                       LONG target_year_id) override;

  // IFlgItem
  HRESULT CanEdit() override;

 protected:
  HRESULT PostFetch(const Variant& id) override;
  HRESULT OnValidate() override;
  int Edit(CWnd* parent) override;

 private:
  bool HasUnclassifiedAccounts(LONG year_id);
  void CompleteFromChart(LONG year_id);
  // `query` gives the columns `numer` and `nazwa`.
  void Fill(IFlgDataFactory* factory, LONG year_id, _Connection* source, TextView query);

  CString number_;
  CString old_number_;
  LONG year_id_ = 0;
  bool completes_from_chart_ = true;
};
