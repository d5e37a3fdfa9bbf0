#include "app/components/userobjects/numbering.h"

#include "module/api/rights.h"
#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// The format's pattern with `number` in it.
CString NumberOf(_Connection* connection, LONG format_id, bool reserve) {
  if (reserve)
    Execute(connection, L"UPDATE sl_FormatNumeracji SET fn_Numer = fn_Numer + 1 WHERE fn_Id = %ld",
            format_id);
  const _RecordsetPtr format =
      Select(connection, L"SELECT fn_Wzorzec, fn_Numer FROM sl_FormatNumeracji WHERE fn_Id = %ld", format_id);
  if (format->IsEOF()) {
    throw _com_error(kErrNoNumberingFormat, CDrvSmartMessage(kErrNoNumberingFormat).Format());
  }
  const LONG number = format->GetValue(L"fn_Numer").ToLong() + (reserve ? 0 : 1);
  return base::Replace(format->GetValue(L"fn_Wzorzec").ToText(), L"%n", std::to_wstring(number));
}

HRESULT GiveNumber(IFlgDataFactory* factory, LONG format_id, bool reserve, CString* number) {
  if (!number) return E_POINTER;
  return com::Guarded([&] { *number = NumberOf(ActiveConnection(factory), format_id, reserve); });
}

void RequireDictionary(IFlgDataFactory* factory, LONG dictionary_id) {
  com::Require(
      Exists(ActiveConnection(factory), L"SELECT sl_Id FROM sl_Slownik WHERE sl_Id = %ld", dictionary_id),
      E_INVALIDARG);
}

}  // namespace

HRESULT FoNumbering::ReserveNumber(IFlgDataFactory* factory, IUnknown*, LONG format_id, CString* number) {
  return GiveNumber(factory, format_id, true, number);
}

HRESULT FoNumbering::PredictNumber(IFlgDataFactory* factory, IUnknown*, LONG format_id, CString* number) {
  return GiveNumber(factory, format_id, false, number);
}

HRESULT FoDictionary::CheckRights(IFlgItem*, IFlgDataFactory* factory, LONG dictionary_id) {
  return com::Guarded([&] {
    RequireDictionary(factory, dictionary_id);
    return InstanceOf(factory)->CheckPermission(kRightDictionaries, nullptr);
  });
}

HRESULT FoDictionary::AddEntry(IFlgItem* host, IFlgDataFactory* factory, LONG dictionary_id, TextView name,
                               LONG* entry_id) {
  if (!entry_id) return E_POINTER;
  return com::Guarded([&] {
    com::Check(CheckRights(host, factory, dictionary_id));
    const CString trimmed = base::Trim(name);
    com::Require(!trimmed.empty(), E_INVALIDARG);
    const LONG id = NewIdFor(factory, L"sl_SlownikPozycja");
    Execute(ActiveConnection(factory),
            L"INSERT INTO sl_SlownikPozycja (slp_Id, slp_IdSlownika, slp_Nazwa) VALUES (%ld, %ld, '%ls')", id,
            dictionary_id, SqlOkStringW(trimmed));
    *entry_id = id;
  });
}

HRESULT FoDictionary::GetChooser(LONG dictionary_id, IUnknown* instance, GUID* chooser, Variant* list) {
  if (!chooser || !list) return E_POINTER;
  return com::Guarded([&] {
    RequireDictionary(DataFactoryOf(instance), dictionary_id);
    *chooser = CLSID_FoDictionary;
    *list = dictionary_id;
  });
}

}  // namespace app
