#include "app/components/startwizard/declaration_objects.h"

#include "app/components/elements/source_element.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/startwizard/page_components.h"
#include "platform/base/text.h"
#include "platform/tessaran/polish_numbers.h"

namespace app {
namespace {

using enum FieldKind;

// is_Rodzaj
constexpr LONG kTaxOffice = 1;
constexpr LONG kLastInstitutionKind = 3;

constexpr TextView kPostalCode = L"adr_Kod";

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
                 {L"pw_PESEL", L"PESEL"},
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
      const auto& fields = description().fields;
      const auto index = std::ranges::find(fields, kPostalCode, &ElementField::column) - fields.begin();
      AddError(kPageSourceElement, kFirstElementControl + static_cast<LONG>(index),
               L"Nieprawidłowy kod pocztowy", kErrInvalidElement);
    }
    return first_error();
  }
};

}  // namespace

com::Ptr<IUnknown> MakeTaxOffice() { return com::Make<TaxOffice>(); }

com::Ptr<IUnknown> MakeDeclarationPerson() { return MakeSourceElement(Persons()); }

}  // namespace app
