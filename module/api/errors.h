#pragma once

#include "platform/tessaran/errors.h"

// The chart's own failures. Their texts are in module/resources/messages.cpp.

// Analytic numbers of registry elements.
inline constexpr HRESULT kErrNumberingCancelled = com::Code(0x80041082);
inline constexpr HRESULT kErrOneTimeContractor = com::Code(0x80041084);
inline constexpr HRESULT kErrNoFreeAnalyticNumber = com::Code(0x80041100);
// The sequence of a registry other than the contractors' has run out. Its numbers cannot be looked up, so
// none is drawn at random; the sibling modules that ask for numbers know this case by E_INVALIDARG.
inline constexpr HRESULT kErrAnalyticSequenceExhausted = E_INVALIDARG;

// Adding an account.
inline constexpr HRESULT kErrParentNumberTooLong = com::Code(0x80041101);
inline constexpr HRESULT kErrParentHasEntries = com::Code(0x80041102);
inline constexpr HRESULT kErrParentRequired = com::Code(0x80041103);
inline constexpr HRESULT kErrSiblingIsSynthetic = com::Code(0x80041104);
inline constexpr HRESULT kErrParentBelongsToRegistry = com::Code(0x80041105);

// Deleting an account.
inline constexpr HRESULT kErrDeleteHasEntries = com::Code(0x80041106);
inline constexpr HRESULT kErrUsedInStatements = com::Code(0x8004110B);
inline constexpr HRESULT kErrUsedInParameters = com::Code(0x8004110C);
inline constexpr HRESULT kErrUsedInAutomats = com::Code(0x8004110D);
inline constexpr HRESULT kErrDeleteLinkedAccount = com::Code(0x8004110E);
inline constexpr HRESULT kErrDeleteRegistryAccount = com::Code(0x8004110F);
inline constexpr HRESULT kErrUsedInSchemes = com::Code(0x800413CD);
inline constexpr HRESULT kErrUsedInStamps = com::Code(0x800413CE);

// Linking and unlinking registries.
inline constexpr HRESULT kErrAlreadyLinked = com::Code(0x80041110);
inline constexpr HRESULT kErrLinkHasSubAccounts = com::Code(0x80041112);
inline constexpr HRESULT kErrLinkHasEntries = com::Code(0x80041113);
inline constexpr HRESULT kErrUnlinkHasEntries = com::Code(0x80041114);
inline constexpr HRESULT kErrNotLinked = com::Code(0x80041115);
inline constexpr HRESULT kErrUnlinkRegistryAccount = com::Code(0x80041890);

// Account numbers and fields.
inline constexpr HRESULT kErrNumberHasNoParent = com::Code(0x80041116);
inline constexpr HRESULT kErrNoMatchingAccount = com::Code(0x80041117);
inline constexpr HRESULT kErrAccountNotFound = com::Code(0x80041119);
inline constexpr HRESULT kErrInvalidAccountNumber = com::Code(0x8004111A);
inline constexpr HRESULT kErrNotLeafAccount = com::Code(0x8004111B);
inline constexpr HRESULT kErrDuplicateAccountNumber = com::Code(0x8004111E);
inline constexpr HRESULT kErrAccountNumberEmpty = com::Code(0x8004111F);
inline constexpr HRESULT kErrAnalyticNumberTooLong = com::Code(0x80041120);
inline constexpr HRESULT kErrTypeComesFromParent = com::Code(0x8004135F);
inline constexpr HRESULT kErrNotBalanceAccount = com::Code(0x80041360);
inline constexpr HRESULT kErrAccountTypeRequired = com::Code(0x800413FD);
inline constexpr HRESULT kErrCurrencyRequired = com::Code(0x80041406);
inline constexpr HRESULT kErrUnknownCategory = com::Code(0x80041504);

// Registries and their elements.
inline constexpr HRESULT kErrInvalidRegistry = com::Code(0x80041880);
inline constexpr HRESULT kErrRegistryBuiltIn = com::Code(0x80041881);
inline constexpr HRESULT kErrRegistryInUse = com::Code(0x80041882);
inline constexpr HRESULT kErrInvalidElement = com::Code(0x80041883);
inline constexpr HRESULT kErrElementHasEntries = com::Code(0x80041884);

// Fiscal years and their charts.
inline constexpr HRESULT kErrYearClosed = com::Code(0x80041169);
inline constexpr HRESULT kErrNoFiscalYear = com::Code(0x8004116A);
inline constexpr HRESULT kErrContractorSymbolUnavailable = com::Code(0x80041315);
inline constexpr HRESULT kErrYearChoiceCancelled = com::Code(0x80041322);
inline constexpr HRESULT kErrChartHasUntypedAccounts = com::Code(0x800414C1);
inline constexpr HRESULT kErrChartHasInvalidNumbers = com::Code(0x800414C2);
inline constexpr HRESULT kErrClassificationLocked = com::Code(0x800417B3);

// The opening balance.
inline constexpr HRESULT kErrBrakBilansuOtwarcia = com::Code(0x8004113D);
inline constexpr HRESULT kErrBilansOtwarciaZerowy = com::Code(0x8004113E);
inline constexpr HRESULT kErrBilansOtwarciaNiezbilansowany = com::Code(0x8004113F);
inline constexpr HRESULT kErrBOKontoNiebilansowe = com::Code(0x80041140);
inline constexpr HRESULT kErrBOKontoNieistniejace = com::Code(0x80041141);
inline constexpr HRESULT kErrBOKontoMaAnalityki = com::Code(0x80041126);
inline constexpr HRESULT kErrBOPozycjaIstnieje = com::Code(0x80041142);
inline constexpr HRESULT kErrBrakPoprzedniegoRoku = com::Code(0x80041143);
inline constexpr HRESULT kErrBilansOtwarciaZatwierdzony = com::Code(0x80041401);
inline constexpr HRESULT kErrBODostawyNiezgodne = com::Code(0x80041412);
inline constexpr HRESULT kErrBORozniceKursowe = com::Code(0x80041414);
// What scripts are refused in a balance's positions and batches.
inline constexpr HRESULT kErrBODostawyRozniceKursowe = com::Code(0x80041411);
inline constexpr HRESULT kErrBOInnaWalutaKonta = com::Code(0x80041425);
// Carrying the previous year's closing balance over.
inline constexpr HRESULT kErrBOPrzeniesienieZatwierdzony = com::Code(0x80041145);
inline constexpr HRESULT kErrBOPustyPlanKont = com::Code(0x80041146);
inline constexpr HRESULT kErrBOBrakKontDoPrzeniesienia = com::Code(0x80041347);
inline constexpr HRESULT kErrBOPrzeniesienieRokZamkniety = com::Code(0x8004145A);
// An account that the run was to carry could not be carried; the report says why.
inline constexpr HRESULT kErrBOPrzeniesienieNiepelne = com::Code(0x80041144);
// A call inside the transfer that ends it without harm: the balance counts as carried over.
inline constexpr HRESULT kErrBOPrzeniesienieZakonczone = com::Code(0x80041149);
// Its settlement documents.
inline constexpr HRESULT kErrDokumentNieWBilansie = com::Code(0x80041147);
inline constexpr HRESULT kErrDokumentNieIstnieje = com::Code(0x80041148);
inline constexpr HRESULT kErrDokumentJuzWBilansie = com::Code(0x8004114A);
inline constexpr HRESULT kErrDokumentyBezPozycji = com::Code(0x8004114B);
inline constexpr HRESULT kErrDokumentBezWartosci = com::Code(0x8004114C);
inline constexpr HRESULT kErrDokumentPoRozpoczeciuRoku = com::Code(0x8004114F);
inline constexpr HRESULT kErrDokumentNieDoUsuniecia = com::Code(0x80041150);
inline constexpr HRESULT kErrDokumentNieDoZmiany = com::Code(0x80041151);
