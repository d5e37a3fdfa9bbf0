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
inline constexpr HRESULT kErrContractorSymbolUnavailable = com::Code(0x80041315);
inline constexpr HRESULT kErrYearChoiceCancelled = com::Code(0x80041322);
inline constexpr HRESULT kErrChartHasUntypedAccounts = com::Code(0x800414C1);
inline constexpr HRESULT kErrChartHasInvalidNumbers = com::Code(0x800414C2);
inline constexpr HRESULT kErrClassificationLocked = com::Code(0x800417B3);
