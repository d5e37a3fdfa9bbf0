#include "module/host/lists/flag_support.h"

#include "module/api/rights.h"
#include "module/host/helpers/permissions.h"
#include "platform/base/format.h"
#include "platform/tessaran/interfaces/flag_chooser.h"
#include "platform/tessaran/service_commands.h"

namespace {

// The flags of partners' settlements belong to a feature of their own.
constexpr LONG kPartnerSettlementsGroup = 52;

}  // namespace

CUtFlagSupport::CUtFlagSupport(IFlgInstance* instance, LONG group, LONG object_type, const CLSID& clsid,
                               LONG extra_lock_id)
    : instance_(instance),
      group_(group),
      object_type_(object_type),
      clsid_(clsid),
      extra_lock_id_(extra_lock_id) {}

bool CUtFlagSupport::SprawdzUprawnienia(HWND owner) {
  return SUCCEEDED(WykonajDlaIdentyfikatorow(instance_, kProgramsWithFlags, kAccessFlags, owner)) &&
         SUCCEEDED(SprawdzUprawnienie(instance_, kRightFlag, owner)) &&
         (group_ != kPartnerSettlementsGroup ||
          SUCCEEDED(SprawdzDostep(instance_, kAccessPartnerSettlements, owner)));
}

void CUtFlagSupport::WczytajFlagi(bool reload) {
  if (flags_ && !reload) return;
  const _CommandPtr command =
      ado::NewCommand(SelectConnection(instance_),
                      L"SELECT flg_Id, flg_Numer, flg_Text FROM fl__Flagi WHERE flg_IdGrupy = ?");
  command->AppendParameter({}, adInteger, adParamInput, sizeof(LONG), group_);
  flags_ = command->Execute();
}

_RecordsetPtr CUtFlagSupport::PodajFlagi(bool reload) {
  WczytajFlagi(reload);
  return flags_->Clone();
}

bool CUtFlagSupport::WypelnijListeFlag(CBaseCnt& cnt) {
  CDrvColInfo* column = cnt.GetConfig().FlagColumn();
  if (!column) return false;
  const _RecordsetPtr flags = PodajFlagi();
  CString choices = dolv_lpszFlagi;
  for (LONG number = 1; number <= CRtInstance::LiczbaFlag(); ++number) {
    flags->PutFilter(base::Format(L"flg_Numer = %d", number));
    choices += L"\n" + (flags->IsEOF() ? L" " : flags->GetValue(L"flg_Text").TextOr(L" "));
  }
  column->choices = choices;
  column->style = dolv_lpszFlagiExt;
  cnt.ApplyConfiguration(cnt.GetConfig());
  return true;
}

void CUtFlagSupport::TekstKomentarza(CBaseCnt& cnt) {
  if (!cnt.IsWindow() || cnt.GridByRef().GetCurrentRow() == 0) return;
  const CString comment = cnt.GetValueFromCurrentRow(L"flw_Komentarz").TextOr({});
  if (comment.empty()) return;
  com::Ignore(
      instance_->ShowMessage(cnt.GetValueFromCurrentRow(L"flg_Text").TextOr(L"Komentarz"), comment, &cnt));
}

bool CUtFlagSupport::KonfigurujGrid(CFlgDialog* filter_pane, CBaseCnt& cnt, const REFRESH_DATA& notice) {
  const bool about_one_flag = notice.change == ObjectChange::kInserted ||
                              notice.change == ObjectChange::kUpdated ||
                              notice.change == ObjectChange::kDeleted;
  if (notice.clsid != CLSID_FlagChooser || !about_one_flag) return false;
  WczytajFlagi(true);
  if (filter_pane && filter_pane->IsWindow()) filter_pane->LoadData();
  WypelnijListeFlag(cnt);
  return true;
}

void RouteFlagCommands(CWnd& window, CBaseCnt& cnt, CUtFlagSupport& flags) {
  window.OnCommand(kCmdSetFlag, [&] { flags.UstawFlage(cnt, &window); });
  window.OnCommand(kCmdRemoveFlag, [&] { flags.UsunFlage(cnt, &window); });
  window.OnUpdateCommandRange(kCmdSetFlag, kCmdRemoveFlag,
                              [&](CCmdUI& state) { cnt.OnUpdateSvcCmds(state, true); });
  window.OnMessage(kMsgGridShowComment, [&](const ui::MessageArgs&) {
    flags.TekstKomentarza(cnt);
    return S_OK;
  });
  window.OnMessage(kMsgGridRebuildFlags, [&](const ui::MessageArgs&) {
    flags.WypelnijListeFlag(cnt);
    return S_OK;
  });
}

ui::MenuItem SetFlagMenuItem() { return {kCmdSetFlag, L"Dodaj/zmień &flagę\tF2", ui::Icon::kFlag}; }

ui::MenuItem RemoveFlagMenuItem() {
  return {kCmdRemoveFlag, L"Usuń fla&gę\tShift+F2", ui::Icon::kRemoveFlag};
}

ui::Accelerators FlagAccelerators() {
  return {{{VK_F2}, kCmdSetFlag}, {{.code = VK_F2, .shift = true}, kCmdRemoveFlag}};
}
