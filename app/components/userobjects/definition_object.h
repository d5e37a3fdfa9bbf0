#pragma once

#include "module/api/userobjects/user_objects.h"
#include "module/host/object/flg_object.h"

namespace app {

// CLSID_FoDefinition: one row of fo_ObiektDefinicja, fetched by fod_Id, with its tabs as part 1, in
// foz_Kolejnosc order, and the fields of all of them as part 2. It is only read.
class FoDefinitionObject : public com::Extends<CComFlgObject, IFoDefinitionProperties> {
 public:
  static constexpr LONG kTabsPart = 1;
  static constexpr LONG kFieldsPart = 2;

  FoDefinitionObject();

  HRESULT GetName(CString* name) override;
  HRESULT GetValueTable(CString* table) override;
  HRESULT GetKeyColumn(CString* column) override;
  HRESULT GetIdentifier(CString* identifier) override;
  HRESULT GetMessageSource(CString* source) override;
  HRESULT GetNumberingKind(LONG* kind) override;
  HRESULT GetNumberingFormat(LONG* format_id) override;
  HRESULT GetSkipIfEmpty(bool* skip) override;

 protected:
  HRESULT PostFetch(const Variant& id) override;

 private:
  HRESULT ReadText(TextView column, CString* text);
};

}  // namespace app
