#include "platform/tessaran/error_info.h"

#include "platform/tessaran/messages.h"

CGetErrorInfo::CGetErrorInfo(HRESULT code) {
  const com::ErrorInfo* info = com::PeekErrorInfo(code);
  const bool described = info && !info->description.empty();
  description_ = described ? info->description : CDrvSmartMessage(code).Format();
}
