#pragma once

#include "platform/base/types.h"

// Where the elements of a registry live. A fixed registry's id is its source kind.
inline constexpr LONG kSourceOwnElements = 0;
inline constexpr LONG kSourceSuppliers = 1;
inline constexpr LONG kSourceCustomers = 2;
inline constexpr LONG kSourceEmployees = 3;
inline constexpr LONG kSourcePartners = 4;
inline constexpr LONG kSourceTaxOffices = 5;
inline constexpr LONG kSourceInsuranceOffices = 6;
inline constexpr LONG kSourceFixedAssets = 7;
inline constexpr LONG kSourceIntangibles = 8;
inline constexpr LONG kSourceInstitutions = 9;
inline constexpr LONG kSourceOrders = 10;
inline constexpr LONG kSourceVehicles = 11;
inline constexpr LONG kSourcePrepaidCosts = 12;
inline constexpr LONG kSourceBankAccounts = 96;
inline constexpr LONG kSourceCashDesks = 97;
inline constexpr LONG kSourceWarehouses = 98;
inline constexpr LONG kSourceCostCentres = 99;
inline constexpr LONG kSourceGoodsGroups = 100;

// A registry key is a source kind, or above those the id of a registry that the user made.
constexpr bool IsUserRegistry(LONG key) { return key > kSourceGoodsGroups; }
constexpr bool IsContractorSource(LONG kind) { return kind == kSourceSuppliers || kind == kSourceCustomers; }

// `kw_Typ`. The fixed registries are stored as built-in filtered ones.
inline constexpr LONG kRegistryFixed = 0;
inline constexpr LONG kRegistryOwn = 1;
inline constexpr LONG kRegistryFiltered = 2;

// A contractors' country filter holds a country's id or one of the last three.
inline constexpr LONG kCountryPoland = 1;
inline constexpr LONG kCountriesAbroad = -1;
inline constexpr LONG kCountriesEuAbroad = -2;
inline constexpr LONG kCountriesOutsideEu = -3;
