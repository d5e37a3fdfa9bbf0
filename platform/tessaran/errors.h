#pragma once

#include "platform/com/hresult.h"

// The framework's own failures. Their texts are in the message table (platform/tessaran/messages.h). A
// module's codes lie in the same range and are declared by the module.

inline constexpr HRESULT kErrFirst = com::Code(0x80040F00);
inline constexpr HRESULT kErrLast = com::Code(0x800418BA);

// Its message takes two inserts: the holder's user name, then the workstation.
inline constexpr HRESULT kErrObjectLocked = com::Code(0x80040F19);

// What database failures are mapped to. Each message takes one insert, a sentence that says what was
// being done.
inline constexpr HRESULT kErrChangedByAnotherUser = com::Code(0x80040F1A);
inline constexpr HRESULT kErrInvalidData = com::Code(0x80040F1B);
inline constexpr HRESULT kErrIntegrityViolation = com::Code(0x80040F1C);
inline constexpr HRESULT kErrPermissionDenied = com::Code(0x80040F1D);
inline constexpr HRESULT kErrCommandTimeout = com::Code(0x80040F1E);
inline constexpr HRESULT kErrLockTimeout = com::Code(0x80040F1F);
inline constexpr HRESULT kErrDatabase = com::Code(0x80040F20);
inline constexpr HRESULT kErrObjectNotFound = com::Code(0x80040F2F);
inline constexpr HRESULT kErrBadCommand = com::Code(0x80040F34);
inline constexpr HRESULT kErrCannotBeginTransaction = com::Code(0x80040F41);
inline constexpr HRESULT kErrCannotCommitTransaction = com::Code(0x80040F42);

// Data objects.
inline constexpr HRESULT kErrAttributeNotFound = com::Code(0x800411EC);
inline constexpr HRESULT kErrRequiredOwnFieldEmpty = com::Code(0x80041318);
inline constexpr HRESULT kErrChangeBlocked = com::Code(0x8004134C);
inline constexpr HRESULT kErrEditRetry = com::Code(0x80041355);  // the dialog ended with "retry"
inline constexpr HRESULT kErrNotInProductProfile = com::Code(0x800413F5);
inline constexpr HRESULT kErrDialogCancelled = com::Code(0x800414CB);
// The user has been told already, or the error information says it all: it is not reported again.
inline constexpr HRESULT kErrAlreadyReported = com::Code(0x80041501);
inline constexpr HRESULT kErrSynchronisationLocked = com::Code(0x800417FD);
inline constexpr HRESULT kErrUserFieldNotFound = com::Code(0x8004181A);
inline constexpr HRESULT kErrUserObjectsUnavailable = com::Code(0x8004181B);

// Flags.
inline constexpr HRESULT kErrFlagsNotSupported = com::Code(0x80041480);
inline constexpr HRESULT kErrNoRightToFlag = com::Code(0x80041481);
inline constexpr HRESULT kErrFlagOnNewObject = com::Code(0x80041482);
inline constexpr HRESULT kErrUnknownFlag = com::Code(0x80041483);
inline constexpr HRESULT kErrNoFlagToComment = com::Code(0x80041484);

// Scripts.
inline constexpr HRESULT kErrCannotLoadListItem = com::Code(0x8004134A);
inline constexpr HRESULT kErrScriptCancelledNew = com::Code(0x80041427);
inline constexpr HRESULT kErrScriptCancelledLoad = com::Code(0x80041428);
inline constexpr HRESULT kErrScriptCancelledSave = com::Code(0x80041429);
inline constexpr HRESULT kErrScriptCancelledDelete = com::Code(0x8004142A);
inline constexpr HRESULT kErrScriptCancelledPrint = com::Code(0x8004142B);
inline constexpr HRESULT kErrScriptFailed = com::Code(0x8004142C);
inline constexpr HRESULT kErrObjectHasNoId = com::Code(0x80041506);
inline constexpr HRESULT kErrInvalidObjectId = com::Code(0x80041507);
inline constexpr HRESULT kErrTabCaptionTooLong = com::Code(0x8004152B);

// Codes of sibling modules that bring error information of their own, which mapping must not replace.
inline constexpr HRESULT kSelfDescribedErrors[] = {
    com::Code(0x80041195), com::Code(0x80041196), com::Code(0x80041197), com::Code(0x800411E3),
    com::Code(0x80041478), com::Code(0x80041537), com::Code(0x800415B6), com::Code(0x800417D4),
    com::Code(0x80041826), com::Code(0x8004114B), com::Code(0x8004114C), com::Code(0x8004114F),
};
