#include "module/chartui/parameters/klasyfikacja_kont_dlg.h"

#include "module/chartui/dialogs.h"
#include "module/chartui/fiscal_year.h"
#include "module/resources/parameter_dialogs.h"

namespace {

RowStyle LevelStyle(const RowValues& row) {
  const LONG level = row(L"pkk_Typ").LongOr(1) - 1;
  return {.bold = level == 0, .indent = level};
}

}  // namespace

CKlasyfikacjaKontDlg::CKlasyfikacjaKontDlg(CCoKontaSyntetyczne& classification, CWnd* owner)
    : CFlgObjectDlg(&classification, kDialogKlasyfikacjaKont, owner), classification_(classification) {
  SetFlxProfileSection(L"KlasyfikacjaKont");
  SetHelpTopic(L"KlasyfikacjaKont");
}

ui::DialogTemplate CKlasyfikacjaKontDlg::Template() const {
  return {
      .caption = L"Klasyfikacja kont – rok " + classification_.GetFieldString(L"robr_Symbol"),
      .body = ui::Column({
          ui::Paragraph(L"Zespoły, grupy i konta syntetyczne. Opis zmienia się dwukrotnym kliknięciem lub "
                        L"klawiszem F2.")
              .WithFont(ui::Font::kMuted),
          ui::Slot(kControlKlasyfikacja).Grow().Height(12),
      }),
      .buttons = ui::EditButtons(IsReadOnly()),
      .size = {720, 560}};
}

void CKlasyfikacjaKontDlg::SubclassControls() {
  const CDrvListInfo list{.title = L"Klasyfikacja kont",
                          .sort_column = L"pkk_Nr",
                          .multi_select = false,
                          .empty_text = L"W planie kont tego roku nie ma jeszcze kont syntetycznych.",
                          .row_style = LevelStyle};
  const CDrvColInfo columns[] = {
      {.expression = L"pkk_Nr", .caption = L"Numer", .width = 56, .indented = true},
      {.expression = L"pkk_Nazwa", .caption = L"Opis", .width = 240, .stretch = true, .editable = true},
      {.expression = L"pkk_Typ", .use = ColumnUse::kData},
  };
  const CDrvTableInfo tables[] = {{.key_column = L"pkk_Id"}};
  rows_.SetMainRecordset(classification_.GetRecordset(CCoKontaSyntetyczne::kClassificationPart));
  rows_.SetConfig(list, columns, tables, classification_.GetInstance(), L"KlasyfikacjaKont");
  rows_.Init(*this, kControlKlasyfikacja);
  if (classification_.CanEdit() == S_FALSE) {
    SetNotice(WhyChartIsReadOnly(
        ReadFiscalYearInfo(classification_.GetConnection(), classification_.GetObjectId())));
  }
}

bool CKlasyfikacjaKontDlg::HandleApply() { return rows_.CommitEdit() && CFlgObjectDlg::HandleApply(); }

int RunKlasyfikacjaKontDlg(CCoKontaSyntetyczne& classification, HWND parent) {
  return CKlasyfikacjaKontDlg(classification, parent).DoModal();
}
