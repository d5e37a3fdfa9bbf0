#pragma once

#include "module/api/accounts/ko_info.h"
#include "module/host/scripts/object_impl.h"
#include "module/openingbalance/scripting/position_view.h"

class CQXABODostawy;
class CQXAFinDokumentyBO;

// One position of an opening balance as scripts see it: an account with its debit and its credit row. Its
// key is the id of the balance's entry, looked up at each use, so that a position that is gone is refused
// with E_UNEXPECTED. Amounts go through the balance's one writer of positions; nothing is saved here.
class CQXABOPozycja : public _QXAImpl<QXA::BOPozycja> {
 public:
  explicit CQXABOPozycja(PozycjaBilansu position) : position_(std::move(position)) {}

  HRESULT GetId(Variant* id) override { return com::Store(id, position_.entry_id()); }
  const com::MemberTable& Members() const override;

  // Removes the documents, the batches and the rows of the position, and the position from the balance.
  void Usun();

 private:
  // Read once; its fields stay empty while the account cannot be read.
  const KO_INFO& Konto();
  bool Flaga(const Variant KO_INFO::*field);
  Variant Waluta();
  void UstawKwote(LONG side, base::Money amount, std::optional<CString> currency);
  void SprawdzWalute(TextView currency);
  com::Ptr<CQXAFinDokumentyBO> Dokumenty(LONG side);
  com::Ptr<CQXABODostawy> Dostawy();

  PozycjaBilansu position_;
  KO_INFO account_;
  bool account_read_ = false;
  // While scripts hold them, they are handed out again.
  com::Weak<CQXAFinDokumentyBO> debit_documents_;
  com::Weak<CQXAFinDokumentyBO> credit_documents_;
  com::Weak<CQXABODostawy> batches_;
};
