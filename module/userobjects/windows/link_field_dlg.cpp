#include "module/userobjects/windows/link_field_dlg.h"

#include "module/resources/fo_dialogs.h"

CFactoryObjectLinkBaseDlg::CFactoryObjectLinkBaseDlg() {
  OnControl(kControlFoValue, ui::Event::kClicked, [this] {
    try {
      OnLinkClicked();
    } catch (const _com_error& error) {
      ShowFailure(error);
    }
  });
}

bool CFactoryObjectLinkBaseDlg::OnLinkClicked() {
  const CString& name = field().GetNazwa();
  const auto events = com::Query<IFoScriptEvents>(bound_);
  // Told of every click, whether or not the link may run.
  if (events) com::Ignore(events->LinkClicked(name));
  if (OwnerKind() == DefinitionKind::kUnbound) return false;
  com::Require(bound_, E_POINTER);
  if (GetContextState() == ObjectState::kNone) return false;

  const com::Ptr<IFoObject> host = Host();
  CString sql = dynamic_cast<const IFactoryObjectFieldSelect&>(field()).GetSql();
  dynamic_cast<IFieldWithDynamicSqlCalc&>(field()).ApplySqlParameters(host, sql);
  if (events) {
    bool allowed = true;
    com::Check(events->BeforeLink(name, sql, &allowed));
    if (!allowed) return false;
  }
  const bool ran = dynamic_cast<ILinkClickedNotifier&>(field()).OnLinkClicked(host, sql);
  if (events) com::Check(events->AfterLink(name, sql, !ran));
  return ran;
}

ui::Item CFactoryObjectFieldLinkDlg::ValueItem() const {
  return ui::Link(kControlFoValue, field().GetNazwaOkno());
}

ui::Item CFactoryObjectFieldButtonDlg::ValueItem() const {
  return ui::Row({ui::Button(kControlFoValue, field().GetNazwaOkno()), ui::Stretch()});
}
