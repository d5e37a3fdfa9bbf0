#pragma once

#include "module/moduleui/dialogs/object_dlg.h"
#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/tessaran/windows/cells/cell_table.h"

// The window in which a year's opening balance is entered: the accounts with their debit and credit
// amounts, their totals and the difference between them, and the commands that reach an account's
// settlements, its currency amounts and the clearing of entries. "Zapisz" saves the balance. The grid keeps
// its rules; the window lays it out, tells its commands and counts the balance as changed whenever the grid
// reports a change.
class CBilansOtwarciaDlg : public CFlgObjectDlg, private BOEditGridHost {
 public:
  CBilansOtwarciaDlg(CCoBilansOtwarcia& balance, CWnd* parent);
  ~CBilansOtwarciaDlg() override;

  ui::DialogTemplate Template() const override;
  CBOEditGrid& grid() { return grid_; }
  // Whether anything in the balance was changed while the window was open.
  bool PozycjeZmienione() const { return positions_changed_; }

  bool OnContextMenu(std::optional<ui::Point> position) override;

 protected:
  void SubclassControls() override;
  bool HandleApply() override;
  void OnRefreshDlg() override;

 private:
  // BOEditGridHost
  void PokazWiersze() override { table_.ShowRows(); }
  void PokazKomorki() override { table_.ShowCells(); }
  void ZglosZmiane() override;
  CWnd* Okno() override { return this; }
  com::Ptr<IFlgProgress> Postep() override { return com::Query<IFlgProgress>(balance_.GetInstance()); }

  CString TitleOfYear() const;
  bool CanDelete() const;
  void UsunWszystkieZapisy();
  void UsunZapisyKonta();
  void ReportDeleteResult(HRESULT hr);
  bool Ask(TextView text);
  bool AmountCellOfRow(bool settlement) const;

  CCoBilansOtwarcia& balance_;
  CBOEditGrid grid_{balance_};
  CCellTable table_{grid_, grid_};
  _RecordsetPtr accounts_;
  // As the header says when the window opened, for an editable window only.
  bool approved_ = false;
  bool positions_changed_ = false;
};

// Registers the windows of the opening balance with OknaBilansuOtwarcia().
void ZarejestrujOknaBilansuOtwarcia();
