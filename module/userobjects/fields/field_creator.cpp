#include "module/userobjects/fields/field_creator.h"

#include <array>
#include <boost/make_shared.hpp>

#include "module/userobjects/fields/lookup_fields.h"
#include "module/userobjects/fields/number_field.h"
#include "module/userobjects/fields/select_fields.h"
#include "module/userobjects/fields/simple_fields.h"
#include "module/userobjects/fields/subtype_fields.h"

namespace {

using Generator = FoFieldPtr (*)();

// Every host makes its fields anew: each with its count in one allocation.
template <class Field>
FoFieldPtr Make() {
  return boost::make_shared<Field>();
}

template <FoFieldType Type>
FoFieldPtr MakeLookup() {
  return boost::make_shared<CFactoryObjectInstynktField>(LookupKindOf(Type));
}

// Indexed by fop_Typ.
constexpr std::array<Generator, kFieldTypeCount> kGenerators = {
    Make<CFactoryObjectTextField>,        Make<CFactoryObjectIntField>,
    Make<CFactoryObjectCurrencyField>,    Make<CFactoryObjectDateField>,
    Make<CFactoryObjectChoiceField>,      Make<CFactoryObjectLabelField>,
    Make<CFactoryObjectEmptyField>,       Make<CFactoryObjectCheckField>,
    Make<CFactoryObjectLinkField>,        Make<CFactoryObjectNumberField>,
    MakeLookup<FoFieldType::kContractor>, MakeLookup<FoFieldType::kGoods>,
    MakeLookup<FoFieldType::kAccount>,    MakeLookup<FoFieldType::kEmployee>,
    Make<CFactoryObjectGridField>,        Make<CFactoryObjectEditGridField>,
    Make<CFactoryObjectSubtypeGridField>, Make<CFactoryObjectSubtypeEditGridField>,
    MakeLookup<FoFieldType::kDocument>,   Make<CFactoryObjectSlownikField>,
    Make<CFactoryObjectPersonelField>,
};

}  // namespace

FoFieldPtr CreateFactoryObjectField(LONG type) {
  if (type < 0 || type >= kFieldTypeCount) return {};
  return kGenerators[type]();
}

HRESULT CFoFieldCreator::CreateField(LONG type, FoFieldPtr* field) {
  if (!field) return E_POINTER;
  return com::Guarded([&] { *field = CreateFactoryObjectField(type); });
}
