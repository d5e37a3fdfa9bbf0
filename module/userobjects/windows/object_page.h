#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "module/host/userfields/fo_definition.h"
#include "module/moduleui/dialogs/property_page.h"
#include "module/userobjects/windows/field_base_dlg.h"

// One tab of a user-defined object's definition as a page of its host's sheet: a dialog for each field that
// shows on tabs, in two columns, bound to the object that keeps the host's row of values. The page tells
// that object's script host when it is shown, left and loaded.
class CFactoryObjectPageBase : public CFlgObjectPropertyPage,
                               public CFactoryObjectWithElement<CFactoryObjectTabPage> {
 public:
  CFactoryObjectPageBase(CComFlgObject* object, UINT template_id);
  ~CFactoryObjectPageBase() override;

  ui::DialogTemplate Template() const override;
  CString GetCaption() const override;
  bool OnSetActivePage() override;
  bool OnKillActivePage() override;
  void ApplyPage() override { SaveData(); }

  // Its place among the sheet's tabs, which the script host is told.
  LONG page_index() const { return page_index_; }
  void set_page_index(LONG index) { page_index_ = index; }
  const std::vector<boost::shared_ptr<CFactoryObjectFieldBaseDlg>>& panels() const { return panels_; }

  // The dialog of a field by its type and its definition's kind; null for a type that has none.
  static boost::shared_ptr<CFactoryObjectFieldBaseDlg> CreateFieldPanel(const IFactoryObjectField& field);
  // "FO.Grid.<definition>.<grid>": under this key a grid keeps its layout.
  static CString FormatGridConfigKey(TextView definition, TextView grid);

 protected:
  using Bound = CFactoryObjectWithElement<CFactoryObjectTabPage>;

  void OnInitDialog() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  // The fields that get a dialog, in their order.
  std::vector<IFactoryObjectField*> ShownFields() const;
  void AddFieldPanel(IFactoryObjectField& field);
  enum class Notice { kActivated, kDeactivated, kLoaded };
  void Notify(Notice notice);

  std::vector<boost::shared_ptr<CFactoryObjectFieldBaseDlg>> panels_;
  LONG page_index_ = 0;
};

class CFactoryObjectCustomPage final : public CFactoryObjectPageBase {
 public:
  explicit CFactoryObjectCustomPage(IUnknown* object);
};
