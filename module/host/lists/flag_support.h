#pragma once

#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/refresh.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/commands/menu.h"

// The flags of one list window: its flag column, the comment, and the commands that flag the selected rows.
// The grid needs a CellType::kFlag column and the columns flg_Text, flw_Komentarz and flw_IdFlagi. Failures
// are raised.
class CUtFlagSupport {
 public:
  // Rows are locked as objects of `object_type` (0: not at all), and their change is announced for `clsid`.
  CUtFlagSupport(IFlgInstance* instance, LONG group, LONG object_type, const CLSID& clsid,
                 LONG extra_lock_id = 0);
  virtual ~CUtFlagSupport() = default;

  // Rows that cannot be changed are skipped, and the reasons are shown afterwards.
  void UstawFlage(CBaseCnt& cnt, HWND owner) { WykonajFlagowanie(cnt, true, owner); }
  void UsunFlage(CBaseCnt& cnt, HWND owner) { WykonajFlagowanie(cnt, false, owner); }

  // The group's flg_Id, flg_Numer and flg_Text, in a recordset with a position of its own. They are read
  // once, unless `reload` is set.
  _RecordsetPtr PodajFlagi(bool reload = false);
  // Gives the flag column the names of the flags and applies the configuration. False without such a column.
  bool WypelnijListeFlag(CBaseCnt& cnt);
  // Shows the comment of the current row's flag, if it has one.
  void TekstKomentarza(CBaseCnt& cnt);
  // When the notice says that the flags themselves changed: reads them again, refills `filter_pane`, which
  // may be null, and the flag column, and answers true.
  bool KonfigurujGrid(CFlgDialog* filter_pane, CBaseCnt& cnt, const REFRESH_DATA& notice);

  const CLSID& object_class() const { return clsid_; }

 protected:
  // A refusal is shown.
  virtual bool SprawdzUprawnienia(HWND owner);
  virtual LONG PodajIdObiektu(CBaseCnt& /*cnt*/, LONG row_id) { return row_id; }

 private:
  class Command;

  void WczytajFlagi(bool reload);
  void WykonajFlagowanie(CBaseCnt& cnt, bool set, HWND owner);

  IFlgInstancePtr instance_;
  LONG group_;
  LONG object_type_;
  CLSID clsid_;
  LONG extra_lock_id_;
  _RecordsetPtr flags_;
};

// Makes `window` carry out the flag commands, the keys for them aside, and its container's two flag messages.
// All three must live equally long.
void RouteFlagCommands(CWnd& window, CBaseCnt& cnt, CUtFlagSupport& flags);

// The two commands, for a window's menus and its keys.
ui::MenuItem SetFlagMenuItem();
ui::MenuItem RemoveFlagMenuItem();
ui::Accelerators FlagAccelerators();
