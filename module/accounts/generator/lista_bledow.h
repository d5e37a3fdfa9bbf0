#pragma once

#include "module/api/accounts/lista_bledow.h"
#include "platform/com/object.h"

// The list is its own iterator.
class CCoListaBledowImpl : public com::Implements<IBledyGenerowaniaRokuObrotowego, IIteratorBledy> {
 public:
  HRESULT DodajBlad(TextView text) override;
  HRESULT Iterator(com::Ptr<IIteratorBledy>* iterator) override;

  HRESULT IsEmpty(bool* empty) override;
  HRESULT Get(LONG* position) override;
  HRESULT Next(LONG* position, CString* text, bool* found) override;

 private:
  std::vector<CString> entries_;
};
