#pragma once

#include "module/host/userfields/pola_wlasne.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The command that edits the value of the chosen own field; Enter and a double click give it too.
inline constexpr UINT kCmdEdytujWartosc = 13328;

// The decimals of an own amount field by its precision: as many up to 4, and four fewer above.
int DecimalsOfAmount(LONG format);

// The own fields of one data object as a list: each field's name, its value as text and whether it is
// required, and an editor of the chosen field's value, by its type. The values go to the object, which keeps
// them until it is saved. The list keeps its layout under the name of the kind of object.
class CPolaWlasneCnt : public CListCnt {
 public:
  explicit CPolaWlasneCnt(IFlgPolaWlasne* own_fields);
  ~CPolaWlasneCnt() override;

  // Reads the fields anew; the first call also makes the list in the slot of `page`.
  LONG Inicjuj(CWnd& page, UINT slot_id);
  // The value of the field at `index` as the list shows it.
  void FormatujWartosc(LONG index, Variant& value) const;
  // Runs the editor of the chosen field. Answers whether a value was changed.
  bool OnEdytujWartosc();
  // A read-only list shows the values but edits none.
  void SetEditable(bool editable) { editable_ = editable; }

 private:
  _RecordsetPtr BuildRows() const;
  void Configure(LONG object_type);

  com::Ptr<IFlgPolaWlasne> own_fields_;
  _RecordsetPtr rows_;
  bool configured_ = false;
  bool editable_ = true;
};
