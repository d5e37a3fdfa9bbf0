#pragma once

#include <filesystem>

#include "module/host/object/flg_object.h"

// The form file of a class of objects. It names the controllers, COM classes by ProgID or by class id, whose
// method Inicjuj is given the object's script object whenever its sheet opens:
//
//   <Form><Controlers ProgId="Firma.KontoForm"/></Form>
class CFlgObjectPropertyConfig {
 public:
  CFlgObjectPropertyConfig(CWnd& sheet, CComFlgObject& object) : sheet_(sheet), object_(object) {}

  static std::filesystem::path FormFilePath(TextView prog_id);

  // The file is optional. A broken file or a failing controller is shown, and the sheet opens without it.
  void Load();

 private:
  std::vector<CString> ReadControllers(const std::filesystem::path& file);
  void RunController(const CString& name);
  void ShowProblem(TextView text, TextView details);

  CWnd& sheet_;
  CComFlgObject& object_;
};
