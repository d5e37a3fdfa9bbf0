// The change log as the history windows show it: its rows with the users' names, and a change's details.

#include "module/host/sql/uslugi_sql.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/tessaran/recordsets.h"

namespace {

constexpr TextView kBrakUzytkownika = L"(brak danych użytkownika)";

struct Column {
  TextView name;
  DataTypeEnum type;
  LONG size;
};

_RecordsetPtr EmptyList(std::span<const Column> columns) {
  const _RecordsetPtr list = ado::NewRecordset();
  for (const Column& column : columns)
    list->AppendField(column.name, column.type, column.size, adFldMayBeNull);
  list->OpenFabricated();
  return list;
}

_RecordsetPtr UtworzRsHistorii() {
  static constexpr Column kColumns[] = {{L"Ident", adInteger, 4},
                                        {L"Typ", adInteger, 4},
                                        {L"Modyfikowal", adVarChar, 51},
                                        {L"DataModyfikacji", adDBTimeStamp, 8},
                                        {L"Hid", adVarChar, 50}};
  return EmptyList(kColumns);
}

_RecordsetPtr UtworzRsSzczegolowZmiany() {
  static constexpr Column kColumns[] = {{L"Ident", adInteger, 4},       {L"Konto", adVarChar, 50},
                                        {L"Strona", adInteger, 4},      {L"Typ", adInteger, 4},
                                        {L"StanPrzed", adCurrency, 16}, {L"StanPo", adCurrency, 16}};
  return EmptyList(kColumns);
}

// Empty when the name cannot be read; a user that is gone, or was never named, is said to be unknown.
Variant PodajNazweUzytkownika(Tools::Sql::IUslugiSql& sql, const Variant& user_id) {
  if (user_id.IsNullOrEmpty()) return Variant(CString(kBrakUzytkownika));
  const _CommandPtr command = sql.UtworzKomende(
      L"declare @idUzytkownika int\nset @idUzytkownika = ?\nselect ?=ltrim(rtrim(uz_Nazwisko + ' ' + "
      L"uz_Imie)) "
      L"from pd_Uzytkownik\nwhere uz_Id = @idUzytkownika\n;\n");
  sql.DodajParametrWejsciowy(command, L"@idUzytkownika", adInteger, 4, user_id.ToLong());
  const _ParameterPtr result = sql.DodajParametrWyjsciowy(command, L"@result", adVarChar, 51);
  Variant name;
  if (!sql.Wykonaj(command) || !sql.PobierzWartosc(result, &name)) return Variant(CString());
  return name.vt() == VT_BSTR ? name : Variant(CString(kBrakUzytkownika));
}

}  // namespace

_RecordsetPtr CCoBilansOtwarcia::PodajHistorie() {
  const _RecordsetPtr changes = GetRecordset(kZmiany)->Clone();
  const _RecordsetPtr list = UtworzRsHistorii();
  const boost::shared_ptr<Tools::Sql::IUslugiSql> sql = Tools::Sql::UtworzUslugiSql();
  for (_Recordset& change : CRsRange(changes)) {
    list->AddNew();
    list->PutValue(L"Ident", change.GetValue(L"boz_Id"));
    list->PutValue(L"Typ", change.GetValue(L"boz_Typ"));
    list->PutValue(L"Modyfikowal", PodajNazweUzytkownika(*sql, change.GetValue(L"boz_IdModyfikowal")));
    list->PutValue(L"DataModyfikacji", change.GetValue(L"boz_DataModyfikacji"));
    list->PutValue(L"Hid", change.GetValue(L"boz_hid"));
    list->Update();
  }
  if (list->GetRecordCount() > 0) list->MoveFirst();
  return list;
}

_RecordsetPtr CCoBilansOtwarcia::PodajSzczegolyZmiany(const Variant& change_id) {
  const _RecordsetPtr details = GetRecordset(kSzczegolyZmian)->Clone();
  const _RecordsetPtr list = UtworzRsSzczegolowZmiany();
  for (_Recordset& detail : CRsRange(details)) {
    if (detail.GetValue(L"bozs_IdBOZ") != change_id.Target()) continue;
    list->AddNew();
    list->PutValue(L"Ident", detail.GetValue(L"bozs_Id"));
    list->PutValue(L"Konto", detail.GetValue(L"bozs_Konto"));
    list->PutValue(L"Strona", detail.GetValue(L"bozs_Strona"));
    list->PutValue(L"Typ", detail.GetValue(L"bozs_Typ"));
    list->PutValue(L"StanPrzed", detail.GetValue(L"bozs_StanPrzed"));
    list->PutValue(L"StanPo", detail.GetValue(L"bozs_StanPo"));
    list->Update();
  }
  if (list->GetRecordCount() > 0) list->MoveFirst();
  return list;
}
