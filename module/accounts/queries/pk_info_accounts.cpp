// The chart's queries about accounts and years.

#include <algorithm>
#include <boost/make_shared.hpp>

#include "module/accounts/queries/ado_komenda_pk.h"
#include "module/api/accounts/pk_info.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/host/sql/ado_komenda.h"

namespace {

constexpr LONG kYearSymbolLength = 20;

}  // namespace

bool CPKInfo::CzyKontoIstnieje(LONG year_id, TextView number) const {
  return Konto_PodajIdWgNumeru(GetConnection(), year_id, number) != 0;
}

bool CPKInfo::ZnajdzNrKontaOjca(LONG account_id, CString& number) const {
  const std::optional<CString> parent = Konto_PodajNumerRodzica(NumerKonta(account_id));
  if (parent) number = *parent;
  return parent.has_value();
}

IKontoInfoPtr CPKInfo::DaneKonta(LONG year_id, TextView number) const {
  KO_INFO record;
  if (!Konto_PodajDaneWgNumeru(GetConnection(), year_id, number, record)) return nullptr;
  return boost::make_shared<CKontoInfoImpl>(std::move(record));
}

IKontoInfoPtr CPKInfo::DaneKonta(LONG account_id) const {
  KO_INFO record;
  if (!Konto_PodajDaneWgId(GetConnection(), account_id, record)) return nullptr;
  return boost::make_shared<CKontoInfoImpl>(std::move(record));
}

bool CPKInfo::IdKontaKartotekowego(LONG year_id, TextView parent_number, LONG element_id,
                                   LONG& account_id) const {
  account_id = 0;
  CAdoKomenda command;
  command.Przygotuj(GetConnection());
  command.DodajParametr(year_id);
  command.DodajParametr(element_id);
  command.DodajParametr(adVarChar, kMaxAccountNumberLength, parent_number);
  command.DodajParametrOutput(adInteger, sizeof(LONG));
  // The number needs no escaping as a pattern: one that names no account has no level either.
  const Variant found = command.Wykonaj(
      L"declare @idRoku int\ndeclare @idObiektu int\ndeclare @nrKonta TKonto\n\n"
      L"set @idRoku = ?\nset @idObiektu = ?\nset @nrKonta = ?\n\n"
      L"select ? = ko_Id from pk_Borvalin\nwhere \n"
      L"\tko_Poziom = 1 + \n\t\t(\n\t\t\tselect ko_Poziom \n\t\t\tfrom pk_Borvalin \n\t\t\twhere \n"
      L"\t\t\t\t\tko_Nr = @nrKonta \n\t\t\t\tand ko_IdRokuObrotowego = @idRoku\n\t\t)\n"
      L"and\tko_IdRokuObrotowego = @idRoku\n"
      L"and ko_IdElementuKartoteki = @idObiektu\n"
      L"and ko_Nr like @nrKonta + '-%'\n;\n");
  account_id = found.LongOr(0);
  return found.IsInteger();
}

CString CPKInfo::NumerKonta(LONG account_id) const {
  CAdoKomenda command(GetConnection(), adVarChar, kMaxAccountNumberLength);
  command.DodajParametr(account_id);
  return command.Wykonaj(L"SELECT ? = ko_Nr FROM pk_Borvalin WHERE ko_Id = ?").TextOr(L"");
}

CString CPKInfo::NumerKonta(const IKontoInfo* account) const {
  return account ? NumerKonta(account->Id()) : CString();
}

void CPKInfo::KartotekiPowiazane(const IKontoInfo* account, IUstawDaneKartotekiPowiazanej* target) const {
  if (!account || !target) return;
  target->Init();
  CAdoKomendaPK command(GetConnection(),
                        L"SELECT \n\t\t[ko_IdKartoteki01]\t\t\tL01\n\t,\t[ko_IdKartoteki02]\t\t\tL02\n"
                        L"\t,\t[ko_IdKartoteki03]\t\t\tL03\n\t,\t[ko_IdKartoteki04]\t\t\tL04\n"
                        L"\t,\t[ko_IdKartoteki05]\t\t\tL05\nFROM \n\tpk_Borvalin \nWHERE \n\tko_Id = ?\n;\n");
  const _RecordsetPtr levels = command.DodajParametr(account->Id()).OtworzRS();
  if (levels->IsEOF()) return;
  for (int level = 0; level < kMaxLinkedRegistries; ++level) {
    const Variant registry_id = levels->GetValue(level);
    if (registry_id.IsNull() || !target->Ustaw(level, registry_id)) return;
  }
}

bool CPKInfo::DaneObiektuKartotekowego(const IKontoInfo* account, LONG& source_kind, LONG& element_id) const {
  if (!account) return false;
  source_kind = element_id = 0;
  const _CommandPtr command = ado::NewCommand(
      GetConnection(),
      L"SELECT ?=ko_RozrachObj_Typ, ?=ko_RozrachObj_Id\nFROM pk_Borvalin \nWHERE ko_Id = ?\n");
  const _ParameterPtr kind = command->AppendParameter(L"@objTyp", adInteger, adParamOutput);
  const _ParameterPtr element = command->AppendParameter(L"@objId", adInteger, adParamOutput);
  command->AppendParameter(L"@kontoId", adInteger, adParamInput, 0, account->Id());
  command->ExecuteNoRecords();
  if (!kind->GetValue().IsInteger() || !element->GetValue().IsInteger()) return false;
  source_kind = kind->GetValue().ToLong();
  element_id = element->GetValue().ToLong();
  return true;
}

bool CPKInfo::CzyMoznaPodlaczycRozrachunkowe(const IKontoInfo* account) const {
  return account && !account->Pozabilansowe() && (account->Bilansowe() || !account->Wynikowe());
}

_RecordsetPtr CPKInfo::KontaZKaroteka(LONG registry_id) const {
  CAdoKomendaPK command(
      GetConnection(),
      L"DECLARE @idKaroteki AS INT\nSET @idKaroteki = ?\n"
      L"SELECT DISTINCT\n  ko_IdRokuObrotowego   RO\n , ko_Id      KID\n , ko_Nr      NR\n"
      L"FROM \n pk_Borvalin \nWHERE \n"
      L"  (ko_IdKartoteki01=@idKaroteki OR ko_IdKartoteki02=@idKaroteki OR ko_IdKartoteki03=@idKaroteki OR "
      L"ko_IdKartoteki04=@idKaroteki OR ko_IdKartoteki05=@idKaroteki )\n"
      L"AND ko_Powiazane = 1\nAND ko_JestLisciem = 0\n"
      L"AND ko_IdRokuObrotowego IN (SELECT robr_Id FROM pd_RokObrotowy WHERE robr_Zamkniety = 0)\n"
      L"ORDER BY ko_IdRokuObrotowego \n;\n");
  return command.DodajParametr(registry_id).OtworzRS();
}

LONG CPKInfo::PoziomKonta(const IKontoInfo* account) const {
  com::Require(account, E_INVALIDARG);
  return static_cast<LONG>(std::ranges::count(account->Nr(), L'-'));
}

bool CPKInfo::SymbolRokuObrotowego(LONG year_id, CString& symbol) const {
  symbol.clear();
  CAdoKomenda command(GetConnection(), adVarChar, kYearSymbolLength);
  command.DodajParametr(year_id);
  const Variant found = command.Wykonaj(L"select ?=robr_Symbol from pd_RokObrotowy where robr_Id = ?");
  symbol = found.TextOr(L"");
  return found.vt() == VT_BSTR;
}
