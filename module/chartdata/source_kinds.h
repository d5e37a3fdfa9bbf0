#pragma once

#include <array>
#include <span>

#include "module/api/source_kinds.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/item.h"

// Like everything in this folder, these functions raise their failures unless they answer an HRESULT.

// Where the elements of one source kind are kept.
struct KartotekaSourceKind {
  LONG id = 0;
  LONG object_type = 0;
  // Of an analytic number, when the registry sets none.
  LONG default_length = 0;
  TextView display_name;
  TextView table;
  TextView id_column;
  // The name and the tax number come from the address table.
  bool has_address = false;
  TextView name_column;
  TextView number_column;
  TextView extra_columns;
  TextView join;
  TextView filter;
  // For the markers of `join` and then of `filter`.
  std::array<LONG, 3> format_values{};
  // A filtered registry may be defined over it.
  bool offered = false;
};

std::span<const KartotekaSourceKind> KP_TabelaRodzajowZrodel();
// A registry of the user's gives the row of own elements. Raises E_FAIL for an unknown key.
const KartotekaSourceKind& KP_PodajRodzajZrodla(LONG registry_key);
bool KP_IstniejeRodzajZrodla(LONG registry_key);

void KP_DolaczZlaczenie(CString& query, TextView join);
// The kind's table with its joins, ready to follow FROM.
CString SourceTables(const KartotekaSourceKind& kind, bool strip_schema = false);
// The condition that selects the elements of a source kind or of an own registry.
CString SourceCondition(LONG registry_key);

// The SQL expression that names an element in that year; in the current year when `year_id` is 0.
CString KP_KolumnaNazwyZrodla(IFlgDataFactory* factory, LONG year_id, LONG source_kind);

// Whether employees are kept by the full personnel module.
bool KP_TypKadrPodmiotu(IFlgDataFactory* factory);
// The data object that edits one element. Raises E_FAIL for anything but a source kind.
com::Ptr<IFlgItem> KP_UtworzObiektElementu(IFlgDataFactory* factory, LONG source_kind);
