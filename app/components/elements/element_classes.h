#pragma once

#include "module/api/registries/kp_dodaj_param.h"
#include "module/host/elements/registry_element.h"
#include "platform/base/format.h"

namespace app {

// The part that holds the row of adr__Ewid, in the classes that have one.
inline constexpr LONG kAddressPart = 1;
// adr_TypAdresu of the elements' addresses.
inline constexpr LONG kContractorAddress = 1;
inline constexpr LONG kEmployeeAddress = 3;
inline constexpr LONG kInstitutionAddress = 5;
inline constexpr LONG kPartnerAddress = 6;
// The field of an element's country, in the classes that have one.
inline constexpr wchar_t kCountryColumn[] = L"adr_IdPanstwo";

// The data set of an element's main row.
tagDataInfo ElementRow(TextView table, TextView key);
// The data set of an element's address of the given adr_TypAdresu, joined to its main row.
template <LONG kAddressType>
tagDataInfo ElementAddress() {
  // The data set only points at its condition.
  static const CString condition = base::Format(L"adr_TypAdresu=%ld", kAddressType);
  return {.lID = kAddressPart,
          .lLevel = 1,
          .bstrName = L"Adres",
          .bstrTable = L"adr__Ewid",
          .bstrKey = L"adr_Id",
          .bstrForeignKey = L"adr_IdObiektu",
          .bstrCondition = condition,
          .eJoinMode = jmRight};
}

enum class FieldKind {
  kText,       // as long as its column; never NULL
  kTaxNumber,  // a text; a Polish tax number must be valid, one of another country is not checked
  kAnalytic,   // an analytic number, or empty
  kFlag,
  kDate,         // may be NULL
  kChoice,       // an integer, one of `choices`
  kLookup,       // a key from `query`
  kBankAccount,  // a text; a Polish account number (NRB, 26 digits, or PL and them) must have its check
                 // digits
};

struct FieldChoice {
  LONG value = 0;
  TextView label;
};

// A column that the user edits.
struct ElementField {
  TextView column;
  TextView label;
  FieldKind kind = FieldKind::kText;
  // A choice or a look-up that is not required may be NULL.
  bool required = false;
  LONG part = CFlgDataSets::kMainPart;
  // A required choice starts as the first of these.
  std::span<const FieldChoice> choices;
  // Yields the key and the label of every value.
  TextView query;
  // The key that a look-up starts with, if any.
  TextView initial;
};

// A column that a new element takes from IKPDodajParam, where that has a value for it.
struct ElementPreset {
  tagKPDodajParamType parameter;
  TextView column;
  LONG part = CFlgDataSets::kMainPart;
  // Turns the parameter, an integer, into the column's value; empty when they are the same.
  TextView query;
};

// The parameter that asks for a number to be proposed in a column.
struct NumberRequest {
  tagKPDodajParamType parameter;
  TextView column;
};

// One class of the host's elements.
struct ElementClass {
  CLSID clsid;
  // What one element is called: the caption of its dialog.
  TextView title;
  LONG lock_type = kObjectNone;
  std::vector<tagDataInfo> data_sets;
  // adr_TypAdresu; 0 for a class without an address.
  LONG address_type = 0;
  // In the order of the dialog.
  std::vector<ElementField> fields;
  // The columns of the main row that together name the element; they also fill the name in its address. Empty
  // where that name is typed.
  std::vector<TextView> name_columns;
  std::vector<ElementRole> roles;
  std::vector<NumberRequest> number_requests;
  std::vector<ElementPreset> presets;
  // A save inside a transaction that the caller holds runs in it, rather than fail to open its own.
  bool joins_open_transaction = false;
};

std::span<const ElementClass> ElementClasses();

}  // namespace app
