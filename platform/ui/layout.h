#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/icons.h"
#include "platform/ui/window.h"

// What a window holds, as a value:
//
//   ui::Form({
//       ui::Field(L"&Numer:", ui::Edit(kNumer).Width(20)),
//       ui::Field(L"N&azwa:", ui::Edit(kNazwa)),
//       ui::Check(kRozrachunkowe, L"Konto &rozrachunkowe"),
//   })
//
// The tab order is the order of declaration. In a text, & marks the mnemonic.
namespace ui {

// The id of a label that nobody looks up.
inline constexpr UINT kNoId = 0;

class Item {
 public:
  enum class Kind {
    kControl,
    kSlot,
    kStretch,
    kSeparator,
    kRow,
    kWrap,
    kColumn,
    kForm,
    kField,
    kCard,
    kScroll
  };

  // Takes the spare room of its row or column, in proportion to `weight`. An item that holds something that
  // grows in that direction needs no weight of its own.
  Item Grow(int weight = 1) const;
  // As wide as so many digits, in place of filling its line. With Grow it is the least width.
  Item Width(int characters) const;
  // At least as high as so many lines of text.
  Item Height(int lines) const;
  // Free room around a row, a column or a form.
  Item Margins(int horizontal, int vertical) const;
  // The gap between the items of a row or a column.
  Item Spacing(int pixels) const;

  // For controls.
  Item Tip(TextView text) const;
  Item WithFont(Font font) const;
  Item ReadOnly() const;
  Item Hidden() const;
  Item Setup(std::function<void(CWnd&)> step) const;
  // For a label: its mnemonic leads to the child window that the slot `slot_id` comes to hold.
  Item For(UINT slot_id) const;

  // The description itself, which the functions below fill in.
  Kind kind = Kind::kColumn;
  UINT id = kNoId;
  CString text;
  std::vector<Item> children;
  std::function<std::unique_ptr<CWnd>()> make;
  std::vector<std::function<void(CWnd&)>> setup;
  int grow = 0;
  int width = 0;
  int height = 0;
  Size margins;
  std::optional<int> spacing;
  UINT label_for = kNoId;
};

// Arrangements. A column keeps its items at the top and a row at the left, unless one of them grows.
Item Row(std::vector<Item> items);
Item Column(std::vector<Item> items);
// A row that goes on in the next line where its items do not fit, as a strip of links or filters should in
// a narrow window. A stretch keeps what follows it to the right of its line.
Item Wrap(std::vector<Item> items);
// Fields with their labels aligned. Any other item stands under the fields.
Item Form(std::vector<Item> fields);
// The label's mnemonic leads to the first input of `content`. Outside a form the two stand side by side.
Item Field(TextView label, Item content, UINT label_id = kNoId);
// A section under a heading.
Item Group(TextView title, Item content);
// On a white ground with a thin border.
Item Card(Item content);
// Gets scroll bars when there is less room than the content needs.
Item Scroll(Item content);
// Spare room.
Item Stretch();
// A thin line across its row or column.
Item Separator();
// The place of a child window, such as a grid or a page: see CWnd::PlaceChild. Empty, it takes no room.
Item Slot(UINT id);

// Pixels of so many dialog units, which follow the windows' font: a horizontal unit is a quarter of its
// average character's width, a vertical one an eighth of its height. Without windows, a unit is a pixel.
Size DialogUnitsToPixels(Size units);

// Any control class whose constructor makes its widget.
template <class Control, class... Args>
Item Custom(UINT id, Args... args) {
  return {.kind = Item::Kind::kControl, .id = id, .make = [=] { return std::make_unique<Control>(args...); }};
}

// controls/labels.h
Item Label(TextView text, UINT id = kNoId);               // CStatic
Item Paragraph(TextView text, UINT id = kNoId);           // CStatic that wraps
Item Notice(UINT id, Severity = Severity::kInformation);  // CNotice

// controls/buttons.h
Item Button(UINT id, TextView text, Icon icon = Icon::kNone);  // CButton
Item Link(UINT id, TextView text, Icon icon = Icon::kNone);    // CHyperLink
Item Check(UINT id, TextView text);                            // CCheckBox
// Radio buttons of one row, column or form exclude each other.
Item Radio(UINT id, TextView text);  // CCheckBox

// controls/edits.h
Item Edit(UINT id);                          // CEdit
Item CenteredEdit(UINT id);                  // CEdit
Item Memo(UINT id, int lines = 3);           // CMemo
Item NumberEdit(UINT id);                    // CNumberEdit
Item AmountEdit(UINT id, int decimals = 2);  // CAmountEdit
Item DateEdit(UINT id);                      // CDateEdit
// controls/lookup_edit.h
Item LookupEdit(UINT id);  // CLookupEdit

// controls/lists.h
Item Combo(UINT id);      // CComboBox
Item ComboLink(UINT id);  // CComboBox that looks like a link, for filter panes
Item ListBox(UINT id);    // CListBox
Item SideBar(UINT id);    // CListBox with large rows, for navigation

}  // namespace ui
