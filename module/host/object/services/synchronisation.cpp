#include "module/host/object/services/synchronisation.h"

#include <algorithm>
#include <span>

#include "module/host/helpers/rs_fields.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"

namespace {

constexpr LONG kKind0[] = {-2, -32, -34, -33, -28, -26, -37, -135, -140, -141, -1,  -36, -29, -38, -39,
                           -9, -16, -40, -5,  -6,  -3,  -43, -30,  -4,   -45,  -47, -27, -31, -46, -8};
constexpr LONG kKind1[] = {-210, -199, -198, -191, -187, -184, -183, -182, -181, -180,
                           -179, -178, -177, -176, -175, -174, -173, -172, -171, -170,
                           -169, -168, -167, -166, -186, -150, -190, -139};
constexpr LONG kKind2[] = {-209, -21,  -17,  -136, -204, -203, -55, -54, -53,
                           -52,  -202, -201, -200, -48,  -49,  -14, -12};
constexpr LONG kKind3[] = {-192, -188};
constexpr std::span<const LONG> kTypesByKind[] = {kKind0, kKind1, kKind2, kKind3};

}  // namespace

bool IsSynchronisedType(LONG type, int kind) {
  return kind >= 0 && kind < std::ssize(kTypesByKind) && std::ranges::count(kTypesByKind[kind], type) > 0;
}

bool IsSynchronisedType(LONG type) {
  return std::ranges::any_of(kTypesByKind, [&](auto types) { return std::ranges::count(types, type) > 0; });
}

HRESULT CzytajParametrPdm(LONG* value) {
  if (!value) return E_POINTER;
  *value = 0;
  if (!CRtInstance::IsERP()) return S_OK;
  return com::Guarded([&] {
    _RecordsetPtr parameters;
    com::Check(CRtInstance::GetInstance()->OpenSystemTable(kSystemTableParameters, &parameters));
    *value = GetRsFieldLong(parameters, L"syp_PdmType");
  });
}

com::Ptr<IFlgSynchronisation> CreateSynchronisation(LONG type) {
  // The type comes first because it needs no query, and every save passes here.
  LONG place = 0;
  if (!IsSynchronisedType(type) || FAILED(CzytajParametrPdm(&place)) || place == 0) return nullptr;
  return com::Query<IFlgSynchronisation>(com::Create<IUnknown>(CLSID_Synchronisation));
}
