#include "module/startwizard/pages/field_rules.h"

#include "module/resources/start_wizard_pages.h"
#include "platform/base/text.h"

namespace {

constexpr TextView kNumerWiekszyOdZera = L"Numer musi być większy od zera.";

// The year's symbol and the main user's names are required by their own pages too, with the same texts.
constexpr CFieldRule kRules[] = {
    {.column = L"adr_NazwaPelna",
     .page_id = kDialogWizPage2,
     .page = L"Podmiot (Adres)",
     .control_id = kControlNazwaPelna,
     .field = L"Nazwa pełna",
     .required = L"Należy podać pełną nazwę podmiotu."},
    {.column = L"robr_Symbol",
     .page_id = kDialogWizPage4,
     .page = L"Rok obrotowy",
     .control_id = kControlSymbolRoku,
     .field = L"Symbol roku",
     .required = L"Należy podać symbol roku obrotowego."},
    {.column = L"dkpd_NumerLp",
     .page_id = kDialogWizPage5,
     .page = L"Parametry",
     .control_id = kControlNumerLp,
     .field = L"Numer w dzienniku",
     .least = 1,
     .too_small = kNumerWiekszyOdZera},
    {.column = L"dkpd_NumerPozycji",
     .page_id = kDialogWizPage5,
     .page = L"Parametry",
     .control_id = kControlNumerPozycji,
     .field = L"Numer pozycji dekretu",
     .least = 1,
     .too_small = kNumerWiekszyOdZera},
    {.column = L"dkrp_DomyslnyTermPlat",
     .page_id = kDialogWizPage6,
     .page = L"Parametry",
     .control_id = kControlTerminPlatnosci,
     .field = L"Domyślny termin płatności (dni)",
     .required = L"Należy podać domyślny termin płatności.",
     .least = 0,
     .too_small = L"Termin płatności nie może być ujemny."},
    {.column = L"uz_Nazwisko",
     .page_id = kDialogWizPgSzef,
     .page = L"Szef",
     .control_id = kControlSzefNazwisko,
     .field = L"Nazwisko",
     .required = L"Należy podać nazwisko Szefa"},
    {.column = L"uz_Identyfikator",
     .page_id = kDialogWizPgSzef,
     .page = L"Szef",
     .control_id = kControlSzefIdentyfikator,
     .field = L"Identyfikator",
     .required = L"Należy podać identyfikator Szefa"},
};

bool IsBlank(const Variant& value) {
  return value.IsNullOrEmpty() || (value.vt() == VT_BSTR && base::Trim(value.ToText()).empty());
}

}  // namespace

std::optional<CString> CFieldRule::Fault(const Variant& value) const {
  if (IsBlank(value)) return required.empty() ? std::nullopt : std::optional<CString>(required);
  if (least && value.IsNumber() && value.ToInt64() < *least) return CString(too_small);
  return std::nullopt;
}

std::span<const CFieldRule> FieldRules() { return kRules; }

bool DV_FieldRules(CFlgDataExchange& dx, UINT page_id) {
  bool kept = true;
  for (const CFieldRule& rule : kRules) {
    if (rule.page_id != page_id) continue;
    Variant value;
    if (!DSX_Value(dx, rule.control_id, value)) {
      kept = false;
      continue;
    }
    if (const std::optional<CString> fault = rule.Fault(value)) {
      dx.AddError(rule.control_id, *fault);
      kept = false;
    }
  }
  return kept;
}

const CFieldRule* BrokenRule(_Recordset* row) {
  if (!row || row->IsEOF() || row->IsBOF()) return nullptr;
  for (const CFieldRule& rule : kRules) {
    if (row->FindField(rule.column) >= 0 && rule.Fault(row->GetValue(rule.column))) return &rule;
  }
  return nullptr;
}
