#pragma once

#include "platform/com/variant.h"

// A fiscal year's parameters: its special accounts, and how the accounts of registry elements are named.
struct IKontaSpecjalne : com::Interface<"{3406962C-8F81-449D-B9DA-0BAE6B02EC33}"> {
  // Set it before New or Fetch to work in another year than the current one. The id that Fetch is passed
  // counts only with a host that keeps no current year.
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;
  // The naming method of a source kind.
  virtual HRESULT get_Sposob(LONG source_kind, LONG* method) = 0;
  virtual HRESULT put_Sposob(LONG source_kind, LONG method) = 0;
  // The SQL expression by which that method names an element.
  virtual HRESULT get_SposobPole(LONG source_kind, CString* expression) = 0;
};

// The object through which a host without a current fiscal year lets the user choose one, in its Edit.
struct IParametryRokuObrotowego : com::Interface<"{FB4DE0A1-1916-4788-A5D8-0122E45765A8}"> {
  virtual HRESULT put_ChoosingYear(bool choosing) = 0;
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
};
