#pragma once

#include "platform/ado/ado.h"

// What a program without the transfer wizard asks of the opening balance (CLSID_CoBilansOtwarcia).
struct IPrzenoszenieBO : com::Interface<"{1486CCD5-1097-45A2-A0F9-92519895E8B2}"> {
  // Carries the previous year's closing balance into the balance of the year that `instance` has open, as
  // IBilansOtwarcia::Importuj does after a wizard that was left at every choice it starts with: all the
  // accounts that can be carried, those with irregular settlements too, settlement accounts on both sides,
  // and no editor afterwards. Each account is saved on its own; the report tells how each one went. Fails
  // as Importuj does, with the transfer's own failure, and with kErrBOPrzeniesienieNiepelne when an account
  // that was to be carried could not be.
  virtual HRESULT PrzeniesWszystkieKonta(IUnknown* instance) = 0;
  // The report of the last transfer, which the balance keeps: "Konto", "NazwaKonta", "Stan"
  // (StanPrzeniesieniaBO) and "Opis", one row for each account handled. Null before the first.
  virtual HRESULT PodajRaportPrzeniesienia(_RecordsetPtr* report) = 0;
};
