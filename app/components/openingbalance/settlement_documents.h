#pragma once

#include <map>
#include <set>
#include <vector>

#include "module/api/openingbalance/components.h"
#include "module/api/openingbalance/settlement_windows.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/item.h"

namespace app {

// CLSID_RozrachunkiBO. The documents of the balance's positions are rows of one disconnected recordset,
// with the computed columns of IRozrachunkiBO and "IdPozycji", the position that the stored link names.
// A document that the balance made has a temporary negative id until it is saved. The component hears the
// balance's commit, and only then takes its saved changes for stored ones.
class RozrachunkiBO final
    : public com::Implements<IRozrachunkiBO, IRozrachunkiKontaBO, IStateChangeObserver> {
 public:
  // IRozrachunkiBO
  HRESULT Zapisz(_Recordset* positions, IBilansOtwarcia* balance, LONG phase) override;
  HRESULT RozpocznijEdycje() override;
  HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) override;
  HRESULT PrzeniesRozrachunki(LONG previous_year_id, const Variant& side, base::DateTime year_end,
                              TextView account, _Recordset* excluded, base::Money* debit, base::Money* credit,
                              bool* has_debit, bool* has_credit) override;
  HRESULT PoPrzeniesieniuKonta() override;
  HRESULT MaDokumenty(TextView account, LONG side, bool* has_documents) override;
  HRESULT Sprawdz() override;
  HRESULT PodajDokumenty(_RecordsetPtr* documents) override;
  HRESULT MoznaEdytowac(LONG document_id) override;
  HRESULT MoznaUsunac(LONG document_id) override;
  HRESULT Przelicz(LONG document_id) override;
  HRESULT Zmieniony(LONG document_id) override;
  HRESULT Suma(TextView account, LONG side, base::Money* total) override;
  HRESULT DodajDokument(TextView account, LONG side, LONG type) override;
  HRESULT Dolacz(TextView account, LONG side, LONG document_id, Variant* bookmark) override;
  HRESULT Odlacz(TextView account, LONG side, LONG document_id, Variant* bookmark) override;
  HRESULT UsunDokument(LONG document_id) override;

  // IRozrachunkiKontaBO, in settlement_windows.cpp
  HRESULT EdytujRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                                 const Variant& object_id, LONG side, const Variant& object_type,
                                 Variant* amount) override;
  HRESULT PokazRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                                const Variant& object_id, LONG side) override;
  HRESULT UsunRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                               const Variant& object_id, LONG side, const Variant& object_type,
                               Variant* result) override;

  // IStateChangeObserver
  HRESULT OnSaving() override { return S_OK; }
  HRESULT OnSaved() override { return S_OK; }
  HRESULT OnDeleted() override { return S_OK; }
  HRESULT OnCommitted() override;
  HRESULT OnRolledBack() override;

 private:
  using Key = std::pair<CString, LONG>;

  // What a save has written of one document, to be taken over when it commits.
  struct Written {
    LONG id;
    LONG stored_id;
    Variant position_id;
  };

  // settlement_documents.cpp
  _Recordset& Documents();
  void Load();
  // The rows are added as they are read; the component fills the computed columns.
  void Take(_Recordset& read, const Variant& side, const Variant& open_value);
  LONG StatusOf(_Recordset& row);
  Key KeyOf(_Recordset& row);
  // Puts the recordset on the document, which must be in the balance.
  _Recordset& ActiveRow(LONG id);
  // One that was detached or removed too; null when the recordset has none.
  _Recordset* AnyRow(LONG id);
  void SetStatus(_Recordset& row, LONG status);
  void MarkChanged(_Recordset& row);
  bool IsEditable(_Recordset& row);
  void Forget(LONG id);

  // settlement_saving.cpp
  void CheckPositions(_Recordset& positions);
  void Write(_Recordset& positions);
  LONG Insert(_Connection* connection, _Recordset& row, LONG new_id);
  void Update(_Connection* connection, _Recordset& row, LONG id);
  void Link(_Connection* connection, _Recordset& row, LONG id, const Variant& position_id);
  void Publish(const Written& written);

  com::Ptr<IFlgInstance> instance_;
  LONG year_id_ = kNoId;
  base::DateTime year_start_;
  _RecordsetPtr documents_;
  std::map<LONG, Variant> bookmarks_;
  // The documents in the balance, by account and side, and those with changes.
  std::map<Key, std::set<LONG>> active_;
  std::set<LONG> pending_;
  LONG next_temporary_id_ = -1;
  // What the last transfer of an account attached.
  std::vector<LONG> carried_;

  // From the first phase of a save to the second: the position rows that the documents go with.
  std::map<Key, ado::RowId> position_rows_;
  // From the second phase to the commit.
  std::vector<Written> written_;
  bool observing_ = false;
};

}  // namespace app
