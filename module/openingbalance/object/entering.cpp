// Opening the balance in its editor, or showing it where it can no longer be changed.

#include "module/host/sql/ado_komenda.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"

HRESULT CCoBilansOtwarcia::Wprowadz(IUnknown* window, IUnknown* instance) {
  return com::Guarded([&] {
    com::Check(OtworzLubUtworz(com::Query<IFlgDataFactory>(instance)));
    TakeParentWindow(window, true);
    const auto frame = com::Query<IFlgWnd>(window);
    const auto host = com::Query<IFlgInstance>(instance);
    const bool approved = IsApproved();
    const bool closed = CzyRokZamkniety();

    tryb_ = Tryb::kWprowadzanie;
    const base::ScopeExit idle([this] { tryb_ = Tryb::kBrak; });
    if (!approved && !closed) return Edit(frame, host);

    notice() = {
        approved ? L"Bilans otwarcia został już zatwierdzony." : L"Rok obrotowy został już zamknięty.",
        L"Bilans otwarcia"};
    const base::ScopeExit unnoted([this] { notice() = {}; });
    com::Ignore(Show(frame, host));
    return S_FALSE;
  });
}

// A year whose state cannot be read counts as closed, and is asked again the next time.
bool CCoBilansOtwarcia::CzyRokZamkniety() {
  if (rok_zamkniety_) return *rok_zamkniety_;
  bool closed = true;
  com::Ignore(com::Guarded([&] {
    OdswiezRokGdyNieznany();
    CAdoKomenda command(GetConnection(), adBoolean, -1);
    const Variant answer = command.Wykonaj(
        SqlText(L"SELECT ?=robr_Zamkniety FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id_));
    if (answer.vt() != VT_BOOL) return;
    rok_zamkniety_ = answer.ToBool();
    closed = *rok_zamkniety_;
  }));
  return closed;
}
