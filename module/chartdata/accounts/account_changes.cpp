#include "module/chartdata/accounts/account_changes.h"

#include "module/api/chart_functions.h"
#include "module/api/class_ids.h"
#include "module/api/object_types.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/pseudo_elements.h"
#include "module/chartdata/source_kinds.h"
#include "module/host/locks/multi_lock.h"
#include "module/host/userfields/fo_rows_of_hosts.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kMaxNameLength = 255;

// Holds the accounts whose ids it is given in the first column of a recordset.
class LockedAccounts {
 public:
  LockedAccounts(IFlgInstance* instance, _Recordset* accounts) {
    com::Check(locks_.Init(DataFactoryOf(instance), kObjectKonto));
    Add(accounts);
  }

  void Add(_Recordset* accounts) { com::Check(locks_.LockFromRecordset(accounts)); }

 private:
  CFlgMultiLock locks_;
};

CString Below(TextView number, LONG year_id) {
  return SqlText(L"ko_IdRokuObrotowego=%ld AND %ls", year_id, SqlNumbersBelow(L"ko_Nr", number));
}

// The accounts that stand for elements of a source kind. On the upper levels of a link ko_IdKartoteki names
// the registry of the next level, so it counts only where the account's own registry is not recorded.
CString OfSourceKind(LONG source_kind, LONG year_id) {
  return SqlText(
      L"FROM pk_Borvalin INNER JOIN pk_Kartoteka ON ISNULL(ko_IdBiezacejKartoteki, ko_IdKartoteki)=kw_Id AND "
      L"kw_IdZrodla=%ld WHERE ko_Kartotekowe=1 AND ko_IdRokuObrotowego=%ld",
      source_kind, year_id);
}

_RecordsetPtr CollectiveAccounts(_Connection* connection, LONG source_kind, LONG year_id) {
  return Select(connection, L"SELECT ko_Id, ko_Nr %ls AND ko_IdElementuKartoteki Is Null ORDER BY ko_Nr DESC",
                OfSourceKind(source_kind, year_id));
}

// A collective account on an upper level of a link has sub-accounts, which share its fate.
void LockSubAccounts(LockedAccounts& locks, _Connection* connection, _Recordset* accounts, LONG year_id) {
  for (_Recordset& account : CRsRange(accounts)) {
    locks.Add(Select(connection, L"SELECT ko_Id FROM pk_Borvalin WHERE %ls",
                     Below(account.GetValue(L"ko_Nr").text(), year_id)));
  }
}

void DeleteAccounts(_Connection* connection, TextView condition) {
  DeleteUserObjectsOfHosts(connection, kQxTypeKonto,
                           SqlText(L"SELECT ko_Id FROM pk_Borvalin WHERE %ls", condition));
  Execute(connection,
          L"DELETE FROM fl_Wartosc WHERE flw_IdGrupyFlag=%2$ld AND flw_IdObiektu IN (SELECT ko_Id FROM "
          L"pk_Borvalin WHERE %1$ls)\n"
          L"DELETE FROM qx_Atrybut WHERE qxa_IdObiektuQx=%3$ld AND qxa_IdObiektu IN (SELECT ko_Id FROM "
          L"pk_Borvalin WHERE %1$ls)\n"
          L"DELETE FROM pw_Dane WHERE pwd_TypObiektu=%3$ld AND pwd_IdObiektu IN (SELECT ko_Id FROM "
          L"pk_Borvalin WHERE %1$ls)\n"
          L"DELETE FROM pk_Borvalin WHERE %1$ls",
          condition, kFlagGroupKonta, kQxTypeKonto);
}

void ReplacePrefix(_Connection* connection, LONG year_id, TextView old_number, TextView number) {
  Execute(connection, L"UPDATE pk_Borvalin SET ko_Nr='%ls' + SUBSTRING(ko_Nr, %ld, %ld) WHERE %ls",
          SqlOkStringW(number), old_number.size() + 1, kMaxAccountNumberLength, Below(old_number, year_id));
}

ProgressStage ShowProgress(IFlgInstance* instance, bool show, TextView title, LONG source_kind,
                           _Recordset* accounts) {
  const auto progress = show ? com::Query<IFlgProgress>(instance) : nullptr;
  com::Require(progress || !show, E_POINTER);
  return {progress, title, KP_PodajRodzajZrodla(source_kind).display_name, accounts->GetRecordCount()};
}

// Nothing when the element has no analytic number any more.
std::optional<CString> AccountNameOf(IFlgInstance* instance, LONG year_id, LONG registry_key,
                                     LONG element_id) {
  const CString query =
      KP_ZapytanieListyElementow(DataFactoryOf(instance), {.year_id = year_id,
                                                           .registry_id = registry_key,
                                                           .element_id = element_id,
                                                           .numbers = NumberCondition::kWithNumber});
  const _RecordsetPtr element = Select(ActiveConnection(instance), query);
  if (element->IsEOF()) return std::nullopt;
  return base::Left(element->GetValue(L"Nazwa").TextOr(L""), kMaxNameLength);
}

void RenameInYear(_Connection* connection, LONG year_id, LONG registry_key, LONG element_id, TextView name) {
  const _CommandPtr command = ado::NewCommand(
      connection,
      L"DECLARE @idKP INT\nDECLARE @idElementu INT\nDECLARE @idRoku INT\nDECLARE @strNazwa TNazwa\n\n"
      L"SET @idRoku = ?\nSET @idKP = ?\nSET @idElementu = ?\nSET @strNazwa = ?\n"
      L"update pk_Borvalin set ko_Nazwa=@strNazwa\nfrom pk_Borvalin\n"
      L"left join pk_Kartoteka on ko_IdBiezacejKartoteki = kw_Id\n"
      L"where ko_IdRokuObrotowego=@idRoku and  ko_IdElementuKartoteki=@idElementu\n"
      L"and (ko_IdBiezacejKartoteki=@idKP or kw_IdZrodla=@idKP) \n;\n");
  command->AppendParameter(L"IN0", adInteger, adParamInput, sizeof(LONG), year_id);
  command->AppendParameter(L"IN1", adInteger, adParamInput, sizeof(LONG), registry_key);
  command->AppendParameter(L"IN2", adInteger, adParamInput, sizeof(LONG), element_id);
  command->AppendParameter(L"IN3", adVarChar, adParamInput, kMaxNameLength, name);
  command->ExecuteNoRecords();
}

}  // namespace

void Konto_UsunPodkonta(_Connection* connection, TextView number, LONG year_id) {
  DeleteAccounts(connection, Below(number, year_id));
}

void RenumberSubAccounts(IFlgInstance* instance, LONG year_id, TextView old_number, TextView number) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  const _RecordsetPtr accounts =
      Select(connection, L"SELECT ko_Id FROM pk_Borvalin WHERE %ls", Below(old_number, year_id));
  if (accounts->IsEOF()) return;
  // One by one, because that refusal keeps its code and names the holder even after a failed save.
  CFlgMultiLock locks;
  com::Check(locks.Init(DataFactoryOf(instance), kObjectKonto));
  for (_Recordset& account : CRsRange(accounts)) com::Check(locks.Lock(account.GetValue(0).ToLong()));
  ReplacePrefix(connection, year_id, old_number, number);
  NotifyRefresh(instance, CLSID_CoKonto);
}

void KP_AktualizujFlagiKontKartotekowych(IFlgInstance* instance, LONG year_id, TextView number, LONG kind,
                                         bool settlement) {
  const std::optional<AccountKindFlags> flags = Konto_FlagiZTypu(kind);
  com::Require(flags, E_INVALIDARG);
  const _ConnectionPtr connection = ActiveConnection(instance);
  const CString differing = SqlText(
      L"%ls AND (ko_Rozrachunkowe<>%ld OR ko_Wynikowe<>%ld OR ko_Bilansowe<>%ld OR ko_Pozabilansowe<>%ld)%ls",
      Below(number, year_id), settlement, flags->wynikowe, flags->bilansowe, flags->pozabilansowe,
      settlement ? L" AND (ko_IdElementuKartoteki Is Not Null)" : L"");
  const _RecordsetPtr accounts =
      Select(connection, L"SELECT ko_Id, ko_Nr FROM pk_Borvalin WHERE %ls", differing);
  if (accounts->IsEOF()) return;
  const LockedAccounts locks(instance, accounts);
  Execute(connection,
          L"UPDATE pk_Borvalin\nSET %ls \nko_Wynikowe=%ld, ko_Bilansowe=%ld, ko_Pozabilansowe=%ld WHERE %ls",
          flags->bilansowe ? L"" : L"ko_PodlegaWycenie = 0, ", flags->wynikowe, flags->bilansowe,
          flags->pozabilansowe, differing);
}

void KP_UtworzKontoZbiorczeZrodla(IFlgDataFactory* factory, const CollectiveAccount& account) {
  const auto item = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(item->SetUseTransaction(false));
  com::Check(com::Demand<IKonto>(item)->put_IdRokuObrotowego(account.year_id));
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_Parent(account.parent_number));
  com::Check(parameters->put_Typ(kNewOnNextLevel));
  com::Check(parameters->put_SprawdzajKartotekowe(false));
  com::Check(item->New(factory, parameters));

  _RecordsetPtr row;
  com::Check(com::Demand<IFlgDataSet>(item)->GetRecordset(0, &row));
  row->PutValue(L"ko_Nr", account.parent_number + L'-' + account.analytic);
  row->PutValue(L"ko_Nazwa", account.name);
  row->PutValue(L"ko_NazwaObca1", L"");
  row->PutValue(L"ko_NazwaObca2", L"");
  row->PutValue(L"ko_Bilansowe", account.bilansowe);
  row->PutValue(L"ko_Wynikowe", account.wynikowe);
  row->PutValue(L"ko_Rozrachunkowe", false);
  row->PutValue(L"ko_Kartotekowe", true);
  row->PutValue(L"ko_IdKartoteki", account.registry_id);
  row->PutValue(L"ko_IdElementuKartoteki", Variant::Null());
  row->PutValue(L"ko_IdRokuObrotowego", account.year_id);
  com::Check(item->Validate());
  com::Check(item->Update());
}

bool CollectiveAccountsHaveEntries(_Connection* connection, LONG source_kind, LONG year_id) {
  for (_Recordset& account : CRsRange(CollectiveAccounts(connection, source_kind, year_id))) {
    bool has_entries = false;
    com::Check(Konto_MaZapisy(connection, account.GetValue(L"ko_Nr").text(), year_id, has_entries, true));
    if (has_entries) return true;
  }
  return false;
}

void KP_RegenerujKontaSpecjalne(IFlgDataFactory* factory, LONG source_kind, LONG year_id, TextView analytic) {
  const _RecordsetPtr linked = Select(
      ActiveConnection(factory),
      L"SELECT ko_Id,ko_Nr,ko_IdRokuObrotowego,ko_Rozrachunkowe,ko_Wynikowe,ko_Bilansowe,ko_IdKartoteki FROM "
      L"pk_Borvalin AS PK "
      L"INNER JOIN pk_Kartoteka ON ko_IdKartoteki=kw_Id AND kw_IdZrodla=%ld WHERE PK.ko_Powiazane=1 AND "
      L"ko_IdRokuObrotowego=%ld",
      source_kind, year_id);
  for (_Recordset& parent : CRsRange(linked)) {
    KP_UtworzKontoZbiorczeZrodla(factory, {.year_id = year_id,
                                           .parent_number = parent.GetValue(L"ko_Nr").text(),
                                           .analytic = CString(analytic),
                                           .name = CString(OtherContractorsName(source_kind)),
                                           .registry_id = parent.GetValue(L"ko_IdKartoteki").ToLong(),
                                           .wynikowe = parent.GetValue(L"ko_Wynikowe").ToBool(),
                                           .bilansowe = parent.GetValue(L"ko_Bilansowe").ToBool()});
  }
}

void KP_AktualizujNumeryAnalityk(IFlgInstance* instance, LONG source_kind, LONG year_id, TextView analytic,
                                 bool show_progress) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  const _RecordsetPtr accounts = CollectiveAccounts(connection, source_kind, year_id);
  if (accounts->IsEOF()) return;
  // No account object sees the new numbers.
  com::Check(Konto_SprawdzSegment(analytic));
  LockedAccounts locks(instance, accounts);
  LockSubAccounts(locks, connection, accounts, year_id);
  {
    ProgressStage progress =
        ShowProgress(instance, show_progress, L"Aktualizacja numeru analityki", source_kind, accounts);
    // Sub-accounts come before their parents, so the numbers that were read still hold when their turn comes.
    for (_Recordset& account : CRsRange(accounts)) {
      const CString old_number = account.GetValue(L"ko_Nr").text();
      const CString number = Konto_ZmienAnalityke(old_number, analytic);
      Execute(connection, L"UPDATE pk_Borvalin SET ko_Nr='%ls' WHERE ko_Id=%ld", SqlOkStringW(number),
              account.GetValue(L"ko_Id").ToLong());
      ReplacePrefix(connection, year_id, old_number, number);
      progress.Step();
    }
  }
  NotifyRefresh(instance, CLSID_CoKonto);
}

void KP_UsunKontaZbiorczeZrodla(IFlgInstance* instance, LONG source_kind, LONG year_id) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  const _RecordsetPtr accounts = CollectiveAccounts(connection, source_kind, year_id);
  if (accounts->IsEOF()) return;
  LockedAccounts locks(instance, accounts);
  LockSubAccounts(locks, connection, accounts, year_id);
  for (_Recordset& account : CRsRange(accounts)) {
    Konto_UsunPodkonta(connection, account.GetValue(L"ko_Nr").text(), year_id);
    DeleteAccounts(connection, SqlText(L"ko_Id=%ld", account.GetValue(L"ko_Id").ToLong()));
  }
  NotifyRefresh(instance, CLSID_CoKonto);
}

void KP_AktualizujNazwyKont(IFlgInstance* instance, LONG source_kind, LONG year_id, bool show_progress) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  const _RecordsetPtr accounts =
      Select(connection, L"SELECT ko_Id, ko_IdElementuKartoteki %ls AND ko_IdElementuKartoteki Is Not Null",
             OfSourceKind(source_kind, year_id));
  if (accounts->IsEOF()) return;
  const LockedAccounts locks(instance, accounts);
  {
    ProgressStage progress =
        ShowProgress(instance, show_progress, L"Aktualizacja nazw kont", source_kind, accounts);
    for (_Recordset& account : CRsRange(accounts)) {
      if (const auto name = AccountNameOf(instance, year_id, source_kind, account.GetValue(1).ToLong())) {
        Execute(connection, L"UPDATE pk_Borvalin SET ko_Nazwa='%ls' WHERE ko_Id=%ld", SqlOkStringW(*name),
                account.GetValue(0).ToLong());
      }
      progress.Step();
    }
  }
  NotifyRefresh(instance, CLSID_CoKonto);
}

void KP_AktualizujNazwyKontElementu(IFlgInstance* instance, LONG registry_key, LONG element_id) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  const auto select_in_open_years = [&](TextView columns) {
    return Select(connection,
                  L"DECLARE @idKP INT\nDECLARE @idElementu INT\nSET @idKP = %ld\nSET @idElementu = %ld\n"
                  L"select %ls from pk_Borvalin \n"
                  L"right join pd_RokObrotowy on robr_Zamkniety = 0 and robr_Id = ko_IdRokuObrotowego \n"
                  L"left join pk_Kartoteka on ko_IdBiezacejKartoteki = kw_Id\n"
                  L"where ko_IdElementuKartoteki=@idElementu and (ko_IdBiezacejKartoteki=@idKP or "
                  L"kw_IdZrodla=@idKP)\n;\n",
                  registry_key, element_id, columns);
  };
  const LockedAccounts locks(instance, select_in_open_years(L"ko_Id"));
  for (_Recordset& year : CRsRange(select_in_open_years(L"distinct ko_IdRokuObrotowego"))) {
    const LONG year_id = year.GetValue(0).ToLong();
    if (const auto name = AccountNameOf(instance, year_id, registry_key, element_id)) {
      RenameInYear(connection, year_id, registry_key, element_id, *name);
    }
  }
  NotifyRefresh(instance, CLSID_CoKonto);
}
