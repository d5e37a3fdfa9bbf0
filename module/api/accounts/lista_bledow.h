#pragma once

#include <vector>

#include "platform/com/unknown.h"

// The position of a walk is the caller's, so any number of walks may run at once.
struct IIteratorBledy : com::Interface<"{947B5A34-A671-4D13-A9D8-315510F7FC8B}"> {
  virtual HRESULT IsEmpty(bool* empty) = 0;
  // The first position; E_UNEXPECTED for an empty list.
  virtual HRESULT Get(LONG* position) = 0;
  // Gives the entry at the position and steps over it. At the end it writes nothing but `found`.
  virtual HRESULT Next(LONG* position, CString* text, bool* found) = 0;
};

// The problems that the generation of a chart met, in order.
struct IBledyGenerowaniaRokuObrotowego : com::Interface<"{105AD69A-B783-4A80-AB90-20D6F01E2D5D}"> {
  virtual HRESULT DodajBlad(TextView text) = 0;
  virtual HRESULT Iterator(com::Ptr<IIteratorBledy>* iterator) = 0;
};

// The whole walk. Raises its failures.
inline std::vector<CString> ErrorEntries(IBledyGenerowaniaRokuObrotowego& errors) {
  com::Ptr<IIteratorBledy> iterator;
  com::Check(errors.Iterator(&iterator));
  bool empty = true;
  com::Check(iterator->IsEmpty(&empty));
  if (empty) return {};

  LONG position = 0;
  com::Check(iterator->Get(&position));
  for (std::vector<CString> entries;;) {
    CString text;
    bool found = false;
    com::Check(iterator->Next(&position, &text, &found));
    if (!found) return entries;
    entries.push_back(std::move(text));
  }
}
