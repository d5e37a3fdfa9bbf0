#pragma once

#include <optional>
#include <span>

#include "module/api/object_types.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/instance.h"

enum class ObjectOperation { kCreate, kEdit, kDelete, kShow, kPrint };

// The right that each operation needs; 0 for none. Duplicating counts as creating.
struct ObjectRights {
  LONG For(ObjectOperation operation) const {
    const LONG rights[] = {create, edit, remove, show, print};
    return rights[static_cast<int>(operation)];
  }

  LONG create = 0;
  LONG edit = 0;
  LONG remove = 0;
  LONG show = 0;
  LONG print = 0;
};

// An outside class that keeps something of the object elsewhere; see attribute_handlers.h.
struct AttributeDefinition {
  CLSID handler;
  LONG number = 0;
};

// The reasons, as bits, for which a column may be closed to changes.
struct NamedFlags {
  TextView name;
  LONG flags = 0;
};

// What a class of data objects declares about itself. The tables are not copied.
//   constexpr FlgObjectClass kClass{.clsid = CLSID_CoKonto, .data_sets = kDataSets, .lock_type =
//   kObjectKonto};
struct FlgObjectClass {
  CLSID clsid;
  std::span<const tagDataInfo> data_sets;
  LONG lock_type = kObjectNone;
  LONG lock_extra_id = 0;
  // The type under which the audit log, the attributes, the own fields and scripts know the object.
  std::optional<LONG> qx_type;
  ObjectRights rights;
  LONG flag_group = kNoId;
  // The kind of printout whose default template the object uses.
  LONG template_kind = 0;
  std::span<const AttributeDefinition> attribute_handlers;
  std::span<const NamedFlags> named_flags;
  // Passed on with every synchronisation notice.
  bool synchronisation_flag = false;
};
