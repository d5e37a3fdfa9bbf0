#include "module/scripting/windows/qxa_grid.h"

#include <algorithm>

#include "module/scripting/collections/iterator.h"
#include "module/scripting/windows/component_static.h"

namespace {

// The numbers of the rows that were selected at the latest Reset.
class QXAIteratorSelRows final : public QXAIterator {
 public:
  explicit QXAIteratorSelRows(_Tv2QXAGrid* grid) : grid_(grid), rows_(grid->SelectedRows()) {}

  HRESULT Next(Variant* item) override {
    if (!item) return E_POINTER;
    *item = {};
    return next_ < rows_.size() ? com::Store(item, rows_[next_++]) : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    const std::size_t skipped = std::min<std::size_t>(count, rows_.size() - next_);
    next_ += skipped;
    return skipped == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    rows_.clear();
    next_ = 0;
    return com::Guarded([this] {
      rows_ = grid_->SelectedRows();
      return rows_.empty() ? S_FALSE : S_OK;
    });
  }

 private:
  LONG Liczba() override { return static_cast<LONG>(rows_.size()); }

  const com::Ptr<_Tv2QXAGrid> grid_;
  std::vector<LONG> rows_;
  std::size_t next_ = 0;
};

void RefuseExport() { throw _com_error(E_FAIL, L"Program nie eksportuje list."); }

}  // namespace

HRESULT _Tv2QXAGrid::Disconnect() {
  grid_ = nullptr;
  return Extends::Disconnect();
}

HRESULT _Tv2QXAGrid::GetWindow(HWND* window) {
  return com::Store(window, grid_ && container()->IsWindow() ? container() : nullptr);
}

std::vector<LONG> _Tv2QXAGrid::SelectedRows() const {
  com::Require(grid_, CO_E_OBJNOTCONNECTED);
  return grid_->GetSelectedRows();
}

Variant _Tv2QXAGrid::Wartosc(LONG row, const Variant& column) const {
  com::Require(!column.IsMissing(), DISP_E_PARAMNOTOPTIONAL);
  return grid_ ? grid_->GetValueFromRow(row, column) : Variant::Null();
}

void _Tv2QXAGrid::PutBiezacyWiersz(LONG row) {
  if (grid_) grid_->SetCurrentRow(row);
}

com::Ptr<QXA::Iterator> _Tv2QXAGrid::ZaznaczoneWiersze() {
  if (!grid_) return nullptr;
  return com::Make<QXAIteratorSelRows>(this);
}

com::Ptr<QXA::Iterator> _Tv2QXAGrid::Kolumna(const Variant& column) const {
  if (!grid_) return nullptr;
  return com::Make<QXAIteratorRS>(grid_->GetRecordset(), column);
}

void _Tv2QXAGrid::Odswiez() {
  if (grid_) container()->RefreshGrid();
}

HRESULT _Tv2QXAGrid::GetIdGrida(Variant* id) const {
  return grid_ ? container()->GetGridDbId(id) : com::Store(id, Variant::Null());
}

void _Tv2QXAGrid::Drukuj(const Variant& /*number*/, const Variant& title) {
  if (!grid_) throw _com_error(E_FAIL, L"Ten obiekt nie ma listy do wydrukowania.");
  container()->PrintGrid(title.IsMissing() || title.IsNullOrEmpty() ? CString() : title.ToText());
}

void _Tv2QXAGrid::DodajPozycjeMenu(TextView caption) {
  if (!grid_) return;
  const auto added = static_cast<UINT>(container()->GetContextMenuExtraElementsCount());
  container()->AddContextMenuEntry(kCmdGridExtraEntry + added, caption);
}

const com::MemberTable& _Tv2QXAGrid::Members() const {
  using Self = _Tv2QXAGrid;
  static const com::MemberTable table(
      IObjectImpl::Members(),
      {
          com::Get(L"Wartosc", &Self::Wartosc),
          com::Get(L"BiezacyWiersz", [](Self& self) { return self.grid_ ? self.grid_->GetCurrentRow() : 0; }),
          com::Put(L"BiezacyWiersz", &Self::PutBiezacyWiersz),
          com::Get(L"ZaznaczoneWiersze", &Self::ZaznaczoneWiersze),
          com::Get(L"Kolumna", &Self::Kolumna),
          com::Get(L"Liczba",
                   [](Self& self) { return self.grid_ ? self.grid_->GetRecordCountFromRecordset() : 0; }),
          com::Method(L"Odswiez", &Self::Odswiez),
          com::Get(L"IdGrida", &Self::GetIdGrida),
          com::Get(L"Nazwa", [](Self& self) { return self.grid_ ? self.container()->GetName() : CString(); }),
          com::Get(L"BiezacaKolumna",
                   [](Self& self) { return self.grid_ ? self.grid_->GetCurrentFieldName() : CString(); }),
          com::Method(L"DodajPozycjeMenu", &Self::DodajPozycjeMenu),
          com::Method(L"Drukuj", &Self::Drukuj),
          com::Method(L"Eksportuj", [](Self&, Variant /*number*/, Variant /*name*/,
                                       Variant /*target*/) { RefuseExport(); }),
      });
  return table;
}

std::unique_ptr<EmbeddedScriptObject> EmbedQXAGrid(CBaseGrid& grid) {
  return std::make_unique<_Tv2QXAComponentStatic<_Tv2QXAGrid>>(&grid);
}
