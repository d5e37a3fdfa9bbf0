#pragma once

#include <memory>
#include <vector>

#include "module/host/userfields/fo_definition.h"
#include "module/moduleui/dialogs/object_property_dlg.h"

class CFactoryObjectCustomPage;

// The form of one position of a grid of positions: the tabs of the position definition, bound to the
// position's object. OK checks the position, which is saved with its host; a refusal stands at its field.
class CFoPositionDlg : public CFlgObjectPropertyDlg {
 public:
  CFoPositionDlg(IFoObject& position, const CFactoryObjectDefinition& definition, TextView caption,
                 CWnd* owner);
  ~CFoPositionDlg() override;

  ui::DialogTemplate Template() const override;

 protected:
  // The pages' values are the position's already; it is checked, and saved with its host.
  bool HandleApply() override;
  HRESULT CheckObject() override;

 private:
  com::Ptr<IFoObject> position_;
  CString caption_;
  std::vector<std::unique_ptr<CFactoryObjectCustomPage>> pages_;
};
