#pragma once

#include "platform/com/guid.h"

// The classes that keep user-defined objects. The host supplies them; the module creates them by these ids.

// One user-defined object: a definition's row of values for one host record.
inline constexpr CLSID CLSID_FoObject = "{7A5356DE-CB8D-4A7C-A3BF-6B9442E3FF1D}";
// Reads one definition: its row, its tabs (data part 1) and its fields (data part 2).
inline constexpr CLSID CLSID_FoDefinition = "{9F460302-D9CF-4460-8DA1-42BEFAAC8B79}";
// Gives the numbers of number fields from a numbering format.
inline constexpr CLSID CLSID_FoNumbering = "{2D807F5F-93BC-42D5-B2F8-E3A63732956E}";
// Keeps the users' dictionaries.
inline constexpr CLSID CLSID_FoDictionary = "{26DE5043-4284-43D7-A846-36E0858B49E6}";

// The type-ahead lists and look-up windows of the objects that look-up fields name.
inline constexpr CLSID CLSID_CoKhInstynkt = "{47E2106B-CD47-4652-B96E-BB74CF084632}";
inline constexpr CLSID CLSID_CoKhLookup = "{81EF9A4E-FB68-4712-8D02-47A81AB88559}";
inline constexpr CLSID CLSID_CoTwInstynkt = "{14764D62-5A90-4BE3-91DE-15E9494C394C}";
inline constexpr CLSID CLSID_CoTwLookup = "{7DDAC56D-080F-4CD1-9397-F0BA2295F296}";
inline constexpr CLSID CLSID_CoPracInstynkt = "{90106696-C275-4332-A8A5-243CE86EA5BB}";
inline constexpr CLSID CLSID_CoPracLookupZQX = "{7FAB6188-0E3C-4EC6-A6D4-4D8C4AB23333}";
inline constexpr CLSID CLSID_CoDokumentInstynkt = "{FB385F91-0ECF-4CE2-8C34-B1867D881287}";
inline constexpr CLSID CLSID_CoDokQXALookup = "{5EABF46C-C2A6-481D-AE77-B79DB41A83B8}";
