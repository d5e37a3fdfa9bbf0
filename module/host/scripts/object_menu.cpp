#include "module/host/scripts/object_menu.h"

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/stores/script_bindings.h"

namespace {

// The tv2os_Typ of a menu command.
constexpr LONG kMenuBinding = 0;

// A stored shortcut is a virtual-key code with these bits.
constexpr UINT kShortcutCtrl = 0x100;
constexpr UINT kShortcutShift = 0x200;
constexpr UINT kShortcutAlt = 0x400;

// The codes from 'a' to 'z' are those of the numeric keypad and the function keys.
bool CanBeShortcut(const ui::Key& key) {
  const auto between = [&](UINT first, UINT last) { return key.code >= first && key.code <= last; };
  return key.ctrl && (between('0', '9') || between('A', 'Z') || between('a', 'z'));
}

}  // namespace

HRESULT _CTv2ObjectMenuItems::PrepareTv2Menu(ui::Menu& menu) {
  if (!components_.events_on()) return E_FAIL;
  ui::Menu items = ReadItems();
  return items.empty() ? E_FAIL : com::Store(&menu, std::move(items));
}

ui::Menu _CTv2ObjectMenuItems::ReadItems() {
  operations_.clear();
  ui::Menu items;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr rows = CTv2StaticRsHelper::GetTv2Recordset();
    rows->PutFilter(SqlText(L"tv2os_Typ = '%ld' and tv2ks_Obiekt = %ld and tv2ks_IdDefinicji = %ld",
                            kMenuBinding, components_.object_number(), components_.definition_id()));
    for (_Recordset& row : CRsRange(rows)) {
      if (items.size() == kMaxItems) break;
      const CString function = row.GetValue(L"tv2os_NazwaFunkcji").TextOr(L"");
      const CString text = row.GetValue(L"tv2os_NazwaWyswietlana").TextOr(function);
      operations_.push_back(row.GetValue(L"tv2os_Id").ToLong());
      items.push_back({kFirstCommand + static_cast<UINT>(items.size()), text});
    }
  }));
  return items;
}

HRESULT _CTv2ObjectMenuItems::StartTv2MenuCommand(UINT id) {
  if (!components_.events_on()) return S_OK;
  if (id < kFirstCommand || id - kFirstCommand >= operations_.size()) return S_FALSE;
  return components_.RunOperation(operations_[id - kFirstCommand], true);
}

HRESULT _CTv2ObjectMenuItems::StartTv2MenuCommandAcc(const ui::Key& key) {
  if (!components_.events_on() || !CanBeShortcut(key)) return S_FALSE;
  const std::optional<LONG> operation = FindShortcut(kShortcutCtrl | (key.shift ? kShortcutShift : 0) |
                                                     (key.alt ? kShortcutAlt : 0) | key.code);
  return operation >= 1 ? components_.RunOperation(*operation, true) : S_FALSE;
}

std::optional<LONG> _CTv2ObjectMenuItems::FindShortcut(UINT code) const {
  std::optional<LONG> operation;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr rows = CTv2StaticRsHelper::GetTv2Recordset();
    rows->PutFilter(
        SqlText(L"tv2os_SkrotKlawiszowy = %d and tv2ks_Obiekt = %ld", code, components_.object_number()));
    if (rows->GetRecordCount() == 1) operation = rows->GetValue(L"tv2os_Id").ToLong();
  }));
  return operation;
}
