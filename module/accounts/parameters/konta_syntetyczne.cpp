#include "module/accounts/parameters/konta_syntetyczne.h"

#include <set>

#include "module/accounts/parameters/classification_batch.h"
#include "module/accounts/parameters/group_condition.h"
#include "module/api/class_ids.h"
#include "module/chartui/dialogs.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr tagDataInfo kDataSets[] = {
    {CCoKontaSyntetyczne::kMainPart, 0, 0, L"RO", L"pd_RokObrotowy", L"robr_Id"},
    {CCoKontaSyntetyczne::kClassificationPart, 1, 0, L"KK", L"pk_KlasyfikacjaKont", L"pkk_Id",
     L"pkk_IdRokuObrotowego", L"*", L"", lmImmediate, jmRight},
};

constexpr FlgObjectClass kClass{
    .clsid = CLSID_CoKontaSyntetyczne, .data_sets = kDataSets, .lock_type = kObjectKontaSyntetyczne};

}  // namespace

CCoKontaSyntetyczne::CCoKontaSyntetyczne() : Extends(kClass) {}

HRESULT CCoKontaSyntetyczne::Inicjuj(IFlgDataFactory* factory, TextView number) {
  return com::Guarded([&] {
    set_factory(factory);
    number_ = number;
    year_id_ = CurrentFiscalYear(factory);
  });
}

HRESULT CCoKontaSyntetyczne::InicjujEx(IFlgDataFactory* factory, TextView number, TextView old_number) {
  return com::Guarded([&] {
    com::Check(Inicjuj(factory, number));
    old_number_ = old_number;
  });
}

HRESULT CCoKontaSyntetyczne::put_IdRokuObrotowego(LONG year_id) {
  year_id_ = year_id;
  return S_OK;
}

HRESULT CCoKontaSyntetyczne::UsunKontoSyntetyczne() {
  return com::Guarded([this] {
    ClassificationBatch batch(factory(), year_id_);
    batch.Remove(number_);
    batch.Send();
  });
}

HRESULT CCoKontaSyntetyczne::DodajKontoSyntetyczne(TextView name) {
  return com::Guarded([&] {
    ClassificationBatch batch(factory(), year_id_);
    batch.Add(number_, name);
    batch.Send();
  });
}

HRESULT CCoKontaSyntetyczne::UaktualnijKontoSyntetyczne() {
  return com::Guarded([this] {
    ClassificationBatch batch(factory(), year_id_);
    batch.Renumber(old_number_, number_);
    batch.Send();
  });
}

HRESULT CCoKontaSyntetyczne::WczytajDomyslne(IFlgDataFactory* factory, LONG year_id, PKGrupa groups) {
  return com::Guarded([&] {
    const CString condition = GroupCondition(L"pdkk_Nr", groups);
    if (condition.empty()) return;
    Fill(factory, year_id, ActiveConnection(factory),
         L"SELECT pdkk_Nr AS numer, pdkk_Nazwa AS nazwa FROM pk_DomyslnaKlasyfikacjaKont WHERE " + condition);
  });
}

HRESULT CCoKontaSyntetyczne::WczytajNaPodstawieInnegoRoku(IFlgDataFactory* factory, _Connection* source,
                                                          LONG source_year_id, LONG target_year_id) {
  return com::Guarded([&] {
    Fill(factory, target_year_id, source,
         SqlText(L"SELECT pkk_Nr AS numer, pkk_Nazwa AS nazwa FROM pk_KlasyfikacjaKont WHERE "
                 L"pkk_IdRokuObrotowego = %ld",
                 source_year_id));
  });
}

void CCoKontaSyntetyczne::Fill(IFlgDataFactory* factory, LONG year_id, _Connection* source, TextView query) {
  completes_from_chart_ = false;
  com::Check(Fetch(factory, year_id));
  const _RecordsetPtr rows = Select(source, query);
  com::Check(LockItem());
  com::Check(SetUseTransaction(false));
  for (_Recordset& row : CRsRange(rows))
    AddClassificationRow(row.GetValue(L"numer").text(), row.GetValue(L"nazwa"));
  com::Check(Update());
  com::Check(UnlockItem());
}

void CCoKontaSyntetyczne::AddClassificationRow(TextView number, const Variant& name) {
  com::Check(AddLinkedRow(kClassificationPart));
  SetField(L"pkk_Nr", number, kClassificationPart);
  SetField(L"pkk_Nazwa", name, kClassificationPart);
  SetField(L"pkk_Typ", static_cast<LONG>(number.size()), kClassificationPart);
}

HRESULT CCoKontaSyntetyczne::PostFetch(const Variant& id) {
  if (completes_from_chart_ && HasUnclassifiedAccounts(id.ToLong())) CompleteFromChart(id.ToLong());
  return S_OK;
}

bool CCoKontaSyntetyczne::HasUnclassifiedAccounts(LONG year_id) {
  const auto count = [&](TextView query) { return SelectValue(GetConnection(), query, year_id).ToLong(); };
  return count(L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Poziom = 0") >
         count(L"SELECT COUNT(*) FROM pk_KlasyfikacjaKont WHERE pkk_IdRokuObrotowego = %ld AND pkk_Typ = 3");
}

void CCoKontaSyntetyczne::CompleteFromChart(LONG year_id) {
  year_id_ = year_id;
  // A group or a subgroup may have its row while none of its accounts has one yet.
  std::set<CString> known_prefixes;
  for (_Recordset& row : CRsRange(GetRecordset(kClassificationPart))) {
    for (const std::size_t length : {kGroupLength, kSubgroupLength})
      known_prefixes.insert(base::Left(row.GetValue(L"pkk_Nr").text(), length));
  }

  const _RecordsetPtr unclassified =
      Select(GetConnection(),
             L"SELECT ko_Nr, ko_Nazwa\nFROM pk_Borvalin\nLEFT JOIN pk_KlasyfikacjaKont ON ko_Nr = pkk_Nr AND "
             L"ko_IdRokuObrotowego = pkk_IdRokuObrotowego AND pkk_Typ = 3\n"
             L"WHERE ko_IdRokuObrotowego = %ld AND ko_Poziom = 0 AND pkk_Nr IS NULL\nORDER BY ko_Nr\n",
             year_id);
  for (_Recordset& account : CRsRange(unclassified)) {
    const CString number = account.GetValue(L"ko_Nr").text();
    for (const std::size_t length : {kGroupLength, kSubgroupLength}) {
      const CString prefix = base::Left(number, length);
      if (known_prefixes.insert(prefix).second) AddClassificationRow(prefix, DefaultPrefixName(prefix));
    }
    AddClassificationRow(number, account.GetValue(L"ko_Nazwa"));
  }
  GetRecordset(kClassificationPart)->MoveFirst();
}

HRESULT CCoKontaSyntetyczne::OnValidate() {
  const _RecordsetPtr rows = GetRecordset(kClassificationPart);
  const CRecordsetBookmark position(rows);
  for (_Recordset& row : CRsRange(rows)) {
    if (row.GetValue(L"pkk_Nazwa").IsNull()) row.PutValue(L"pkk_Nazwa", L"");
  }
  return S_OK;
}

HRESULT CCoKontaSyntetyczne::CanEdit() {
  return com::Guarded([this] {
    const bool settled =
        GetFieldBool(L"robr_Zamkniety") && GetRecordset(kClassificationPart)->GetRecordCount() > 0;
    return settled ? S_FALSE : S_OK;
  });
}

int CCoKontaSyntetyczne::Edit(CWnd* parent) { return RunKlasyfikacjaKontDlg(*this, parent); }
