#include "app/components/userobjects/record_lookup.h"

#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/controls/lists.h"

namespace app {
namespace {

constexpr UINT kRecordLookupDialog = 30110;
constexpr UINT kSearch = RecordLookup::kSearch;
constexpr UINT kRecords = RecordLookup::kRecords;

// The chosen record's columns.
constexpr LONG kNameColumn = 1;
constexpr LONG kNameLength = 256;

// A list longer than this is narrowed by typing.
constexpr LONG kMostShown = 200;

constexpr LONG kIdColumn = 0;
constexpr LONG kTextColumn = 1;
constexpr LONG kDescriptionColumn = 2;

class RecordLookupDlg : public CFlgDialog {
 public:
  RecordLookupDlg(const TypeAheadKind& kind, _Connection* connection, CString condition, TextView search,
                  CWnd* owner)
      : CFlgDialog(kRecordLookupDialog, owner),
        kind_(kind),
        connection_(connection),
        condition_(std::move(condition)),
        search_(search) {
    SetAsksBeforeDiscarding(false);
    OnControl(kSearch, ui::Event::kChanged, [this] { ShowRecords(); });
    OnControl(kRecords, ui::Event::kChosen, [this] { SendCommand(IDOK); });
  }

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> buttons = ui::OkCancelButtons();
    buttons.front() = ui::Button(IDOK, L"Wybierz");
    return {.caption = CString(kind_.title),
            .body = ui::Form({ui::Field(L"&Szukaj:", ui::Edit(kSearch)),
                              ui::Field(L"&Lista:", ui::ListBox(kRecords).Height(12).Grow())}),
            .buttons = std::move(buttons),
            .size = {480, 0}};
  }

  // The chosen record's row of records(); valid after IDOK.
  _Recordset* chosen() const { return records_; }

 protected:
  void OnLoadData(CFlgDataExchange& /*dx*/) override {
    Get<CEdit>(kSearch).SetWindowText(search_);
    ShowRecords();
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    const std::optional<LONG> chosen = Get<CListBox>(kRecords).GetSelectedData();
    if (!chosen) return dx.AddError(kRecords, L"Wybierz pozycję z listy.");
    records_->MoveFirst();
    records_->Move(*chosen);
  }

 private:
  // The records that hold the search text, the first of them selected, so that Enter takes it.
  void ShowRecords() {
    const CString typed = Get<CEdit>(kSearch).GetWindowText();
    const CString like = SqlLikeString(base::Trim(typed));
    CString where = base::Format(L"(%ls LIKE '%%%ls%%' OR %ls LIKE '%%%ls%%')", kind_.text, like,
                                 kind_.description, like);
    if (!condition_.empty()) where += base::Format(L" AND (%ls)", condition_);
    records_ =
        Select(connection_, L"SELECT TOP %ld %ls, %ls, %ls FROM %ls WHERE %ls ORDER BY %ls, %ls", kMostShown,
               kind_.id, kind_.text, kind_.description, kind_.from, where, kind_.searched, kind_.id);
    auto& list = Get<CListBox>(kRecords);
    list.ResetContent();
    LONG index = 0;
    for (_Recordset& record : CRsRange(records_)) {
      const CString description = record.GetValue(kDescriptionColumn).TextOr(L"");
      const CString text = record.GetValue(kTextColumn).TextOr(L"");
      list.AddItem({description.empty() ? text : text + L" – " + description, index++});
    }
    list.SetCurSel(list.GetCount() > 0 ? 0 : CItemList::kNone);
  }

  const TypeAheadKind& kind_;
  _ConnectionPtr connection_;
  CString condition_;
  CString search_;
  _RecordsetPtr records_;
};

}  // namespace

HRESULT RecordLookup::Init(IUnknown* instance, const Variant& context) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    connection_ = SelectConnection(instance);
    condition_ = context.vt() == VT_BSTR ? context.text() : CString();
  });
}

HRESULT RecordLookup::GetList(_RecordsetPtr* rows) {
  if (!rows) return E_INVALIDARG;
  *rows = chosen_;
  return chosen_ ? S_OK : E_POINTER;
}

HRESULT RecordLookup::Show(IUnknown* parent) {
  return com::Guarded([&] {
    com::Require(connection_, E_POINTER);
    chosen_ = ado::NewRecordset();
    chosen_->AppendField(L"ID", adInteger, sizeof(LONG));
    chosen_->AppendField(L"Nazwa", adVarChar, kNameLength);
    chosen_->OpenFabricated();
    RecordLookupDlg dialog(kind_, connection_, condition_, search_text_,
                           WindowOf(com::Query<IFlgWnd>(parent)));
    window_ = &dialog;
    const base::ScopeExit forget_window([this] { window_ = nullptr; });
    if (dialog.DoModal() != IDOK) return S_FALSE;
    chosen_->AddNew();
    chosen_->PutValue(kIdColumn, dialog.chosen()->GetValue(kIdColumn));
    chosen_->PutValue(kNameColumn, dialog.chosen()->GetValue(kTextColumn));
    chosen_->Update();
    return S_OK;
  });
}

}  // namespace app
