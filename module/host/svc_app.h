#pragma once

#include "platform/base/types.h"
#include "platform/ui/message_box.h"

// The application object that every service module of the product line has: its start-up and shut-down.
class CFlgSvcApp {
 public:
  explicit CFlgSvcApp(TextView name) : name_(name) {}

  void InitInstance();
  void ExitInstance();

  // Where the application's settings belong; the profile name is empty until start-up.
  static TextView RegistryKey() { return L"Dravik\\Dravik QX"; }
  const CString& ProfileName() const { return profile_name_; }

  // A message box under the host's caption. A style that names no icon gets the exclamation mark.
  static int DoMessageBox(TextView text, UINT style = MB_OK, HWND owner = nullptr);

 private:
  void SetupRegistry();

  CString name_;
  CString profile_name_;
};
