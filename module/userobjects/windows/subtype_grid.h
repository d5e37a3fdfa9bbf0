#pragma once

#include <functional>
#include <optional>

#include "module/api/userobjects/user_objects.h"
#include "module/host/userfields/fo_field.h"

// The rules of a grid of positions, apart from the window that shows it (subtype_grid_dlg.h). Its rows are
// the field's recordset of positions, each named by its key, the first column: every step finds its row by
// that key, so that whatever moved the recordset's cursor in between does not matter. The script host hears
// of each change and may refuse it; without one every change is allowed. Failures are raised unless said.
class CFactoryObjectSubtypeGrid {
 public:
  // What became of a value typed into a cell.
  enum class CellResult { kTaken, kRefused, kInvalid };

  explicit CFactoryObjectSubtypeGrid(IFactoryObjectFieldSubtypeGrid& field);

  // The user-defined object whose positions these are: its script host and its positions' objects.
  void AttachHost(IUnknown* host);

  // Null until the field has opened its rows.
  _RecordsetPtr rows() const;
  // The row of the position with that key, from 1 in the recordset's order; 0 for none.
  LONG RowOf(const Variant& key) const;
  // The field of the position definition that the column holds; null for none.
  IFactoryObjectField* FieldOf(TextView column) const;

  // A value typed into a cell of the position with that key, or of a new one without a key. A refusal of the
  // script host and a failure write nothing; a failure is raised after the row has been put back.
  CellResult ValidateCell(const std::optional<Variant>& key, TextView column, const Variant& value);
  // The editable grid's deletion of a row in place.
  bool DeleteRow(const Variant& key);

  // The object of a new position, for its form; null without positions.
  com::Ptr<IFoObject> NewPosition() const;
  com::Ptr<IFoObject> PositionOf(const Variant& key) const;
  // A new position whose form was accepted becomes a row.
  bool AddPosition(IFoObject* position);
  // The position of that key, edited in its form, goes back into its row; a form given up is taken back.
  bool StoreEditedPosition(const Variant& key, IFoObject* position);
  void RevertPosition(const Variant& key, IFoObject* position);
  bool DeletePosition(const Variant& key);

  // A script's change of a value of `position`, whose row is `row`, while the grid asks about the position:
  // asked of the script host as a typed value is, then written into the position, whose fields that name it
  // follow. Answers whether it was taken; an unknown field is kErrPositionFieldNotFound.
  bool SetPositionValue(IFoObject& position, LONG row, TextView name, const Variant& value);
  // The definition of the positions.
  const CFactoryObjectDefinition& definition() const;

  // How the window that shows the grid shows a position's form; true when the user accepts it.
  using FormRunner = std::function<bool(IFoObject&)>;
  void SetFormRunner(FormRunner runner) { form_runner_ = std::move(runner); }
  // E_UNEXPECTED while no window shows the grid.
  bool RunForm(IFoObject& position) const;

  // Set while a typed value spreads to the positions' mirror and the fields that name it.
  bool in_validation() const { return in_validation_; }

 private:
  enum class Removal { kRow, kPosition };
  // Asks the script host about `position`, which its scripts see as a CQXAObiektDefiniowalnyPozycja for the
  // time of the question. Without a script host the answer is yes.
  using PositionQuestion = std::function<HRESULT(IFoScriptEvents&, IUnknown* script_position, bool*)>;
  bool AskAboutPosition(IFoObject& position, LONG row, const PositionQuestion& question);
  bool Remove(const Variant& key, Removal removal);
  // Puts the cursor on the row of that key; raises adErrNoCurrentRecord when there is none.
  void MoveTo(const Variant& key) const;
  Variant CurrentKey() const;
  // The position's values spread to the mirror and to the host's fields that name the grid.
  void Refresh();

  IFactoryObjectFieldSubtypeGrid& field_;
  CString source_;
  com::Ptr<IFoScriptEvents> events_;
  com::Ptr<IFoPositions> positions_;
  com::Ptr<IFoObject> host_;
  FormRunner form_runner_;
  bool in_validation_ = false;
};
