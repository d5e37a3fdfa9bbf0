#pragma once

#include "platform/com/variant.h"
#include "platform/ui/controls/edits.h"

class QCompleter;

namespace ui {

struct LookupItem {
  Variant id;
  // What the edit shows once the item is chosen.
  CString text;
  // Shown beside the text in the list of suggestions.
  CString detail;
};

struct LookupSource {
  // The items to offer for what has been typed.
  std::function<std::vector<LookupItem>(const CString& typed)> suggest;
  // Lets the user pick from the whole list, which starts at `typed`; nothing when they give up.
  std::function<std::optional<LookupItem>(const CString& typed)> look_up;
};

}  // namespace ui

// A type-ahead edit with a look-up button (F4 or F2). It holds an item, or else a text that stands for none.
// Leaving it takes the item that the text names, or the only one offered. Reports Event::kChosen whenever
// the user has given it another item or left it without the one it had.
class CLookupEdit : public CEdit {
 public:
  CLookupEdit();

  void SetSource(ui::LookupSource source) { source_ = std::move(source); }

  // The id of the item; Null without one.
  const Variant& GetValue() const { return value_; }
  void SetValue(const Variant& id, TextView text);
  // Shows a text and drops the item.
  void SetWindowText(TextView text) override { SetValue(Variant::Null(), text); }

  // Settles what has been typed, as leaving the edit does. Answers false for a text that names no item.
  bool Commit();

 protected:
  void OnEdited() override;
  void OnLeft() override;

 private:
  void LookUp();
  void Choose(ui::LookupItem item);
  void ShowSuggestions();
  void FlagUnknownText(bool unknown);

  ui::LookupSource source_;
  std::vector<ui::LookupItem> suggestions_;
  QCompleter* completer_;
  Variant value_ = Variant::Null();
  // The user has typed since the value was last settled.
  bool typed_ = false;
  // The text has been settled and names no item.
  bool unknown_ = false;
};
