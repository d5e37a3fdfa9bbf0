#include "module/openingbalance/scripting/qxa_bo_pozycje.h"

#include "module/openingbalance/scripting/position_view.h"
#include "module/openingbalance/scripting/qxa_bo_pozycja.h"
#include "platform/tessaran/sql.h"

com::Ptr<CCoBilansOtwarcia> CQXABOPozycje::Bilans() const {
  com::Ptr<CCoBilansOtwarcia> balance = balance_.Lock();
  com::Require(balance, CO_E_OBJNOTCONNECTED);
  return balance;
}

HRESULT CQXABOPozycje::Disconnect() {
  return com::Guarded([this] {
    const com::Ptr<QXE::IObject> alive(this);
    ZwolnijElementy();
    return QXAItemOwner::Disconnect();
  });
}

com::Ptr<CQXABOPozycja> CQXABOPozycje::ItemFor(LONG entry_id) {
  if (const auto found = FindItem(Variant(entry_id)))
    return com::Ptr<CQXABOPozycja>(dynamic_cast<CQXABOPozycja*>(found.get()));
  const auto item = com::Make<CQXABOPozycja>(PozycjaBilansu(Bilans().get(), entry_id));
  AddItem(item);
  return item;
}

com::Ptr<CQXABOPozycja> CQXABOPozycje::Item(LONG index) {
  const auto balance = Bilans();
  if (index < 1 || index > Liczba()) throw _com_error(E_INVALIDARG, L"Nie ma pozycji o takim numerze.");
  return ItemFor(balance->pozycje()[index - 1].id);
}

com::Ptr<IDispatch> CQXABOPozycje::Dodaj(const Variant& account) {
  if (account.IsMissing()) throw _com_error(E_INVALIDARG, L"Nie podano konta.");
  const auto balance = Bilans();
  com::Check(balance->DodajKontoDoPozycji(Variant(account.Target().ToText())));
  return com::Demand<IDispatch>(ItemFor(balance->pozycje().back().id));
}

com::Ptr<IDispatch> CQXABOPozycje::ElementWgKonta(const Variant& account) {
  const Variant& number = account.Target();
  if (number.vt() != VT_BSTR) throw _com_error(E_INVALIDARG, L"Konto podaje się jego numerem.");
  const CCoBilansOtwarcia::PozycjaBO* entry = Bilans()->ZnajdzWpisPozycji(TextView(number.text()));
  if (!entry) throw _com_error(E_INVALIDARG, L"Konto nie ma pozycji w bilansie otwarcia.");
  return com::Demand<IDispatch>(ItemFor(entry->id));
}

// Over the rows of the positions, which a position has once it has an amount.
bool CQXABOPozycje::Istnieje(const Variant& key) {
  const Variant& value = key.Target();
  const CString criterion = value.vt() == VT_BSTR
                                ? KryteriumTekstu(L"dko_Konto", value.text())
                                : SqlText(L"dko_Id = %ld", value.ChangeType(VT_I4).ToLong());
  const _RecordsetPtr rows = Bilans()->GetRecordset(CCoBilansOtwarcia::kPozycje)->Clone();
  if (rows->GetRecordCount() == 0) return false;
  rows->MoveFirst();
  rows->Find(criterion);
  return !rows->IsEOF();
}

const com::MemberTable& CQXABOPozycje::Members() const {
  using Self = CQXABOPozycje;
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Get(L"Element",
                   [](Self& self, LONG index) { return com::Demand<IDispatch>(self.Item(index)); })
              .AsDefault(),
          com::Get(L"Liczba", &Self::Liczba),
          com::Method(L"Dodaj", &Self::Dodaj),
          com::Get(L"ElementWgKonta", &Self::ElementWgKonta),
          com::Get(L"Istnieje", &Self::Istnieje),
          com::Enumerator([](Self& self) {
            std::vector<Variant> items;
            for (LONG index = 1; index <= self.Liczba(); ++index)
              items.emplace_back(com::Demand<IDispatch>(self.Item(index)));
            return com::MakeEnumerator(std::move(items));
          }),
      });
  return table;
}
