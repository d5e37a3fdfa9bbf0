#include "app/components/lists/flag_chooser.h"

#include "module/host/flags/flag_queries.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/data/cell_format.h"
#include "platform/ui/controls/lists.h"

namespace app {
namespace {

constexpr UINT kFlagChooserDialog = 30103;

struct FlagChoice {
  LONG flag_id;
  CString comment;
};

// In the colours of a list's flag column.
std::vector<ui::ListItem> FlagItems(_Recordset* flags) {
  const CellFormat column({.cell = CellType::kFlag}, adInteger);
  std::vector<ui::ListItem> items;
  for (_Recordset& flag : CRsRange(flags)) {
    items.push_back({flag.GetValue(L"flg_Text").ToText(), flag.GetValue(L"flg_Id").ToLong(), ui::Icon::kFlag,
                     column.FlagColor(flag.GetValue(L"flg_Numer"))});
  }
  return items;
}

class FlagDialog : public CFlgDialog {
 public:
  FlagDialog(std::vector<ui::ListItem> flags, bool with_comment, FlagChoice& choice, CWnd* owner)
      : CFlgDialog(kFlagChooserDialog, owner),
        flags_(std::move(flags)),
        with_comment_(with_comment),
        choice_(choice) {
    OnControl(FlagChooser::kFlags, ui::Event::kChosen, [this] { SendCommand(IDOK); });
  }

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> fields = {ui::Field(L"&Flaga:", ui::ListBox(FlagChooser::kFlags).Height(7).Grow())};
    if (with_comment_) fields.push_back(ui::Field(L"&Komentarz:", ui::Memo(FlagChooser::kComment)));
    return {.caption = L"Flagi własne",
            .body = ui::Card(ui::Form(std::move(fields))),
            .buttons = ui::OkCancelButtons(),
            .size = {440, 0}};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    auto& list = Get<CListBox>(FlagChooser::kFlags);
    list.ResetContent();
    for (const ui::ListItem& flag : flags_) list.AddItem(flag);
    if (!list.SelectData(choice_.flag_id)) list.SetCurSel(0);
    if (!with_comment_) return;
    DLV_MaxChars(dx, FlagChooser::kComment, kFlagCommentLength);
    DLX_Text(dx, FlagChooser::kComment, choice_.comment);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    if (!DSX_CBIdent(dx, FlagChooser::kFlags, choice_.flag_id))
      dx.AddError(FlagChooser::kFlags, L"Wybierz flagę.");
    if (with_comment_) DSX_Text(dx, FlagChooser::kComment, choice_.comment);
  }

 private:
  std::vector<ui::ListItem> flags_;
  bool with_comment_;
  FlagChoice& choice_;
};

}  // namespace

HRESULT FlagChooser::Choose(IFlgInstance* instance, _Recordset* flags, LONG /*group*/, bool single_object,
                            LONG* flag_id, CString* comment) {
  if (!instance || !flags || !flag_id || !comment) return E_POINTER;
  return com::Guarded([&] {
    FlagChoice choice{*flag_id, *comment};
    FlagDialog dialog(FlagItems(flags), single_object, choice, CurrentWindow(instance));
    if (dialog.DoModal() != IDOK) return S_FALSE;
    *flag_id = choice.flag_id;
    *comment = std::move(choice.comment);
    return S_OK;
  });
}

}  // namespace app
