#pragma once

#include "platform/ado/ado.h"

// Turns what a script gives for an object into the object's id: a number, a text, a script object or a data
// object.
class QXAKluczObiektu {
 public:
  // `text_lookup` is a stored procedure that takes a text and gives the id; without one a text is refused.
  // With a table and its id column, a number must be the id of one of its rows. The names are not copied:
  // they must outlive the object, which a manager makes for each key from the names that it keeps.
  QXAKluczObiektu(TextView text_lookup, _ConnectionPtr connection, TextView id_column, TextView table)
      : text_lookup_(text_lookup), connection_(std::move(connection)), id_column_(id_column), table_(table) {}

  // A VT_I4, or Null or Empty when the key names nothing. Failures are raised.
  Variant PodajId(const Variant& key) const { return Resolve(key.Target(), 0); }

 private:
  Variant Resolve(const Variant& key, int depth) const;
  Variant IdOfText(const CString& text) const;
  Variant IdOfScriptObject(IDispatch* object, int depth) const;
  Variant ExistingId(const Variant& number) const;

  TextView text_lookup_;
  _ConnectionPtr connection_;
  TextView id_column_;
  TextView table_;
};
