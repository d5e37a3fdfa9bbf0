#include "app/components/startwizard/setup_helpers.h"

#include "module/api/startwizard/components.h"
#include "module/host/helpers/wizard_component.h"
#include "platform/com/object.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// sy_Parametr.syp_PdmType of a company whose numbers are given by its network.
constexpr LONG kNumbersManagedElsewhere = 2;
constexpr LONG kNumberingStep = 8;

class CompanyAccountFinder final : public com::Implements<IRachunekPodmiotu> {
 public:
  HRESULT PodajIdRachunkuPodstawowego(_Connection* connection, LONG* id) override {
    if (!connection || !id) return E_POINTER;
    return com::Guarded([&] {
      const Variant found = SelectValue(
          connection, L"SELECT rb_Id FROM rb__RachBankowy WHERE rb_Podstawowy = 1 AND rb_TypObiektu = 0");
      *id = found.LongOr(0);
    });
  }
};

class FamilyWizard final : public com::Implements<IFlgWizardComponent> {
 public:
  HRESULT Run(_Connection* connection, TextView /*user*/, LONG request, LONG* count, bool* handled) override {
    if (!connection || !count || !handled) return E_POINTER;
    return com::Guarded([&] {
      *count = 0;
      *handled =
          request == kNumberingStep &&
          Exists(connection, L"SELECT 1 FROM sy_Parametr WHERE syp_PdmType = %ld", kNumbersManagedElsewhere);
    });
  }
};

constexpr LONG kMainUser = 1;

class FirstStartCompanion final : public com::Implements<ITowarzyszKreatora> {
 public:
  HRESULT KreatorZakonczony(IUnknown* session) override {
    return com::Guarded([&] {
      LONG user = kNoId;
      com::Check(com::Demand<IFlgSessionInfo>(session)->GetUserId(&user));
      com::Require(user == kMainUser, E_ACCESSDENIED);
    });
  }
};

}  // namespace

com::Ptr<IUnknown> MakeFirstStartCompanion() { return com::Make<FirstStartCompanion>(); }

com::Ptr<IUnknown> MakeCompanyAccountFinder() { return com::Make<CompanyAccountFinder>(); }

com::Ptr<IUnknown> MakeFamilyWizard() { return com::Make<FamilyWizard>(); }

}  // namespace app
