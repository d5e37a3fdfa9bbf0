#include "module/accounts/linking/aktualizuj_dzieci_konta.h"

#include "module/accounts/queries/ado_komenda_pk.h"
#include "module/api/object_types.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/host/locks/multi_lock.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/sql.h"

namespace {

// The numbers below the parent's sort from it and a dash up to it and the full stop that follows the dash,
// as in SqlNumbersBelow.
constexpr TextView kSubAccounts =
    L"\nWHERE \n\tko_IdRokuObrotowego=@rok \n\tAND ko_Nr >= @nrKonta+'-' AND ko_Nr < @nrKonta+'.' \n";
constexpr TextView kWithSettlementObject = L"\tAND ko_RozrachObj_Id IS NOT NULL\n";

_RecordsetPtr KontaDoZmiany(LONG year_id, TextView number) {
  CAdoKomendaPK command(CRtInstance::GetConnection(),
                        SqlText(L"DECLARE @nrKonta TKonto\nDECLARE @rok INT\nset @nrKonta = ?\nset @rok = ?\n"
                                L"SELECT ko_Id FROM pk_Borvalin%ls%ls;\n",
                                kSubAccounts, kWithSettlementObject));
  return command.DodajParametr(adVarChar, kMaxAccountNumberLength, number).DodajParametr(year_id).OtworzRS();
}

// A row that holds the new values already is left as it is. That is asked before the settlement object,
// which is the row's last column and the dearest to read.
HRESULT AktualizujRozrachunkowosc(LONG year_id, TextView number, bool settlement) {
  CAdoKomenda command;
  command.Przygotuj(CRtInstance::GetConnection());
  command.DodajParametr(year_id);
  command.DodajParametr(adVarChar, kMaxAccountNumberLength, number);
  command.DodajParametr(adBoolean, sizeof(bool), settlement);
  return command.OtworzRS(
      SqlText(L"DECLARE @nrKonta TKonto\nDECLARE @rok INT\nDECLARE @rozrach BIT\n"
              L"set @rok = ?\nset @nrKonta = ?\nset @rozrach = ?\n"
              L"UPDATE pk_Borvalin SET ko_Rozrachunkowe = @rozrach%ls%ls\tAND (ko_Rozrachunkowe <> "
              L"@rozrach%ls)\n%ls;\n",
              settlement ? L",ko_Walutowe=0, ko_Waluta=NULL, ko_PodlegaWycenie=0" : L"", kSubAccounts,
              settlement ? L" OR ko_Walutowe <> 0 OR ko_Waluta IS NOT NULL OR ko_PodlegaWycenie <> 0" : L"",
              kWithSettlementObject));
}

}  // namespace

HRESULT CAktualizujDzieciKonta::UstawRozrachunkowosc(const IPKInfo* chart, LONG year_id, TextView number,
                                                     bool settlement) {
  if (!chart || year_id <= 0 || number.empty()) return E_INVALIDARG;
  return com::Guarded([&] {
    const IKontoInfoPtr account = chart->DaneKonta(year_id, number);
    com::Require(account && account->Powiazane(), E_INVALIDARG);

    CFlgMultiLock locks;
    com::Check(locks.Init(CRtInstance::GetDataFactory(), kObjectKonto));
    if (FAILED(locks.LockFromRecordset(KontaDoZmiany(year_id, number)))) {
      throw _com_error(kErrObjectLocked, locks.GetErrorMessage());
    }
    com::Check(AktualizujRozrachunkowosc(year_id, number, settlement));
  });
}
