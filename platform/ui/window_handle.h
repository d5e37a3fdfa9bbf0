#pragma once

// How code that draws nothing names a window, for example as the owner of a message. It does not own
// the window, and null means none.
class CWnd;
using HWND = CWnd*;
