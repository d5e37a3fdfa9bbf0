#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "module/api/accounts/pk_info.h"

// What one run of the generator knows of a link. Failures are raised.

// The registries level by level; none for null.
std::vector<LONG> RegistryIds(const IKartotekiInfo* registries);

// Its texts are the Link's, or of whoever makes one for itself.
struct LinkElement {
  // Nothing for the pseudo-element, whose account is the collective account.
  std::optional<LONG> id;
  TextView name;
  TextView analytic;
};

struct LinkLevel {
  LONG registry_id = 0;
  // The registry that a filtered one draws from; any other registry itself.
  LONG source_id = 0;
  // The source kind under which settlements are kept with its elements; 0 when they are not.
  LONG settlement_kind = 0;
  bool holds_currency = false;
};

// The registries linked under one account, in that account's year.
class Link {
 public:
  // `chart` must outlive the object.
  Link(const IPKInfo& chart, LONG year_id, const CDaneKartotekiPowiazanej& registries, bool settlement);

  LONG year_id() const { return year_id_; }
  bool is_settlement() const { return settlement_; }
  const CDaneKartotekiPowiazanej& registries() const { return registries_; }
  const std::vector<LinkLevel>& levels() const { return levels_; }
  bool IsLast(std::size_t level) const { return level + 1 == levels_.size(); }

  // Read at the first call: every parent of a level gets the same elements.
  const std::vector<LinkElement>& Elements(std::size_t level);
  // How many accounts the link has on all its levels.
  LONG CountAccounts();

 private:
  const IPKInfo& chart_;
  LONG year_id_;
  CDaneKartotekiPowiazanej registries_;
  bool settlement_;
  // Texts that stay where they are put, in blocks of many, so that a level of many elements takes a few
  // allocations and goes at once.
  class Texts {
   public:
    TextView Keep(TextView text);
    // The text that the value holds or converts to; nothing for null.
    TextView KeepValue(const Variant& value);

   private:
    std::vector<std::unique_ptr<wchar_t[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t size_ = 0;
  };

  std::vector<LinkLevel> levels_;
  std::vector<std::optional<std::vector<LinkElement>>> elements_;
  Texts texts_;
};

// What the accounts of a level inherit from the elements above them. Every branch has its own copy.
struct LinkPath {
  // The path as it is for the account of an element on `on`.
  LinkPath Through(const LinkLevel& on, const LinkElement& element) const;

  std::size_t level = 0;
  bool settlement = false;
  CObiektRozrachunkowy settlement_object;
  std::optional<CString> currency;
};

// Adds up the accounts of a link from the number of elements on each level. Saturates.
LONG CountLinkedAccounts(const std::vector<LONG>& element_counts);
