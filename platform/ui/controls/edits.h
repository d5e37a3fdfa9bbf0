#pragma once

#include <optional>

#include "platform/base/date_time.h"
#include "platform/base/money.h"
#include "platform/ui/window.h"

class QLineEdit;

// One line of text. Reports Event::kChanged, Event::kFocusGained and Event::kFocusLost.
class CEdit : public CWnd {
 public:
  enum class Align { kLeft, kCenter, kRight };

  explicit CEdit(Align align = Align::kLeft);

  CString GetWindowText() const override;
  void SetWindowText(TextView text) override;
  // Limits what the user types. A longer text set by the program stays whole.
  void LimitText(int characters);
  // A hint shown while the edit is empty.
  void SetPlaceholder(TextView text);
  void SelectAll();
  // Puts the caret after the text, with nothing selected.
  void MoveCaretToEnd();

 protected:
  void ApplyState(bool enabled, bool read_only) override;
  // The user changed the text or left the edit. The base tells the parent.
  virtual void OnEdited();
  virtual void OnLeft();
  // Only texts that match the regular expression can be typed.
  void SetPattern(TextView pattern);
  // A button inside the edit, which F4 presses too. It is hidden while the edit is read-only.
  void AddButton(ui::Icon icon, TextView tip, std::function<void()> action);
  QLineEdit* line_edit() const;
};

// Several lines of text, divided by line feeds. Tab leaves it. Reports Event::kChanged.
class CMemo : public CWnd {
 public:
  CMemo();

  CString GetWindowText() const override;
  void SetWindowText(TextView text) override;
  // Limits what the user types or pastes.
  void LimitText(int characters) { limit_ = characters; }

 protected:
  void ApplyState(bool enabled, bool read_only) override;

 private:
  void OnEdited();

  std::optional<int> limit_;
  // Before the latest change.
  int length_ = 0;
};

// The edits below give nothing both when they are blank and when their text is no value.

// A whole number.
class CNumberEdit : public CEdit {
 public:
  CNumberEdit();

  std::optional<LONG> GetNumber() const;
  void SetNumber(std::optional<LONG> number);
};

// An amount such as "1 234,50". A point is taken for the comma.
class CAmountEdit : public CEdit {
 public:
  explicit CAmountEdit(int decimals = 2);

  std::optional<base::Money> GetAmount() const;
  void SetAmount(std::optional<base::Money> amount);
  int decimals() const { return decimals_; }

 protected:
  void OnLeft() override;

 private:
  int decimals_;
};

// A day such as "31.12.2026", typed (also as 2026-12-31) or picked from a calendar.
class CDateEdit : public CEdit {
 public:
  CDateEdit();

  std::optional<base::DateTime> GetDate() const;
  void SetDate(std::optional<base::DateTime> date);

 protected:
  void OnLeft() override;

 private:
  void ShowCalendar();
};
