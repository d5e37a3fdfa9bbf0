#include "module/moduleui/dialogs/form_file.h"

#include <pugixml.hpp>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/com/dispatch.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/window.h"

std::filesystem::path CFlgObjectPropertyConfig::FormFilePath(TextView prog_id) {
  return base::UserDataDirectory() / "Dravik" / "Dravik QX" / (base::ToUtf8(prog_id) + ".xml");
}

void CFlgObjectPropertyConfig::Load() {
  CString prog_id;
  if (FAILED(ProgIDFromCLSID(object_.GetCLSID(), &prog_id))) return;
  for (const CString& name : ReadControllers(FormFilePath(prog_id))) RunController(name);
}

std::vector<CString> CFlgObjectPropertyConfig::ReadControllers(const std::filesystem::path& file) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(file.c_str());
  if (parsed.status == pugi::status_file_not_found) return {};
  if (!parsed) {
    ShowProblem(L"Plik formularza jest uszkodzony i został pominięty.",
                base::Format(L"%s, pozycja %ld: %s", base::FromUtf8(file.string()), parsed.offset,
                             base::FromUtf8(parsed.description())));
    return {};
  }
  std::vector<CString> names;
  for (const pugi::xml_node node : document.child("Form").children("Controlers")) {
    names.push_back(base::FromUtf8(node.attribute("ProgId").value()));
  }
  return names;
}

void CFlgObjectPropertyConfig::RunController(const CString& name) {
  const HRESULT hr = com::Guarded(
      [&] { com::Call(com::Create<IDispatch>(name), L"Inicjuj", {Variant(object_.GetQXAObject())}); });
  if (SUCCEEDED(hr)) return;
  const CGetErrorInfo error(hr);
  ShowProblem(base::Format(L"Nie udało się uruchomić kontrolera formularza „%s”.", name),
              error.Description());
}

void CFlgObjectPropertyConfig::ShowProblem(TextView text, TextView details) {
  TipMsgBox(&sheet_, text, L"Błąd", MB_ICONERROR, details);
}
