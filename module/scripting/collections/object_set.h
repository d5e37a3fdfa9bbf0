#pragma once

#include "module/scripting/collections/collection.h"
#include "platform/ado/rows_on_hand.h"

// A collection of stored objects that a query chooses. It keeps their rows, read at its first use, and asks
// its owner, a QXE::IObjectManager, for the objects, which a walk lets fetch their rows from those that it
// read. It adds `ElementWgKlucza`, `Istnieje`, `Filtr` and `Porzadek`.
class QXAObjectSet : public com::Extends<_KolekcjaImpl, QXE::IObjectContext> {
 public:
  // The context values: an SQL condition and an ORDER BY list. After the first use they change nothing.
  static constexpr LONG kFilter = 0;
  static constexpr LONG kOrder = 1;

  com::Ptr<IDispatch> Element(LONG index) override;
  _RecordsetPtr GetRecordset() override;
  std::shared_ptr<void> OfferRows() override;
  // Null for a key that names none of the collection's objects.
  com::Ptr<IDispatch> ElementWgKlucza(const Variant& key);

  HRESULT GetValue(LONG index, Variant* value) override;
  HRESULT SetValue(LONG index, const Variant& value) override;
  const com::MemberTable& Members() const override;

 protected:
  // The query, with the id in the column #id and then the whole rows of the objects' table, which a walk
  // hands to the data factory. `condition` is empty or begins with AND; `order` is empty or a whole ORDER BY
  // clause.
  virtual CString GetSql(TextView condition, TextView order) = 0;

  const CString& filter() const { return filter_; }

 private:
  bool Istnieje(const Variant& key);
  CString& ContextValue(LONG index);
  std::shared_ptr<ado::RowsOnHand> ReadRows();

  CString filter_;
  CString order_;
  // Its keys tell which objects are the collection's.
  std::shared_ptr<ado::RowsOnHand> rows_;
};
