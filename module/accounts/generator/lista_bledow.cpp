#include "module/accounts/generator/lista_bledow.h"

HRESULT CCoListaBledowImpl::DodajBlad(TextView text) {
  return com::Guarded([&] { entries_.emplace_back(text); });
}

HRESULT CCoListaBledowImpl::Iterator(com::Ptr<IIteratorBledy>* iterator) {
  return com::Store(iterator, this, E_INVALIDARG);
}

HRESULT CCoListaBledowImpl::IsEmpty(bool* empty) { return com::Store(empty, entries_.empty(), E_INVALIDARG); }

HRESULT CCoListaBledowImpl::Get(LONG* position) {
  if (!position) return E_INVALIDARG;
  return entries_.empty() ? E_UNEXPECTED : com::Store(position, 0);
}

HRESULT CCoListaBledowImpl::Next(LONG* position, CString* text, bool* found) {
  if (!position || !text || !found) return E_INVALIDARG;
  *found = false;
  if (*position < 0) return E_INVALIDARG;
  if (*position >= std::ssize(entries_)) return S_OK;
  return com::Guarded([&] {
    *text = entries_[*position];
    ++*position;
    *found = true;
  });
}
