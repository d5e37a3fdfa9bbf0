#pragma once

#include "module/api/accounts/account_groups.h"
#include "platform/com/unknown.h"

struct _Connection;
struct IFlgDataFactory;

// A fiscal year's classification: the descriptions of its groups, subgroups and synthetic accounts. As a
// data object its id is the year's, and fetching it adds the rows that the chart's accounts lack.
struct IKontaSyntetyczne : com::Interface<"{F5098A48-C634-4B9F-AECE-2F2F5A8F8E3E}"> {
  // These choose the account, in the current year, for the three changes below.
  virtual HRESULT Inicjuj(IFlgDataFactory* factory, TextView number) = 0;
  virtual HRESULT InicjujEx(IFlgDataFactory* factory, TextView number, TextView old_number) = 0;
  // After either of them, for an account of another year.
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;

  // The rows of the account's group and subgroup come and go as they are needed.
  virtual HRESULT UsunKontoSyntetyczne() = 0;
  virtual HRESULT DodajKontoSyntetyczne(TextView name) = 0;
  // Moves the row of the old number to the new one.
  virtual HRESULT UaktualnijKontoSyntetyczne() = 0;

  // These add rows to a year, in the caller's transaction: the default ones of the groups, or those of a year
  // that is read over `source`, which may lead to another company.
  virtual HRESULT WczytajDomyslne(IFlgDataFactory* factory, LONG year_id, PKGrupa groups) = 0;
  virtual HRESULT WczytajNaPodstawieInnegoRoku(IFlgDataFactory* factory, _Connection* source,
                                               LONG source_year_id, LONG target_year_id) = 0;
};
