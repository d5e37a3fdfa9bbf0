#include "module/chartui/list/chart_commands.h"

#include "module/api/accounts/konto.h"
#include "module/api/accounts/pk_info.h"
#include "module/api/chart_functions.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/openingbalance/bilans_otwarcia.h"
#include "module/api/rights.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/host/helpers/permissions.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

constexpr TextView kLinkCaption = L"Podłączanie kartotek powiązanych";
constexpr TextView kUnlinkCaption = L"Odłączanie kartotek powiązanych";

bool Confirm(HWND owner, TextView question, TextView caption) {
  return TipMsgBox(owner, question, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Tells the user what is wrong with the request, or asks him the question that it raises.
bool IsLinkAccepted(IParamPodlaczaniaKontKarotekowych& request, IFlgInstance* instance, LONG year_id,
                    LONG account_id, HWND owner) {
  CString message;
  auto verdict = tagPodlaczanieKartotek::NieznanyBlad;
  com::Check(request.SprawdzParametryEx(DataFactoryOf(instance), year_id, account_id, &message, &verdict));
  if (verdict == tagPodlaczanieKartotek::OK) return message.empty() || Confirm(owner, message, kLinkCaption);
  TipMsgBox(owner, message, kLinkCaption, MB_ICONWARNING);
  return false;
}

CString UnlinkQuestion(_Connection* connection, const IKontoInfo& account, LONG year_id) {
  const LONG generated =
      SelectValue(connection,
                  L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr LIKE '%ls-%%'",
                  year_id, SqlLikeString(account.Nr()))
          .ToLong();
  return base::Format(
      L"Czy odłączyć kartoteki od konta %ls (%ls)?\nLiczba kont kartotekowych, które zostaną "
      L"usunięte: %ld.",
      account.Nr(), account.Nazwa(), generated);
}

}  // namespace

Variant PrepareNewAccount(IFlgItem& account, LONG year_id, LONG placement, const CBaseCnt& list) {
  com::Check(com::Demand<IKonto>(&account)->put_IdRokuObrotowego(year_id));
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_Typ(placement));
  if (Variant id; placement != kNewSynthetic && list.GridByRef().GetID(id)) {
    com::Check(parameters->put_Parent(id));
  }
  return parameters;
}

bool CanPlaceAccount(LONG placement, const CBaseCnt& list) {
  if (placement == kNewSynthetic) return true;
  if (list.GridByRef().GetCurrentRow() == 0) return false;
  return placement == kNewOnNextLevel || list.GetValueFromCurrentRow(L"ko_Poziom").LongOr(0) > 0;
}

void LinkRegistries(IFlgInstance* instance, LONG year_id, LONG account_id, IFlgWnd* parent) {
  const HWND owner = WindowOf(parent);
  if (FAILED(SprawdzDostep(instance, kAccessRegistries, owner))) return;
  if (FAILED(SprawdzUprawnienie(instance, kRightLinkRegistries, owner))) return;
  const auto account = com::Create<IKonto>(CLSID_CoKonto);
  com::Check(account->CzyPodlaczenieKPMozliwe(instance, account_id));

  com::Ptr<IEdycjaParamKontKarotekowych> editor;
  com::Check(account->get_ParametryPodlaczaniaKartotek(&editor));
  const HRESULT chosen = editor->Edytuj(year_id, account_id, parent);
  if (chosen == kErrDialogCancelled) return;
  com::Check(chosen);
  com::Ptr<IParamPodlaczaniaKontKarotekowych> request;
  com::Check(editor->get_Parametry(&request));
  if (!IsLinkAccepted(*request, instance, year_id, account_id, owner)) return;

  const CWaitCursor wait;
  com::Check(account->PodlaczKPEx(instance, account_id, request, true));
}

void UnlinkRegistries(IFlgInstance* instance, LONG year_id, LONG account_id, HWND owner) {
  if (FAILED(SprawdzUprawnienie(instance, kRightUnlinkRegistries, owner))) return;
  const _ConnectionPtr connection = ActiveConnection(instance);
  const IKontoInfoPtr account = CPKInfoFromRtInstance().DaneKonta(account_id);
  // No question is asked about what would be refused anyway.
  com::Require(account != nullptr, kErrAccountNotFound);
  com::Require(account->Powiazane(), kErrNotLinked);
  com::Require(!account->Kartotekowe(), kErrUnlinkRegistryAccount);
  const AccountUsage usage = Konto_Wykorzystanie(connection, account->Nr(), year_id);
  com::Require(!usage.postings && !usage.opening_balance, kErrUnlinkHasEntries);
  if (!Confirm(owner, UnlinkQuestion(connection, *account, year_id), kUnlinkCaption)) return;

  const CWaitCursor wait;
  com::Check(com::Create<IKonto>(CLSID_CoKonto)->OdlaczKP(instance, account_id));
}

void EditYearObject(IFlgInstance* instance, const CLSID& clsid, LONG right, LONG year_id, IFlgWnd* parent) {
  if (FAILED(SprawdzUprawnienie(instance, right, WindowOf(parent)))) return;
  const auto item = com::Create<IFlgItem>(clsid);
  com::Check(item->Fetch(DataFactoryOf(instance), year_id));
  const auto windows = com::Demand<IFlgItemView>(item);
  const bool closed = RokZamkniety(ActiveConnection(instance), year_id) == kErrYearClosed;
  com::Check(closed ? windows->Show(parent, instance) : windows->Edit(parent, instance));
}

void CarryClosingBalance(IFlgInstance* instance) {
  com::Check(com::Create<IBilansOtwarcia>(CLSID_CoBilansOtwarcia)->Importuj(instance));
}
