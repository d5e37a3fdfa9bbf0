#pragma once

#include "module/host/lists/flg_instynkt.h"
#include "module/host/lists/flg_lookup.h"

// The two ways to pick a registry. Neither offers a blocked one.

class CCoKartotekiWlasneLookup : public CComFlgLookup {
 public:
  // The context for Init when the user is only to browse: Enter on a row then opens its elements.
  static constexpr LONG kBrowse = 1;

  bool IsBrowsing() const { return context() == Variant(kBrowse); }

 protected:
  int ShowDialog(CWnd* parent) override;
  void FillRow(_Recordset* row) override;
};

// The registries whose names contain the typed text, those that begin with it first.
class CCoKartotekiPowiazaneInstynkt : public CComFlgInstynkt {
 protected:
  CString BuildQuery(TextView typed, LONG most) override;
};
