#pragma once

// What a module calls when it is loaded and unloaded. The toolkit is started by the host, so the control
// and grid libraries have no set-up of their own and only count the modules that use them.
class CHookSupp {
 public:
  static void InitCtrlsDll();
  static void InitGrid();
  static void TerminateGrid();

  static int ControlUsers();
  static int GridUsers();
};
