#include "module/host/scripts/component.h"

#include "module/api/class_ids.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"

namespace {

constexpr std::size_t kScriptHeaderSize = 16;
constexpr std::size_t kMaxScriptSize = 10000;

}  // namespace

void _CTv2ComponentBase::Connect(com::Ptr<IDispatch> script_object) {
  script_object_ = std::move(script_object);
  com::Check(com::Query<IUserComponent>(script_object_)->GetCodeObject(&code_object_));
}

bool _CTv2ComponentBase::Initialize(IDispatch* context) {
  LONG answer = kScriptCancel;
  com::Check(com::Query<IUserComponent>(script_object_)->Start(context, &answer));
  return answer == kScriptGoOn;
}

void _CTv2ComponentBase::CallFunction(TextView name) { com::Call(code_object_, name); }

void _CTv2ComponentBase::Terminate() {
  if (const auto component = com::Query<IUserComponent>(script_object_)) com::Ignore(component->End());
}

CString _CTv2ScriptComponent::ReadText() const {
  const Bytes stored = com::StreamContents(stream_);
  if (stored.size() > kMaxScriptSize) throw _com_error(E_FAIL, L"Zapisany skrypt ma ponad 10000 bajtów.");
  if (stored.size() < kScriptHeaderSize) throw _com_error(E_FAIL, L"Zapisany skrypt jest uszkodzony.");
  const CString text = base::FromUtf16(std::span(stored).subspan(kScriptHeaderSize));
  return text.substr(0, text.find(L'\0'));
}

bool _CTv2ScriptComponent::Create() {
  const CString text = ReadText();
  const auto host = com::Create<IScriptHost>(CLSID_ScriptHost);
  com::Check(host->put_Language(L"VBScript"));
  com::Check(host->put_Code(text));
  Connect(com::Demand<IDispatch>(host));
  return true;
}

void _CTv2ScriptComponent::Stop() {
  if (const auto host = com::Query<IScriptHost>(script_object())) com::Ignore(host->Stop());
}

bool _CTv2COMComponent::Create() {
  const HRESULT hr = com::Guarded([this] { Connect(com::Create<IDispatch>(com::ClassIdOf(class_id_))); });
  // Without a code object it can still hear events.
  return SUCCEEDED(hr) || com::Query<IUserComponent>(script_object());
}

bool _CTv2COMComponent::Initialize(IDispatch* context) {
  return com::Guarded([&] { return _CTv2ComponentBase::Initialize(context) ? S_OK : S_FALSE; }) == S_OK;
}
