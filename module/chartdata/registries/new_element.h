#pragma once

#include <optional>

#include "module/api/registries/kp_dodaj_param.h"
#include "module/chartdata/registries/registry_reads.h"
#include "platform/tessaran/interfaces/instance.h"

// Prepares a new element so that it gets an analytic number and passes the registry's filters. Raises E_FAIL
// for anything but a source kind of the host's.
void KP_UstawParametryDodawania(IKPDodajParam* parameters, LONG source_kind, const RegistryFilters& filters);

// Lets the user add an element to a registry, in the element's own dialog. Answers its id, or nothing when
// the user backed out.
std::optional<LONG> KP_TypZrodloIFiltryKartoteki(IFlgInstance* instance, LONG registry_id);
