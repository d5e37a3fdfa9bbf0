#include "platform/tessaran/hook_support.h"

namespace {

int control_users = 0;
int grid_users = 0;

}  // namespace

void CHookSupp::InitCtrlsDll() { ++control_users; }
void CHookSupp::InitGrid() { ++grid_users; }
void CHookSupp::TerminateGrid() { --grid_users; }

int CHookSupp::ControlUsers() { return control_users; }
int CHookSupp::GridUsers() { return grid_users; }
