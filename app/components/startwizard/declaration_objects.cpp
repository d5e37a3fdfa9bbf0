#include "app/components/startwizard/declaration_objects.h"

#include "app/components/elements/source_element.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/startwizard/page_components.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/polish_numbers.h"

namespace app {
namespace {

using enum FieldKind;

// is_Rodzaj
constexpr LONG kTaxOffice = 1;
constexpr LONG kLastInstitutionKind = 3;

constexpr TextView kPostalCode = L"adr_Kod";
constexpr TextView kPesel = L"pw_PESEL";

// A personal number (PESEL): eleven digits, the first ten weighed by 1 3 7 9 1 3 7 9 1 3; the last digit
// completes their sum to a multiple of ten. Blanks between the digits are allowed.
bool IsValidPesel(TextView text) {
  CString digits;
  for (const wchar_t c : text) {
    if (c == L' ') continue;
    if (c < L'0' || c > L'9') return false;
    digits += c;
  }
  if (digits.size() != 11) return false;
  constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (std::size_t i = 0; i < std::size(kWeights); ++i) sum += kWeights[i] * (digits[i] - L'0');
  return (10 - sum % 10) % 10 == digits.back() - L'0';
}

// The control of a field of the element's dialog.
LONG ControlOf(const ElementClass& element, TextView column) {
  const auto& fields = element.fields;
  const auto index = std::ranges::find(fields, column, &ElementField::column) - fields.begin();
  return kFirstElementControl + static_cast<LONG>(index);
}

ElementField AddressText(TextView column, TextView label, bool required = false) {
  return {column, label, kText, required, kAddressPart};
}

// Neither has an analytic number: a company that is being set up has no chart yet. Both are found in their
// lists by the name of their address.
const ElementClass& TaxOffices() {
  static const ElementClass offices{
      .clsid = CLSID_UrzadSkarbowy,
      .title = L"Urząd skarbowy",
      .lock_type = kObjectInstytucja,
      .data_sets = {ElementRow(L"is__Instytucja", L"is_Id"), ElementAddress<kInstitutionAddress>()},
      .address_type = kInstitutionAddress,
      .fields = {AddressText(L"adr_Nazwa", L"Nazwa", true),
                 AddressText(L"adr_Ulica", L"Ulica"),
                 AddressText(L"adr_NrDomu", L"Nr domu"),
                 AddressText(kPostalCode, L"Kod pocztowy"),
                 AddressText(L"adr_Miejscowosc", L"Miejscowość"),
                 {.column = L"adr_IdWojewodztwo",
                  .label = L"Województwo",
                  .kind = kLookup,
                  .part = kAddressPart,
                  .query = L"SELECT woj_Id, woj_Nazwa FROM sl_Wojewodztwo ORDER BY woj_Nazwa"}}};
  return offices;
}

const ElementClass& Persons() {
  static const ElementClass persons{
      .clsid = CLSID_OsobaFizyczna,
      .title = L"Osoba fizyczna",
      .lock_type = kObjectWspolnik,
      .data_sets = {ElementRow(L"pd_Wspolnik", L"pw_Id"), ElementAddress<kPartnerAddress>()},
      .address_type = kPartnerAddress,
      .fields = {{L"pw_Nazwisko", L"Nazwisko", kText, true},
                 {L"pw_Imie", L"Imię", kText, true},
                 {kPesel, L"PESEL"},
                 {L"adr_NIP", L"NIP", kTaxNumber, false, kAddressPart},
                 {L"pw_DataUrodzenia", L"Data urodzenia", kDate}},
      .name_columns = {L"pw_Nazwisko", L"pw_Imie"}};
  return persons;
}

class TaxOffice final : public SourceElement {
 public:
  TaxOffice() : SourceElement(TaxOffices()) {}

 protected:
  HRESULT InitNew(const Variant& parameter) override {
    return com::Guarded([&] {
      const LONG kind = parameter.IsNullOrEmpty() ? kTaxOffice : parameter.ToLong();
      com::Require(kind >= kTaxOffice && kind <= kLastInstitutionKind, E_INVALIDARG);
      com::Check(SourceElement::InitNew(Variant::Null()));
      SetField(L"is_Rodzaj", kind);
    });
  }

  // An office's postal code is checked as the company's own is.
  HRESULT OnValidate() override {
    static_cast<void>(SourceElement::OnValidate());
    const CString code = base::Trim(GetFieldString(kPostalCode, kAddressPart));
    if (!PoprawnyKodPocztowy(code)) {
      AddError(kPageSourceElement, ControlOf(description(), kPostalCode), L"Nieprawidłowy kod pocztowy",
               kErrInvalidElement);
    }
    return first_error();
  }
};

// A person's PESEL, when given, is checked by its last digit, as the tax number is.
class Person final : public SourceElement {
 public:
  Person() : SourceElement(Persons()) {}

 protected:
  HRESULT OnValidate() override {
    static_cast<void>(SourceElement::OnValidate());
    const CString pesel = base::Trim(GetFieldString(kPesel));
    if (!pesel.empty() && !IsValidPesel(pesel)) {
      AddError(
          kPageSourceElement, ControlOf(description(), kPesel),
          base::Format(L"PESEL „%ls” jest niepoprawny: powinien mieć 11 cyfr, a ostatnia z nich musi być "
                       L"cyfrą kontrolną pozostałych.",
                       pesel),
          kErrInvalidElement);
    }
    return first_error();
  }
};

}  // namespace

com::Ptr<IUnknown> MakeTaxOffice() { return com::Make<TaxOffice>(); }

com::Ptr<IUnknown> MakeDeclarationPerson() { return com::Make<Person>(); }

}  // namespace app
