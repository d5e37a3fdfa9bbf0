#include "platform/ui/layout.h"

#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/controls/labels.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/lookup_edit.h"

namespace ui {
namespace {

using Kind = Item::Kind;

template <class Member, class Value>
Item With(Item item, Member Item::*member, Value value) {
  item.*member = value;
  return item;
}

}  // namespace

Item Item::Grow(int weight) const { return With(*this, &Item::grow, weight); }
Item Item::Width(int characters) const { return With(*this, &Item::width, characters); }
Item Item::Height(int lines) const { return With(*this, &Item::height, lines); }
Item Item::Spacing(int pixels) const { return With(*this, &Item::spacing, pixels); }
Item Item::For(UINT slot_id) const { return With(*this, &Item::label_for, slot_id); }

Item Item::Margins(int horizontal, int vertical) const {
  return With(*this, &Item::margins, Size{horizontal, vertical});
}

Item Item::Setup(std::function<void(CWnd&)> step) const {
  Item item = *this;
  item.setup.push_back(std::move(step));
  return item;
}

Item Item::Tip(TextView tip) const {
  return Setup([tip = CString(tip)](CWnd& control) { control.SetToolTip(tip); });
}

Item Item::WithFont(Font font) const {
  return Setup([font](CWnd& control) { control.SetFont(font); });
}

Item Item::ReadOnly() const {
  return Setup([](CWnd& control) { control.SetReadOnly(true); });
}

Item Item::Hidden() const {
  return Setup([](CWnd& control) { control.ShowWindow(false); });
}

Item Row(std::vector<Item> items) { return {.kind = Kind::kRow, .children = std::move(items)}; }
Item Column(std::vector<Item> items) { return {.kind = Kind::kColumn, .children = std::move(items)}; }
Item Wrap(std::vector<Item> items) { return {.kind = Kind::kWrap, .children = std::move(items)}; }
Item Form(std::vector<Item> fields) { return {.kind = Kind::kForm, .children = std::move(fields)}; }

Item Field(TextView label, Item content, UINT label_id) {
  return {.kind = Kind::kField, .id = label_id, .text = CString(label), .children = {std::move(content)}};
}

Item Group(TextView title, Item content) {
  return Column({Row({Label(title).WithFont(Font::kBold), Separator().Grow()}), std::move(content)});
}

Item Card(Item content) { return {.kind = Kind::kCard, .children = {std::move(content)}}; }
Item Scroll(Item content) { return {.kind = Kind::kScroll, .children = {std::move(content)}, .grow = 1}; }
Item Stretch() { return {.kind = Kind::kStretch, .grow = 1}; }
Item Separator() { return {.kind = Kind::kSeparator}; }
Item Slot(UINT id) { return {.kind = Kind::kSlot, .id = id}; }

Item Label(TextView text, UINT id) { return Custom<CStatic>(id, CString(text), false); }
Item Paragraph(TextView text, UINT id) { return Custom<CStatic>(id, CString(text), true); }
Item Notice(UINT id, Severity severity) { return Custom<CNotice>(id, severity).Hidden(); }

Item Button(UINT id, TextView text, Icon icon) { return Custom<CButton>(id, CString(text), icon); }
Item Link(UINT id, TextView text, Icon icon) { return Custom<CHyperLink>(id, CString(text), icon); }
Item Check(UINT id, TextView text) { return Custom<CCheckBox>(id, CString(text), CCheckBox::Look::kCheck); }
Item Radio(UINT id, TextView text) { return Custom<CCheckBox>(id, CString(text), CCheckBox::Look::kRadio); }

Item Edit(UINT id) { return Custom<CEdit>(id); }
Item CenteredEdit(UINT id) { return Custom<CEdit>(id, CEdit::Align::kCenter); }
Item Memo(UINT id, int lines) { return Custom<CMemo>(id).Height(lines); }
Item NumberEdit(UINT id) { return Custom<CNumberEdit>(id).Width(10); }
Item AmountEdit(UINT id, int decimals) { return Custom<CAmountEdit>(id, decimals).Width(17); }
Item DateEdit(UINT id) { return Custom<CDateEdit>(id).Width(14); }
Item LookupEdit(UINT id) { return Custom<CLookupEdit>(id); }

Item Combo(UINT id) { return Custom<CComboBox>(id); }
Item ComboLink(UINT id) { return Custom<CComboBox>(id, CComboBox::Look::kLink); }
Item ListBox(UINT id) { return Custom<CListBox>(id); }
Item SideBar(UINT id) { return Custom<CListBox>(id, CListBox::Look::kSideBar); }

}  // namespace ui
