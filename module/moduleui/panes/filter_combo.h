#pragma once

#include "platform/com/stream.h"
#include "platform/tessaran/windows/dialog/data_exchange.h"
#include "platform/ui/controls/lists.h"

class CUtFlagSupport;

// A combo box of a filter pane or a look-up dialog, whose choice stands for a condition. The choice outlives
// the control. A pane drives its parts itself; a dialog calls Watch, FillCombo and DodajWarunek.
class FilterCombo {
 public:
  // The choice that lets every row through.
  static constexpr LONG kAll = -2;

  virtual ~FilterCombo() = default;

  UINT control_id() const { return control_id_; }
  LONG selection() const { return selection_; }
  // The control shows it after the next FillCombo.
  void Select(LONG selection) { selection_ = selection; }
  void Reset() { selection_ = default_; }

  // From the dialog's constructor: takes over what the user picks, and then calls `changed`.
  void Watch(CWnd& dialog, std::function<void()> changed = {});
  // From OnLoadData. A choice that is no longer offered gives way to the default.
  void FillCombo(CFlgDataExchange& dx);

  // Empty when the choice limits nothing.
  virtual CString BuildCondition() const = 0;
  // Joins the condition to `where`.
  void DodajWarunek(CString& where) const;

  // Four bytes. A null stream gives the default; a state older than the part is not read.
  void Load(IStream* stream, LONG version = 1);
  void Save(IStream* stream) const;

 protected:
  FilterCombo(UINT control_id, LONG default_selection, LONG first_version);

  virtual std::vector<ui::ListItem> Items() = 0;

 private:
  UINT control_id_;
  LONG default_;
  LONG first_version_;
  LONG selection_;
};

// A fixed list of choices.
class FilterChoice : public FilterCombo {
 public:
  struct Option {
    CString text;
    LONG value = kAll;
    CString condition;
  };

  FilterChoice(UINT control_id, std::vector<Option> options, LONG default_selection = kAll,
               LONG first_version = 0);

  CString BuildCondition() const override;

 protected:
  std::vector<ui::ListItem> Items() override;

 private:
  std::vector<Option> options_;
};

// The flags of a list, as a condition on flw_IdFlagi. The choice kNoId stands for the rows without a flag.
class CFilterFlagaImpl : public FilterCombo {
 public:
  CFilterFlagaImpl(UINT control_id, CUtFlagSupport& flags, LONG first_version = 0);

  CString BuildCondition() const override;

 protected:
  std::vector<ui::ListItem> Items() override;

 private:
  CUtFlagSupport& flags_;
};
