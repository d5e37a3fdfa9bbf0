#include "module/host/flags/flag_queries.h"

#include "module/host/sql/ado_komenda.h"
#include "platform/ado/transaction_memo.h"
#include "platform/base/format.h"
#include "platform/tessaran/instance.h"

namespace {

Variant QueryInteger(TextView sql) { return CAdoKomenda(CRtInstance::GetConnection()).Wykonaj(sql); }

Variant QueryText(LONG length, TextView sql) {
  return CAdoKomenda(CRtInstance::GetConnection(), adVarWChar, length).Wykonaj(sql);
}

}  // namespace

Variant PodajIdFlagiObiektu(LONG group, LONG object_id) {
  return QueryInteger(base::Format(
      L"select ? = flw_IdFlagi from fl_Wartosc where flw_IdGrupyFlag = %ld and flw_IdObiektu = %ld", group,
      object_id));
}

Variant PodajPoleFlagi(LONG flag_id, TextView column) {
  return QueryInteger(base::Format(L"select ? = %s from fl__Flagi where flg_Id = %ld", column, flag_id));
}

Variant PodajPrawoNadania(LONG flag_id) { return PodajPoleFlagi(flag_id, L"flg_IdUprNadaj"); }

Variant PodajPrawoZdjecia(LONG flag_id) { return PodajPoleFlagi(flag_id, L"flg_IdUprZdejmij"); }

Variant PodajFlageDomyslna(LONG group) {
  // Saving many objects in one transaction asks once.
  static ado::TransactionMemo<LONG, Variant> memo({L"fl__Flagi"});
  return memo.Get(CRtInstance::GetConnection(), group, [&] {
    return QueryInteger(base::Format(
        L"select ? = flg_Id from fl__Flagi where flg_IdGrupy = %ld and flg_Domyslna = 1", group));
  });
}

Variant PodajTekstFlagi(LONG flag_id) {
  return QueryText(kFlagNameLength,
                   base::Format(L"select ? = flg_Text from fl__Flagi where flg_Id = %ld", flag_id));
}

Variant PodajKomentarzDomyslny(LONG flag_id) {
  return QueryText(
      kFlagCommentLength,
      base::Format(L"select ? = flg_DomyslnyKomentarz from fl__Flagi where flg_Id = %ld", flag_id));
}

bool SprawdzPrawoDoFlagi(const Variant& flag_id, CString& messages, const FlagRightGetter& right_of) {
  if (flag_id.vt() != VT_I4) return true;
  const Variant right = right_of(flag_id.ToLong());
  if (right.vt() != VT_I4) return true;

  CString reason;
  if (SUCCEEDED(CRtInstance::GetInstance()->CheckPermission(right.ToLong(), &reason))) return true;
  if (messages.find(reason) == CString::npos) messages += reason + L"\n";
  return false;
}

void PokazKomunikatFlag(TextView text) {
  const IFlgInstancePtr instance = CRtInstance::GetInstance();
  if (const HWND window = CurrentWindow(instance))
    com::Ignore(instance->ShowMessage(kFlagsCaption, text, window));
}
