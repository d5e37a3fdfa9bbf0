#include "module/moduleui/dialogs/dictionary_lists.h"

#include <utility>

#include "module/api/fiscal_year_variants.h"
#include "platform/base/format.h"
#include "platform/tessaran/sql.h"

namespace {

void FillFrom(_Connection* connection, CFlgDataExchange& dx, UINT id, TextView sql) {
  CB_ResetContent(dx, id);
  CB_Fill(dx, id, Select(connection, sql));
}

void FillWith(CFlgDataExchange& dx, UINT id, std::initializer_list<std::pair<LONG, TextView>> items) {
  CB_ResetContent(dx, id);
  for (const auto& [data, text] : items) CB_Add(dx, id, text, data);
}

}  // namespace

void CB_FillWojewodztwo(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(connection, dx, id, L"SELECT woj_Id, woj_Nazwa FROM sl_Wojewodztwo ORDER BY woj_Nazwa");
}

void CB_FillPanstwo(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(connection, dx, id, L"SELECT pa_Id, pa_Nazwa FROM sl_Panstwo ORDER BY pa_Nazwa");
}

void CB_FillWaluty(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(connection, dx, id, L"SELECT wl_Id, wl_Symbol FROM sl_Waluta ORDER BY wl_Symbol");
}

void CB_FillUS(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(connection, dx, id,
           L"SELECT is_Id, adr_Nazwa FROM is__Instytucja JOIN adr__Ewid ON adr_IdObiektu = is_Id AND "
           L"adr_TypAdresu = 5 WHERE is_Rodzaj = 1 ORDER BY adr_Nazwa");
}

void CB_FillWspolnik(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(
      connection, dx, id,
      L"SELECT pw_Id, pw_Nazwisko + ' ' + pw_Imie FROM pd_Wspolnik ORDER BY pw_Nazwisko, pw_Imie, pw_Id");
}

void CB_FillFormaPrawna(_Connection* connection, CFlgDataExchange& dx, UINT id) {
  FillFrom(connection, dx, id, L"SELECT fpr_Id, fpr_Nazwa FROM sl_FormaPrawna ORDER BY fpr_Id");
}

void CB_FillRodzajKsiegowosciKvo(CFlgDataExchange& dx, UINT id) {
  FillWith(dx, id,
           {{kFormaKsiegiHandlowe, L"księgi handlowe"},
            {kFormaZestawieniePrzychodowIKosztow, L"zestawienie przychodów i kosztów"}});
}

void CB_FillWariantRZS(CFlgDataExchange& dx, UINT id) {
  FillWith(dx, id, {{kWariantRzsPorownawczy, L"porównawczy"}, {kWariantRzsKalkulacyjny, L"kalkulacyjny"}});
}

void CB_FillWariantPP(CFlgDataExchange& dx, UINT id) {
  FillWith(dx, id, {{kWariantPpBezposredni, L"bezpośredni"}, {kWariantPpPosredni, L"pośredni"}});
}

void CB_FillAutomatyczneWprowadzanieRorachunkow(CFlgDataExchange& dx, UINT id) {
  FillWith(dx, id, {{0, L"nie twórz"}, {1, L"utwórz i pokaż"}, {2, L"utwórz w tle"}});
}

void CB_FillSposobRozliczaniaRozrachunku(CFlgDataExchange& dx, UINT id) {
  FillWith(
      dx, id,
      {{0, L"wg daty powstania"}, {1, L"wg terminu płatności"}, {2, L"wg kwoty"}, {3, L"wg transakcji"}});
}

void CB_FillSposobKontroliZapisu(CFlgDataExchange& dx, UINT id) {
  FillWith(dx, id, {{0, L"wyłączona"}, {1, L"blokuj"}, {2, L"ostrzegaj"}});
}

CGminaSense::CGminaSense(_Connection* connection, LONG most) : connection_(connection), most_(most) {}

std::vector<ui::LookupItem> CGminaSense::Find(TextView condition) const {
  const _RecordsetPtr rows =
      Select(connection_,
             L"SELECT TOP %ld gm_Id, gm_Nazwa, gm_Powiat, woj_Nazwa FROM sl_Gmina JOIN sl_Wojewodztwo ON "
             L"woj_Id = gm_IdWojewodztwa WHERE %ls ORDER BY gm_Nazwa, gm_Powiat",
             most_, condition);
  std::vector<ui::LookupItem> items;
  for (; !rows->IsEOF(); rows->MoveNext()) {
    items.push_back({.id = rows->GetValue(0),
                     .text = rows->GetValue(1).TextOr(L""),
                     .detail = base::Format(L"powiat %ls, woj. %ls", rows->GetValue(2).TextOr(L""),
                                            rows->GetValue(3).TextOr(L""))});
  }
  return items;
}

void CGminaSense::Install(CLookupEdit& edit) const {
  edit.SetSource({.suggest = [self = *this](const CString& typed) {
    return self.Find(base::Format(L"gm_Nazwa LIKE '%ls%%'", SqlLikeString(typed)));
  }});
}

void CGminaSense::SetText(CLookupEdit& edit, const Variant& id) const {
  const auto found =
      id.IsNullOrEmpty() ? std::vector<ui::LookupItem>{} : Find(base::Format(L"gm_Id = %ld", id.ToLong()));
  if (found.empty()) {
    edit.SetValue(Variant::Null(), L"");
  } else {
    edit.SetValue(found.front().id, found.front().text);
  }
}
