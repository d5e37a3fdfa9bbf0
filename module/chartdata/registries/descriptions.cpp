#include "module/chartdata/registries/descriptions.h"

#include "module/chartdata/registries/element_consistency.h"
#include "module/chartdata/source_kinds.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kUnknown = L"nieznany";
constexpr TextView kNone = L"(brak)";

// Each is indexed by the stored code.
constexpr TextView kContractorKinds[] = {L"dostawca/odbiorca", L"dostawca", L"odbiorca"};
constexpr TextView kIntangibleKinds[] = {
    L"typu 'koszty zakończonych prac rozwojowych'", L"typu 'wartość firmy'",
    L"typu 'inne wartości niematerialne i prawne'", L"typu 'zaliczki na wartości niematerialne i prawne'"};
constexpr TextView kEngines[] = {L"poniżej 900 cm3", L"powyżej 900 cm3"};
constexpr TextView kVehicleUses[] = {L"Używany jako: pojazd firmowy", L"Używany przez: pracownika - %ls",
                                     L"Używany przez: wspólnika - %ls"};
// By the negated code.
constexpr TextView kCountryGroups[] = {L"", L"kraje różne od Polski", L"kraje członkowskie UE (bez Polski)",
                                       L"kraje nie będące członkami UE"};

CString Named(std::span<const TextView> names, std::int64_t code, TextView otherwise = {}) {
  return CString(code >= 0 && code < std::ssize(names) ? names[code] : otherwise);
}

// Collects the lines about one element.
class ElementText {
 public:
  ElementText(_RecordsetPtr element, TextView line_break, TextView separator)
      : element_(std::move(element)),
        line_break_(line_break),
        separator_(separator),
        text_(L"Nazwa: " + Text(L"Nazwa")) {}

  const CString& text() const { return text_; }
  TextView separator() const { return separator_; }
  Variant Value(TextView column) const { return element_->GetValue(column); }
  CString Text(TextView column) const { return Value(column).TextOr(L""); }
  LONG Code(TextView column) const { return Value(column).LongOr(-1); }

  void Add(TextView label, TextView value) { text_.append(separator_).append(label).append(value); }
  void AddColumn(TextView label, TextView column) { Add(label, Text(column)); }
  void AddOnNewLine(TextView label, TextView value) { Add(CString(line_break_).append(label), value); }
  void AddIfSet(TextView label, TextView column) {
    if (!Value(column).IsNull()) AddOnNewLine(label, Text(column));
  }

 private:
  _RecordsetPtr element_;
  TextView line_break_;
  TextView separator_;
  CString text_;
};

void DescribeContractor(ElementText& lines, _Connection* connection, LONG id) {
  lines.AddColumn(L"Symbol: ", L"adr_Symbol");
  lines.Add(L"Rodzaj: ", Named(kContractorKinds, lines.Code(L"kh_Rodzaj"), kUnknown));
  lines.AddColumn(L"NIP: ", L"adr_NIP");
  lines.AddIfSet(L"Grupa: ", L"grk_Nazwa");
  if (!lines.Value(L"pa_Nazwa").IsNull()) {
    lines.Add(L"Kraj: ",
              lines.Text(L"pa_Nazwa") + (lines.Value(L"pa_CzlonekUE").BoolOr(false) ? L"(UE)" : L"(nie UE)"));
  }
  std::vector<CString> features;
  for (_Recordset& feature : CRsRange(ContractorFeatures(connection, L"ckh_Nazwa", id))) {
    features.push_back(feature.GetValue(0).TextOr(L""));
  }
  lines.AddOnNewLine(L"Cechy: ", features.empty() ? CString(kNone) : base::Join(features, lines.separator()));
}

void DescribeElement(ElementText& lines, _Connection* connection, LONG source_kind, LONG id) {
  switch (source_kind) {
    case kSourceSuppliers:
    case kSourceCustomers:
      DescribeContractor(lines, connection, id);
      break;
    case kSourceEmployees:
    case kSourcePartners:
      lines.AddColumn(L"NIP: ", L"adr_NIP");
      lines.AddColumn(L"PESEL: ", source_kind == kSourceEmployees ? L"pr_PESEL" : L"pW_PESEL");
      if (source_kind == kSourcePartners) break;
      lines.AddIfSet(L"Ur.: ", L"pr_DataUrodzenia");
      lines.AddIfSet(L"Grupa: ", L"grp_Nazwa");
      break;
    case kSourceFixedAssets:
      lines.AddColumn(L"Nr inw.: ", L"st_NrInw");
      lines.AddColumn(L"KŚT: ", L"stk_Nr");
      break;
    case kSourceIntangibles:
      lines.AddColumn(L"Nr inw.: ", L"st_NrInw");
      lines.Add(L"Rodzaj WNiP: ", Named(kIntangibleKinds, lines.Code(L"st_TypWNiP"), kUnknown));
      break;
    case kSourceVehicles:
      lines.AddColumn(L"Numer Rejestracyjny: ", L"poj_NrRej");
      lines.Add(L"Typ: ", Named(kEngines, lines.Code(L"poj_Typ")));
      lines.Add(L"", base::Format(Named(kVehicleUses, lines.Code(L"poj_UzywanyJako")),
                                  lines.Text(L"poj_Wlasciciel")));
      break;
    case kSourcePrepaidCosts:
      lines.AddColumn(L"Numer: ", L"mk_Numer");
      break;
  }
}

}  // namespace

CString DescribeRegistry(_Connection* connection, LONG registry_id, TextView separator) {
  const RegistryDefinition registry = ReadRegistry(connection, registry_id);
  const CString name = L"Nazwa: " + registry.name;
  if (registry.IsFiltered()) {
    return base::Format(
        L"%ls (filtrowana kartoteka '%ls')\nFiltr: %ls", name,
        registry.source_kind ? KP_NazwaKartoteki(connection, registry.source_kind) : L"",
        KP_OpisFiltruKartoteki(connection, registry.source_kind, registry.filters, separator));
  }
  return registry.type == kRegistryFixed || registry.type == kRegistryFiltered ? name + L" (stała)" : name;
}

CString KP_OpisFiltruKartoteki(_Connection* connection, LONG source_kind, const RegistryFilters& filters,
                               TextView separator) {
  std::vector<CString> parts;
  const auto add_name = [&](TextView wording, TextView sql, std::optional<LONG> id) {
    if (id) parts.push_back(base::Format(wording, Select(connection, sql, *id)->GetValue(0).TextOr(L"")));
  };
  const std::optional<LONG> first = filters[0];
  if (IsContractorSource(source_kind)) {
    if (first > 0) add_name(L"z kraju '%ls'", L"SELECT pa_Nazwa FROM sl_Panstwo WHERE pa_Id=%ld", first);
    if (first) parts.push_back(Named(kCountryGroups, -std::int64_t{*first}));
    add_name(L"z grupy '%ls'", L"SELECT grk_Nazwa FROM sl_GrupaKh WHERE grk_Id=%ld", filters[1]);
    add_name(L"z cechą '%ls'", L"SELECT ckh_Nazwa FROM sl_CechaKh WHERE ckh_Id=%ld", filters[2]);
  } else if (source_kind == kSourceEmployees) {
    add_name(L"z grupy '%ls'", L"SELECT grp_Nazwa FROM sl_GrupaPrac WHERE grp_Id=%ld", first);
    add_name(L"z cechą '%ls'", L"SELECT cpr_Nazwa FROM sl_CechaPr WHERE cpr_Id=%ld", filters[1]);
  } else if (source_kind == kSourceFixedAssets && first) {
    parts.push_back(base::Format(L"z grupy '%ld'", *first));
  } else if (source_kind == kSourceIntangibles && first) {
    parts.push_back(Named(kIntangibleKinds, *first));
  }
  std::erase(parts, L"");
  return base::Join(parts, separator);
}

CString KP_OpisElementu(_Connection* connection, LONG registry_type, LONG source_kind, LONG element_id,
                        TextView line_break, TextView separator) {
  ElementText lines(ReadElement(connection, source_kind, element_id), line_break, separator);
  if (registry_type != kRegistryOwn) DescribeElement(lines, connection, source_kind, element_id);
  return lines.text();
}

ElementNumberText KP_OpisElementuKrotki(_Connection* connection, LONG registry_key, LONG element_id) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  const CString number = Select(connection, L"SELECT %ls FROM %ls WHERE %ls=%ld", kind.number_column,
                                kind.table, kind.id_column, element_id)
                             ->GetValue(0)
                             .TextOr(L"");
  const bool valid =
      !number.empty() && (kind.id == kSourceOwnElements || std::ssize(number) == kind.default_length);
  return {valid, L"Numer: " + (valid ? number : CString(kNone))};
}
