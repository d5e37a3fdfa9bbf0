// A year's chart from the template.

#include "module/accounts/generator/borvalin.h"
#include "module/accounts/generator/chart_writer.h"
#include "module/accounts/parameters/group_condition.h"
#include "module/api/chart_functions.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/sql.h"

namespace {

// The ranges of pd_FormaPrawna. A sole proprietor also counts among the partnerships.
constexpr LONG kUnknownLegalForm = -1;
constexpr LONG kSoleProprietor = 0;
constexpr LONG kLastPartnership = 4;
constexpr LONG kLastCommercialCompany = 8;

// The company's column for each line of activity, and the template's.
constexpr std::pair<TextView, TextView> kActivities[] = {{L"pd_DzHandlowa", L"kow_DlaDzHandlowej"},
                                                         {L"pd_DzUslugowa", L"kow_DlaDzUslugowej"},
                                                         {L"pd_DzProdukcyjna", L"kow_DlaDzProdukcyjnej"}};

CString LegalFormCondition(LONG form) {
  CString condition;
  if (form >= kSoleProprietor && form <= kLastCommercialCompany)
    condition = form <= kLastPartnership ? L" AND kow_DlaSpCywilnej=1" : L" AND kow_DlaSpHandlowej=1";
  return condition + SqlText(L" AND kow_DlaJednoosobowej=%ld", form == kSoleProprietor);
}

// An activity that the company leaves unsaid counts as present.
CString ActivityCondition(_Recordset& company) {
  std::vector<CString> present;
  for (const auto& [company_column, template_column] : kActivities) {
    if (company.GetValue(company_column).BoolOr(true)) present.push_back(CString(template_column) + L"=1");
  }
  return L" AND (" + (present.empty() ? L"0=1" : base::Join(present, L" OR ")) + L')';
}

// In number order a parent comes before its sub-accounts.
_RecordsetPtr SelectTemplate(_Connection* connection, TextView group_condition) {
  const _RecordsetPtr company = Select(
      connection, L"SELECT pd_FormaPrawna, pd_DzHandlowa, pd_DzUslugowa, pd_DzProdukcyjna FROM pd__Podmiot");
  return Select(connection, L"SELECT * FROM pk_Wzorzec WHERE %ls%ls%ls ORDER BY kow_Nr", group_condition,
                LegalFormCondition(company->GetValue(L"pd_FormaPrawna").LongOr(kUnknownLegalForm)),
                ActivityCondition(*company));
}

void AddTemplateAccount(const ChartWriter& chart, _Recordset& row) {
  const bool linked = row.GetValue(L"kow_Powiazane").BoolOr(false);
  const Variant settlement = row.GetValue(L"kow_Rozrachunkowe");

  ChartWriter::Values values{{L"ko_Nazwa", row.GetValue(L"kow_Nazwa")}};
  if (row.GetValue(L"kow_Poziom").LongOr(0) == 0) {
    values.emplace_back(L"ko_Bilansowe", row.GetValue(L"kow_Bilansowe"));
    values.emplace_back(L"ko_Pozabilansowe", row.GetValue(L"kow_PozaBilansowe"));
    values.emplace_back(L"ko_Wynikowe", row.GetValue(L"kow_Wynikowe"));
  }
  if (linked) values.emplace_back(L"ko_Rozrachunkowe", settlement);
  values.emplace_back(L"ko_IdStawkiVAT", row.GetValue(L"kow_IdStawkiVAT"));

  const LONG id = chart.AddAccount(row.GetValue(L"kow_Nr").text(), values);
  if (linked) chart.Link(id, settlement, ReadLinkLevels(row, L"kow_IdKartoteki"));
}

}  // namespace

HRESULT CCoBorvalin::GenerujWzorcowyEx(IUnknown* host, LONG year_id, PKGrupa groups,
                                       IBledyGenerowaniaRokuObrotowego* errors) {
  if (!host || !errors) return E_INVALIDARG;
  return com::Guarded([&] {
    const CString group_condition = GroupCondition(L"kow_Nr", groups);
    if (group_condition.empty()) return;
    const HeldNotices held(host);
    const _ConnectionPtr connection = ActiveConnection(host);
    com::Check(RokZamkniety(connection, year_id));

    const ChartWriter chart(DataFactoryOf(host), year_id, errors);
    chart.ForEachAccount(SelectTemplate(connection, group_condition),
                         [&](_Recordset& row) { AddTemplateAccount(chart, row); });
    Execute(connection,
            L"UPDATE pk_Parametry SET ksp_RozliczanieKosztow='490', ksp_RozliczeniaMOkrKosztow='640' WHERE "
            L"ksp_IdRoku=%ld",
            year_id);
  });
}
