#include "module/accounts/linking/link.h"

#include <algorithm>
#include <limits>

#include "platform/tessaran/recordsets.h"

std::vector<LONG> RegistryIds(const IKartotekiInfo* registries) {
  std::vector<LONG> ids;
  for (LONG id = 0; registries && registries->Odczytaj(static_cast<int>(ids.size()), id);) ids.push_back(id);
  return ids;
}

Link::Link(const IPKInfo& chart, LONG year_id, const CDaneKartotekiPowiazanej& registries, bool settlement)
    : chart_(chart), year_id_(year_id), registries_(registries), settlement_(settlement) {
  for (const LONG id : RegistryIds(&registries)) {
    LinkLevel level{.registry_id = id, .holds_currency = chart.CzyKartotekaMozeBycWalutowa(id)};
    if (!chart.Kartoteka_Zrodlowa(id, level.source_id)) level.source_id = id;
    if (!chart.DaneKarotekiRozrachunkowej(id, level.settlement_kind)) level.settlement_kind = 0;
    levels_.push_back(level);
  }
  com::Require(!levels_.empty(), E_FAIL);
  elements_.resize(levels_.size());
}

const std::vector<LinkElement>& Link::Elements(std::size_t level) {
  if (elements_[level]) return *elements_[level];
  const _RecordsetPtr rows = chart_.ElementyKP(year_id_, levels_[level].registry_id);
  std::vector<LinkElement> elements;
  elements.reserve(rows->GetRecordCount());
  for (_Recordset& row : CRsRange(rows)) {
    const Variant id = row.GetValue(0);
    elements.push_back({id.IsInteger() ? std::optional(id.ToLong()) : std::nullopt,
                        texts_.KeepValue(row.GetValue(1)), texts_.KeepValue(row.GetValue(2))});
  }
  return elements_[level].emplace(std::move(elements));
}

// A text is taken from the variant itself, without a copy of its own on the way.
TextView Link::Texts::KeepValue(const Variant& value) {
  if (value.vt() == VT_BSTR) return Keep(value.text());
  return value.Target().IsNullOrEmpty() ? TextView() : Keep(value.ToText());
}

TextView Link::Texts::Keep(TextView text) {
  constexpr std::size_t kBlock = 16 * 1024;
  if (text.empty()) return {};
  if (blocks_.empty() || size_ - used_ < text.size()) {
    size_ = std::max(kBlock, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<wchar_t[]>(size_));
    used_ = 0;
  }
  wchar_t* const kept = blocks_.back().get() + used_;
  std::ranges::copy(text, kept);
  used_ += text.size();
  return {kept, text.size()};
}

LONG Link::CountAccounts() {
  std::vector<LONG> counts;
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    counts.push_back(static_cast<LONG>(Elements(level).size()));
  }
  return CountLinkedAccounts(counts);
}

LinkPath LinkPath::Through(const LinkLevel& on, const LinkElement& element) const {
  LinkPath path = *this;
  if (on.settlement_kind == 0) return path;
  path.settlement_object.UstawTypKartoteki(on.settlement_kind);
  if (element.id) {
    path.settlement_object.UstawIdObiektu(*element.id);
  } else {
    path.settlement = false;
  }
  return path;
}

LONG CountLinkedAccounts(const std::vector<LONG>& element_counts) {
  constexpr std::int64_t kMost = std::numeric_limits<LONG>::max();
  std::int64_t on_level = 1;
  std::int64_t total = 0;
  for (const LONG count : element_counts) {
    on_level = std::min(kMost, on_level * std::max(count, 0));
    total = std::min(kMost, total + on_level);
  }
  return static_cast<LONG>(total);
}
