#include "module/accounts/generator/chart_writer.h"

#include "module/api/accounts/konto.h"
#include "module/api/class_ids.h"
#include "module/host/object/data_sets.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

com::Ptr<IFlgItem> AccountObject(LONG year_id) {
  const auto item = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(com::Demand<IKonto>(item)->put_IdRokuObrotowego(year_id));
  com::Check(item->SetUseTransaction(false));
  return item;
}

// The classification is filled on its own, from the default one or from another year's.
com::Ptr<IKontoParam> UnclassifiedAccount(TextView number) {
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_NrKonta(number));
  com::Check(parameters->put_DodajDoKlasyfikacjiKont(0));
  return parameters;
}

CString Reason(IFlgItem& account, const _com_error& error) {
  CString field_error;
  if (account.GetErrorText(0, &field_error) == S_OK) return field_error;
  return error.ErrorMessage();
}

}  // namespace

LinkLevels ReadLinkLevels(_Recordset& row, TextView prefix) {
  LinkLevels levels;
  for (std::size_t level = 0; level < levels.size(); ++level)
    levels[level] = row.GetValue(base::Format(L"%ls%02ld", prefix, level + 1));
  return levels;
}

void ChartWriter::ForEachAccount(const _RecordsetPtr& rows,
                                 const std::function<void(_Recordset&)>& add) const {
  ProgressStage progress(com::Query<IFlgProgress>(factory_), L"Nowy rok obrotowy", L"Tworzenie planu kont…",
                         rows->GetRecordCount());
  for (_Recordset& row : CRsRange(rows)) {
    progress.Step();
    add(row);
  }
}

LONG ChartWriter::AddAccount(TextView number, const Values& values) const {
  const com::Ptr<IFlgItem> account = AccountObject(year_id_);
  try {
    com::Check(account->New(factory_, UnclassifiedAccount(number)));
    const _RecordsetPtr row = Obiekt_PodajRecordset(account);
    for (const auto& [column, value] : values) row->PutValue(column, value);
    com::Check(account->Validate());
    com::Check(account->Update());
  } catch (const _com_error& error) {
    throw _com_error(error.Error(),
                     base::Format(L"Nie można utworzyć konta %ls. %ls", number, Reason(*account, error)));
  }
  Variant id;
  com::Check(com::Demand<IFlgDataSet>(account)->GetCtx(&id));
  return id.ToLong();
}

void ChartWriter::Link(LONG account_id, const Variant& settlement, const LinkLevels& levels) const {
  com::Require(settlement.vt() == VT_BOOL, E_UNEXPECTED);
  // Inside the caller's transaction a link cannot take back its own half-made accounts.
  const _ConnectionPtr connection = ActiveConnection(factory_);
  const bool in_transaction = connection->InTransaction();
  if (in_transaction) Execute(connection, L"SAVE TRANSACTION BeforeLink");

  CString report;
  const HRESULT hr = com::Demand<IKonto>(AccountObject(year_id_))
                         ->PodlaczListeKartotek(factory_, account_id, settlement.ToBool(), levels[0],
                                                levels[1], levels[2], levels[3], levels[4], &report);
  if (SUCCEEDED(hr)) return;
  if (in_transaction) Execute(connection, L"ROLLBACK TRANSACTION BeforeLink");
  com::Check(errors_->DodajBlad(report));
}
