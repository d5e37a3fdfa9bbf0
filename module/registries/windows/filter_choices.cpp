#include "module/registries/windows/filter_choices.h"

#include "module/api/source_kinds.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

FilterChoices WithRows(FilterChoices choices, _Connection* connection, TextView query) {
  for (_Recordset& row : CRsRange(Select(connection, query))) {
    choices.values.push_back({row.GetValue(1).TextOr(L""), row.GetValue(0).ToLong()});
  }
  return choices;
}

FilterChoices Countries() {
  return {L"&Kraj:",
          {{L"kraje różne od Polski", kCountriesAbroad},
           {L"kraje członkowskie UE (bez Polski)", kCountriesEuAbroad},
           {L"kraje nie będące członkami UE", kCountriesOutsideEu}}};
}

// The first digit of a number of the national classification.
FilterChoices AssetGroups() {
  return {L"&Grupa KŚT:",
          {{L"0 – grunty", 0},
           {L"1 – budynki i lokale", 1},
           {L"2 – obiekty inżynierii lądowej i wodnej", 2},
           {L"3 – kotły i maszyny energetyczne", 3},
           {L"4 – maszyny i urządzenia ogólnego zastosowania", 4},
           {L"5 – maszyny i urządzenia specjalistyczne", 5},
           {L"6 – urządzenia techniczne", 6},
           {L"7 – środki transportu", 7},
           {L"8 – narzędzia, przyrządy i wyposażenie", 8},
           {L"9 – inwentarz żywy", 9}}};
}

FilterChoices IntangibleKinds() {
  return {L"&Rodzaj:",
          {{L"koszty zakończonych prac rozwojowych", 0},
           {L"wartość firmy", 1},
           {L"inne wartości niematerialne i prawne", 2},
           {L"zaliczki na wartości niematerialne i prawne", 3}}};
}

}  // namespace

std::vector<FilterChoices> FilterChoicesOf(_Connection* connection, LONG source_kind) {
  switch (source_kind) {
    case kSourceSuppliers:
    case kSourceCustomers:
      return {
          WithRows(Countries(), connection,
                   SqlText(L"SELECT pa_Id, pa_Nazwa FROM sl_Panstwo"
                           L" ORDER BY CASE WHEN pa_Id=%ld THEN 0 ELSE 1 END, pa_Nazwa",
                           kCountryPoland)),
          WithRows({L"&Grupa:"}, connection, L"SELECT grk_Id, grk_Nazwa FROM sl_GrupaKh ORDER BY grk_Nazwa"),
          WithRows({L"&Cecha:"}, connection, L"SELECT ckh_Id, ckh_Nazwa FROM sl_CechaKh ORDER BY ckh_Nazwa")};
    case kSourceEmployees:
      return {
          WithRows({L"&Grupa:"}, connection,
                   L"SELECT grp_Id, grp_Nazwa FROM sl_GrupaPrac ORDER BY grp_Nazwa"),
          WithRows({L"&Cecha:"}, connection, L"SELECT cpr_Id, cpr_Nazwa FROM sl_CechaPr ORDER BY cpr_Nazwa")};
    case kSourceFixedAssets:
      return {AssetGroups()};
    case kSourceIntangibles:
      return {IntangibleKinds()};
    default:
      return {};
  }
}
