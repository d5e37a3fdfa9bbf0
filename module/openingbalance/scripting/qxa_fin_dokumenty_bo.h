#pragma once

#include "module/openingbalance/scripting/position_view.h"
#include "module/scripting/collections/collection.h"

class CQXAFinDokumentBO;

// The settlement documents of one side of a position on a settlement account: the rows of the companion
// component's documents of the account and side that are neither detached nor removed. Adding, attaching
// and detaching keep the side's amount in step with its documents.
class CQXAFinDokumentyBO : public _QXAImpl<QXA::FinDokumentyBO, _KolekcjaImpl> {
 public:
  CQXAFinDokumentyBO(PozycjaBilansu position, LONG side) : position_(std::move(position)), side_(side) {}

  com::Ptr<IDispatch> Element(LONG index) override;
  _RecordsetPtr GetRecordset() override;
  const com::MemberTable& Members() const override;

  // Removes every document, from the first.
  void UsunWszystkie();

 private:
  com::Ptr<CQXAFinDokumentBO> Item(LONG index);
  com::Ptr<CQXAFinDokumentBO> ItemAt(const Variant& bookmark);
  // The component's current document.
  com::Ptr<CQXAFinDokumentBO> Current();
  // Null when the key names no document here.
  com::Ptr<CQXAFinDokumentBO> Find(const Variant& key);
  com::Ptr<CQXAFinDokumentBO> FindOrRefuse(const Variant& key);
  com::Ptr<IDispatch> DodajDokument(LONG type, std::initializer_list<LONG> allowed);
  com::Ptr<IDispatch> Dolacz(LONG document_id);
  void Odlacz(LONG document_id);
  // The side after a document at the bookmark of the component's recordset has come, or gone.
  void UaktualnijStrone(const Variant& bookmark, bool adding);
  _RecordsetPtr Documents();

  PozycjaBilansu position_;
  LONG side_;
  _RecordsetPtr rows_;
};
