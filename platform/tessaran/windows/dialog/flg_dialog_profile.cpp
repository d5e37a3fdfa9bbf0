// CFlgDialog: what it remembers for the user.
//
// The data of its saved row is a version, the width and the height, and then what SaveDlgCfg wrote. Version 3
// keeps the size as the dialog's share of the screen, so that it takes the same share of a larger screen or
// of one where the user has everything drawn at another size. Versions 1 and 2 kept it as drawn and in the
// screen's pixels; either counts as saved with everything drawn at its normal size. A profile is a
// convenience: one that cannot be read or written never keeps a dialog from opening or closing.

#include "platform/tessaran/instance.h"
#include "platform/tessaran/stores/view_config.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace {

constexpr LONG kProfileVersion = 3;
constexpr LONG kProfileVersionInPixels = 2;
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
    com::Require(version == kProfileVersion || version == kProfileVersionInPixels ||
                     version == kProfileVersionInDrawnSize,
                 STG_E_READFAULT);
    const ui::Size size{com::ReadLong(data), com::ReadLong(data)};
    LoadDlgCfg(data);
    if (!IsPopup()) return;
    version == kProfileVersion ? SetScreenShare(size) : SetSize(size);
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
    for (const LONG value : {kProfileVersion, GetScreenShare().width, GetScreenShare().height}) {
      com::WriteLong(config.data.get(), value);
    }
    SaveDlgCfg(config.data.get());
    SaveCustomFiltersCfg(config.filters.get());
    SaveViewCfg(CRtInstance::GetConnection().get(), KeyOf(profile_section_), config);
  });
}
