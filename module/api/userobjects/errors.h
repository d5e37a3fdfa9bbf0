#pragma once

#include "platform/tessaran/errors.h"

// The failures of user-defined fields. Their texts are in module/resources/messages.cpp; a field's own
// wording of the first three is the module's KomunikatBleduPola.

inline constexpr HRESULT kErrFieldRequired = com::Code(0x80041775);
inline constexpr HRESULT kErrFieldNotUnique = com::Code(0x80041848);
inline constexpr HRESULT kErrNumberTaken = com::Code(0x80041776);
// A script named a field that the definition of a grid's positions does not have.
inline constexpr HRESULT kErrPositionFieldNotFound = com::Code(0x80041771);
// A choice that the field's list does not hold.
inline constexpr HRESULT kErrChoiceNotInList = com::Code(0x80041782);
// A look-up field names a record that does not exist.
inline constexpr HRESULT kErrContractorMissing = com::Code(0x8004177E);
inline constexpr HRESULT kErrGoodsMissing = com::Code(0x8004177F);
inline constexpr HRESULT kErrAccountMissing = com::Code(0x80041780);
inline constexpr HRESULT kErrEmployeeMissing = com::Code(0x80041781);
inline constexpr HRESULT kErrDocumentMissing = com::Code(0x800417B1);
// A definition that cannot be loaded: it names itself among its positions, or its value table lacks a
// column of a field.
inline constexpr HRESULT kErrDefinitionCycle = com::Code(0x80041783);
inline constexpr HRESULT kErrDefinitionColumnMissing = com::Code(0x80041784);
// The definition of the positions of a grid of positions does not exist.
inline constexpr HRESULT kErrPositionDefinitionMissing = com::Code(0x80041785);
// The object has no numbering format.
inline constexpr HRESULT kErrNoNumberingFormat = com::Code(0x80041786);
