#include "module/moduleui/grids/grid_helper.h"

#include "platform/tessaran/instance.h"

namespace {

constexpr std::size_t kCountBytes = sizeof(LONG);

// The texts from the start of the stream to its end.
std::vector<CString> ReadTexts(IStream* stream) {
  std::size_t size = 0;
  com::Check(stream->GetSize(&size));
  std::vector<CString> texts;
  for (std::size_t position = 0; position < size;) {
    com::Check(stream->Seek(position));
    const auto units = static_cast<ULONG>(com::ReadLong(stream));
    com::Check(stream->Seek(position));
    texts.push_back(com::ReadText(stream));
    position += kCountBytes + units * sizeof(char16_t);
  }
  return texts;
}

}  // namespace

com::Ptr<IDispatch> CErpGridHelper::GetGridScriptObject(LONG number, const ScriptObjectMaker& make) {
  CBaseCnt* container = GetGridContainer(number);
  com::Require(container, E_INVALIDARG);
  if (std::ssize(script_objects_) < number) script_objects_.resize(number);
  std::unique_ptr<EmbeddedScriptObject>& object = script_objects_[number - 1];
  if (!object) object = make(container->GridByRef());
  return object->Dispatch();
}

void CErpGridHelper::SetGridsModuleId(LONG id) {
  for (LONG number = 1; CBaseCnt* container = GetGridContainer(number); ++number) container->SetModuleId(id);
}

void CErpGridHelper::LoadCustomFiltersCfg(IStream* stream) {
  if (!stream || !CRtInstance::IsERP()) return;
  std::vector<CString> texts;
  if (FAILED(com::Guarded([&] { texts = ReadTexts(stream); }))) return;
  for (LONG number = 1; number <= GetGridCount() && 2 * number <= std::ssize(texts); ++number) {
    GetGridContainer(number)->SetActiveFilterName(texts[2 * number - 2]);
    GetGridContainer(number)->SetActiveFilterSql(texts[2 * number - 1]);
  }
}

void CErpGridHelper::SaveCustomFiltersCfg(IStream* stream) const {
  if (!stream || !CRtInstance::IsERP()) return;
  for (LONG number = 1; number <= GetGridCount(); ++number) {
    com::WriteText(stream, GetGridContainer(number)->GetActiveFilterName());
    com::WriteText(stream, GetGridContainer(number)->GetActiveFilterSql());
  }
}

void OnRowCommand(CWnd& window, CBaseCnt& container, UINT command, std::function<void(const Variant&)> run) {
  window.OnCommand(command, [&container, run = std::move(run)] {
    if (Variant id; container.GridByRef().GetID(id)) run(id);
  });
  window.OnUpdateCommand(command, [&container](CCmdUI& state) { container.OnUpdateSvcCmds(state, true); });
}
