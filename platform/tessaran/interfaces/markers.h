#pragma once

#include "platform/tessaran/interfaces/instance.h"

// Interfaces of the instance that say something by being there.

// The edition with SQL filters, custom filters and user-defined objects.
struct IFlgErpProduct : com::Interface<"{ED22CEFF-C8F2-4714-9AB0-21B8BC1A397A}"> {};
// The edition that shows objects inside its own window. It has SQL filters too.
struct IFlgEmbeddingProduct : com::Interface<"{761C717A-5104-4A80-9937-FA9673FA234C}"> {};

// Offered only while the user is the company's main user, who holds every right.
struct IFlgAdministrator : com::Interface<"{3EE5ADDB-ED86-46DE-92C2-249BD726A920}"> {};

// A host that limits each user to the products of his profile (pd_ProduktProfil).
struct IFlgProductProfiles : com::Interface<"{C4D0104C-E50D-4393-BD5C-220B1E9C49E2}"> {};

// A host in which the named-attribute handlers of data objects always run.
struct IFlgAttributeHost : com::Interface<"{D0CEC0ED-5673-47C7-ADD8-D937E14E8104}"> {};
// One in which they run while its switch is 1, or when the object's second state allows it.
struct IFlgSwitchedAttributeHost : com::Interface<"{5729A788-3507-45BF-B4B4-BF35B97B7386}"> {
  virtual HRESULT GetAttributeSwitch(LONG* value) = 0;
};

// Each program of the family has a one-bit code and answers one product interface.
inline constexpr LONG kProductMarlok = 1;
inline constexpr LONG kProductKalvero = 32;

struct ProductInterface {
  LONG code;
  IID iid;
};

// In the order in which they are asked for.
inline constexpr ProductInterface kProductInterfaces[] = {
    {kProductMarlok, "{696DCC40-452E-4E32-8A05-AE73AFC75F1E}"},
    {2, "{5FABBC9E-9070-4564-9EC9-20D14F36B51C}"},
    {4, "{C09E4E6B-07CF-45BE-A1F0-3DED53022330}"},
    {8, "{C9CC1057-038C-4ABB-8683-5AC744648A0A}"},
    {16, "{B428583B-A515-4597-A632-586DDC58ED73}"},
    {kProductKalvero, IKalvero::kIid},
    {64, "{AC0894E0-5982-41CE-B0B5-D24B40C47B48}"},
    {512, "{FBB9EFBD-8AB1-4CB0-A2C3-D7F4C3EFA5BB}"},
    {1024, "{0B231CEB-1725-4A00-BF51-963601223FE6}"},
    {2048, "{D0376257-E606-4FE2-A4F1-ECBC113292F0}"},
};
