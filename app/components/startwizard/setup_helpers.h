#pragma once

#include "platform/com/unknown.h"

namespace app {

// CLSID_RachunekPodmiotu: finds the company's main bank account.
com::Ptr<IUnknown> MakeCompanyAccountFinder();

// CLSID_WizardComponent: the family's wizard that takes the numbering of documents over when the numbers
// of this company are managed by the head office of its sales network (sy_Parametr.syp_PdmType 2). It does
// no other step.
com::Ptr<IUnknown> MakeFamilyWizard();

// CLSID_TowarzyszKreatora: takes the news of a carried out first start, which only the main user can make.
com::Ptr<IUnknown> MakeFirstStartCompanion();

}  // namespace app
