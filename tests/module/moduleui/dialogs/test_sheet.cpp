#include "tests/module/moduleui/dialogs/test_sheet.h"

namespace test::dialogs {
namespace {

constexpr tagDataInfo kDataSets[] = {
    {0, 0, 0, L"Till", L"t_Till", L"t_Id"},
    {1, 1, 0, L"Drawer", L"t_Drawer", L"d_Id", L"d_Till", L"*", L"", lmLate, jmRight},
};

}  // namespace

Till::Till(LONG qx_type)
    : CComFlgObjectFO({.clsid = kClsid, .data_sets = kDataSets, .lock_type = 901, .qx_type = qx_type}) {}

HRESULT Till::PrepareTv2Menu(ui::Menu& result) {
  result = script_menu;
  return result.empty() ? E_FAIL : S_OK;
}

HRESULT Till::OnValidate() {
  com::Ignore(ValidateRequired(L"t_Symbol", kMainPage, kSymbol, L"Podaj symbol.", kMainPart, E_FAIL));
  com::Ignore(ValidateRequired(L"t_City", kOtherPage, kCity, L"Podaj miasto.", kMainPart, E_FAIL));
  if (more_checks) more_checks();
  return first_error();
}

TillPage::TillPage(Till& till, UINT template_id) : CFlgObjectPropertyPage(&till, template_id) {
  BindField(kSymbol, template_id == kMainPage ? L"t_Symbol" : L"t_City");
  if (template_id == kMainPage) BindField(kLimit, L"t_Limit");
}

ui::DialogTemplate TillPage::Template() const {
  if (template_id() != kMainPage) return {L"Inne", ui::Form({ui::Field(L"&Miasto:", ui::Edit(kCity))})};
  return {L"Podstawowe", ui::Form({ui::Field(L"&Symbol:", ui::Edit(kSymbol)),
                                   ui::Field(L"&Limit:", ui::AmountEdit(kLimit))})};
}

void TillPage::OnLoadData(CFlgDataExchange& dx) {
  if (on_load) on_load();
  CFlgObjectPropertyPage::OnLoadData(dx);
}

void TillPage::OnSaveData(CFlgDataExchange& dx) {
  if (on_save) on_save();
  CFlgObjectPropertyPage::OnSaveData(dx);
}

TillSheet::TillSheet(Till& till, CWnd* owner, int initial_page)
    : CFlgObjectPropertyDlg(&till, kSheet, owner, initial_page),
      main(till, kMainPage),
      other(till, kOtherPage) {
  AddPage(main);
  AddPage(other);
}

SheetTest::SheetTest() {
  Sql(LR"(
    CREATE TABLE t_Till (t_Id int NOT NULL PRIMARY KEY, t_Symbol varchar(10) NULL, t_City varchar(30) NULL,
                         t_Limit money NULL)
    CREATE TABLE t_Drawer (d_Id int NOT NULL PRIMARY KEY, d_Till int NOT NULL, d_Name varchar(30), d_Cash money)
    INSERT INTO t_Till VALUES (1, 'K1', 'Opole', 100)
    INSERT INTO t_Drawer VALUES (1, 1, 'górna', 10), (2, 1, 'dolna', 250))");
  com::Check(till_->Fetch(factory(), 1));
  com::Check(till_->LockItem());
}

int SheetTest::Run(CDialog& dialog, std::function<void(Window&)> script) {
  user_.ExpectDialog([&](Window& window) {
    script(window);
    if (window.IsOpen()) window.Click(IDCANCEL);
  });
  return dialog.DoModal();
}

}  // namespace test::dialogs
