// CFlgDialog: what it remembers for the user.
//
// The data of its saved row is a version, the width and the height, and then what SaveDlgCfg wrote. Version 2
// keeps the size in the screen's pixels, so that it keeps its share of the screen when the user has
// everything drawn at another size; version 1 kept it as drawn. A profile is a convenience: one that cannot
// be read or written never keeps a dialog from opening or closing.

#include "platform/tessaran/instance.h"
#include "platform/tessaran/stores/view_config.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace {

constexpr LONG kProfileVersion = 2;
constexpr LONG kProfileVersionInDrawnSize = 1;

ViewCfgKey KeyOf(const CString& section) {
  return {.section = section, .user_id = CurrentUserId(CRtInstance::GetInstance().get())};
}

bool Attempt(const std::function<void()>& step) { return SUCCEEDED(com::Guarded(step)); }

}  // namespace

void CFlgDialog::LoadProfile() {
  if (profile_section_.empty()) return;
  ViewCfg saved;
  const bool read =
      Attempt([&] { saved = LoadViewCfg(CRtInstance::GetConnection().get(), KeyOf(profile_section_)); });

  const auto load_data = [&] {
    IStream* data = saved.data.get();
    const LONG version = com::ReadLong(data);
    com::Require(version == kProfileVersion || version == kProfileVersionInDrawnSize, STG_E_READFAULT);
    const ui::Size size{com::ReadLong(data), com::ReadLong(data)};
    LoadDlgCfg(data);
    if (!IsPopup()) return;
    version == kProfileVersion ? SetSizeInPixels(size) : SetSize(size);
  };
  if (!read || !Attempt(load_data)) LoadDlgCfg(nullptr);

  const bool has_filters = read && !com::StreamContents(saved.filters.get()).empty();
  const auto load_filters = [&] {
    com::Check(saved.filters->Seek(0));
    LoadCustomFiltersCfg(saved.filters.get());
  };
  if (!has_filters || !Attempt(load_filters)) LoadCustomFiltersCfg(nullptr);
}

void CFlgDialog::SaveProfile() {
  Attempt([this] {
    const ViewCfg config{com::MakeMemoryStream(), com::MakeMemoryStream()};
    for (const LONG value : {kProfileVersion, GetSizeInPixels().width, GetSizeInPixels().height}) {
      com::WriteLong(config.data.get(), value);
    }
    SaveDlgCfg(config.data.get());
    SaveCustomFiltersCfg(config.filters.get());
    SaveViewCfg(CRtInstance::GetConnection().get(), KeyOf(profile_section_), config);
  });
}
