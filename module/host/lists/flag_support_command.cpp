// CUtFlagSupport: flagging the selected rows.

#include "module/host/flags/flag_procedures.h"
#include "module/host/flags/flag_queries.h"
#include "module/host/lists/flag_support.h"
#include "module/host/locks/multi_lock.h"
#include "module/host/reporting/show_messages.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/flag_chooser.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/waiting/wait_cursor.h"

// One run of the command. The rows' objects stay locked for as long as it lives.
class CUtFlagSupport::Command {
 public:
  Command(CUtFlagSupport& support, CBaseCnt& cnt, bool set, HWND owner)
      : support_(support), cnt_(cnt), set_(set), owner_(owner) {}

  // Answers what the user should be told, if anything.
  CString Run() {
    if (rows_.empty() || !(set_ ? ChooseFlag() : ConfirmRemoval())) return {};
    const CWaitCursor wait;
    for (const LONG row_id : rows_) {
      const HRESULT hr = com::Guarded([&] { Change(support_.PodajIdObiektu(cnt_, row_id)); });
      if (FAILED(hr)) AddProblem(com::ErrorText(hr));
    }
    NotifyRefresh(instance_, support_.clsid_);
    return Summary();
  }

 private:
  CString Summary() const {
    CString summary;
    if (!IsSingle()) {
      summary = base::Format(
          set_ ? L"Dodano/zmieniono flagę dla %d z %d obiektów." : L"Usunięto flagę dla %d z %d obiektów.",
          done_, rows_.size());
    }
    if (!summary.empty() && !problems_.empty()) summary += L"\n\nWystąpiły następujące problemy:\n\n";
    return summary + problems_;
  }

  bool IsSingle() const { return rows_.size() == 1; }

  bool ChooseFlag() {
    CString comment;
    if (IsSingle()) {
      const CString columns[] = {L"flw_Komentarz", L"flw_IdFlagi"};
      const std::vector<Variant> values = cnt_.GetValuesFromID(rows_.front(), columns);
      comment = values[0].TextOr({});
      flag_id_ = values[1].LongOr(kNoId);
    }
    const _RecordsetPtr flags = support_.PodajFlagi();
    flags->PutSort(L"flg_Text");
    if (flags->GetRecordCount() == 0) {
      com::Ignore(
          instance_->ShowMessage(kFlagsCaption, L"Nie zdefiniowano flag własnych dla obiektu.", owner_));
      return false;
    }

    const HRESULT hr = com::Guarded([&] {
      return com::Create<IFlgFlagChooser>(CLSID_FlagChooser)
          ->Choose(instance_, flags, support_.group_, IsSingle(), &flag_id_, &comment);
    });
    if (FAILED(hr)) com::Ignore(ShowObjectMessages(instance_, owner_, hr));
    if (hr != S_OK) return false;

    flag_ = flag_id_;
    comment_ = comment;
    flags->PutFilter(base::Format(L"flg_Id = %ld", flag_id_));
    if (flags->GetRecordCount() == 1) name_ = flags->GetValue(L"flg_Text");
    return true;
  }

  bool ConfirmRemoval() const {
    return TipMsgBox(owner_, L"Czy na pewno usunąć flagę dla wybranych obiektów?", kFlagsCaption,
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
  }

  void Change(LONG object_id) {
    if (support_.object_type_ != 0 &&
        FAILED(locks_.Lock(support_.object_type_, object_id, support_.extra_lock_id_)))
      return AddProblem(locks_.GetErrorMessage());

    const LONG group = support_.group_;
    // The flag that the object gets, or the one that it loses.
    const Variant concerned = set_ ? flag_ : PodajIdFlagiObiektu(group, object_id);
    if (hooks_) {
      if (!SprawdzPrawoDoFlagi(concerned, problems_, set_ ? PodajPrawoNadania : PodajPrawoZdjecia)) return;
      if (!com::Check(hooks_->PrzedZmianaFlagi(group, object_id, flag_, name_, comment_))) return;
    }

    const FlagTarget target{connection_, group, object_id, user_id_};
    set_ ? SetFlag(target, flag_id_, IsSingle() ? comment_ : Variant::Null()) : RemoveFlag(target);
    if (!concerned.IsNull()) ++done_;
    if (hooks_) com::Ignore(hooks_->PoZmianieFlagi(group, object_id, flag_, name_, comment_));
  }

  void AddProblem(const CString& text) {
    if (problems_.find(text) == CString::npos) problems_ += text + L"\n";
  }

  CUtFlagSupport& support_;
  CBaseCnt& cnt_;
  const bool set_;
  const HWND owner_;
  const IFlgInstancePtr instance_ = support_.instance_;
  const std::vector<LONG> rows_ = cnt_.GetSelectedRowIDs();
  const _ConnectionPtr connection_ = ActiveConnection(instance_);
  const LONG user_id_ = CurrentUserId(instance_);
  const com::Ptr<IFlgInstanceExt> hooks_ = com::Query<IFlgInstanceExt>(CRtInstance::GetInstance());
  CFlgLockManager locks_{DataFactoryOf(instance_)};

  LONG flag_id_ = kNoId;
  // As the hooks get them: all Null for a removal.
  Variant flag_ = Variant::Null();
  Variant name_ = Variant::Null();
  Variant comment_ = Variant::Null();

  LONG done_ = 0;
  CString problems_;
};

void CUtFlagSupport::WykonajFlagowanie(CBaseCnt& cnt, bool set, HWND owner) {
  if (!SprawdzUprawnienia(owner)) return;
  // The locks are given back before the summary waits for the user.
  const CString summary = Command(*this, cnt, set, owner).Run();
  if (!summary.empty()) com::Ignore(instance_->ShowMessage(kFlagsCaption, summary, owner));
}
