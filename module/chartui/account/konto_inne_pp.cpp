#include "module/chartui/account/konto_inne_pp.h"

#include "module/accounts/konto/konto.h"
#include "module/chartui/account/control_lock.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr LONG kNoCategory = 0;

}  // namespace

CKonto_InnePP::CKonto_InnePP(CCoKonto& account)
    : CFlgObjectPropertyPage(&account, kPageKontoInne), account_(account) {
  BindField(kControlKontoNazwaObca1, L"ko_NazwaObca1");
  BindField(kControlKontoNazwaObca2, L"ko_NazwaObca2");
  BindField(kControlKontoWalutowe, L"ko_Walutowe");
  BindField(kControlKontoPodlegaWycenie, L"ko_PodlegaWycenie");
  BindField(kControlKontoKategoriaWymagana, L"ko_KategoriaWymagana");
  OnControl(kControlKontoWalutowe, ui::Event::kChanged, [this] { UpdateControls(); });
}

ui::DialogTemplate CKonto_InnePP::Template() const {
  return {.caption = L"Inne",
          .body = ui::Form({
              ui::Field(L"Nazwa ob&ca 1:", ui::Edit(kControlKontoNazwaObca1)),
              ui::Field(L"Nazwa o&bca 2:", ui::Edit(kControlKontoNazwaObca2)),
              ui::Separator(),
              ui::Check(kControlKontoWalutowe, L"Konto &walutowe"),
              ui::Field(L"Wal&uta:", ui::Combo(kControlKontoWaluta).Width(34)),
              ui::Check(kControlKontoPodlegaWycenie, L"Podlega wyc&enie"),
              ui::Separator(),
              ui::Field(L"&Kategoria zapisów:", ui::Combo(kControlKontoKategoria).Width(34)),
              ui::Check(kControlKontoKategoriaWymagana, L"Kategoria wy&magana"),
          })};
}

bool CKonto_InnePP::OnSetActivePage() {
  UpdateControls();
  return true;
}

void CKonto_InnePP::OnLoadData(CFlgDataExchange& dx) {
  LoadCurrencies(dx);
  CB_ResetContent(dx, kControlKontoKategoria);
  CB_Add(dx, kControlKontoKategoria, L"(brak)", kNoCategory);
  CB_Fill(dx, kControlKontoKategoria,
          Select(account_.GetConnection(),
                 L"SELECT kpd_Id, kpd_Nazwa FROM sl_KategoriaPozycjiDekretu ORDER BY kpd_Nazwa"));
  DLX_CBIdent(dx, kControlKontoKategoria, account_.GetFieldLong(L"ko_IdKategorii"));
  CFlgObjectPropertyPage::OnLoadData(dx);
  UpdateControls();
}

// The foreign currencies, and the account's own even if the dictionary lacks it.
void CKonto_InnePP::LoadCurrencies(CFlgDataExchange& dx) {
  CB_ResetContent(dx, kControlKontoWaluta);
  currencies_.clear();
  const auto add = [&](const CString& symbol, const CString& text) {
    CB_Add(dx, kControlKontoWaluta, text, static_cast<LONG>(currencies_.size()));
    currencies_.push_back(symbol);
  };
  const _RecordsetPtr rows =
      Select(account_.GetConnection(),
             L"SELECT wl_Symbol, wl_Nazwa FROM sl_Waluta WHERE wl_Symbol <> 'PLN' ORDER BY wl_Symbol");
  for (_Recordset& row : CRsRange(rows)) {
    const CString symbol = row.GetValue(0).ToText();
    add(symbol, symbol + L" – " + row.GetValue(1).ToText());
  }

  const CString own = account_.GetFieldString(L"ko_Waluta");
  if (own.empty()) return;
  const auto position = static_cast<LONG>(std::ranges::find(currencies_, own) - currencies_.begin());
  if (position == std::ssize(currencies_)) add(own, own);
  DLX_CBIdent(dx, kControlKontoWaluta, position);
}

void CKonto_InnePP::OnSaveData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnSaveData(dx);
  const bool in_currency = account_.GetFieldBool(L"ko_Walutowe");
  LONG position = 0;
  const bool chosen = in_currency && DSX_CBIdent(dx, kControlKontoWaluta, position);
  account_.SetField(L"ko_Waluta", chosen ? currencies_.at(position) : Variant::Null());
  if (!in_currency) account_.SetField(L"ko_PodlegaWycenie", false);

  LONG category_id = kNoCategory;
  DSX_CBIdent(dx, kControlKontoKategoria, category_id);
  account_.SetField(L"ko_IdKategorii", category_id == kNoCategory ? Variant::Null() : category_id);
}

void CKonto_InnePP::UpdateControls() {
  const TextView reason = WhyCurrencyIsFixed();
  CCheckBox& in_currency = Get<CCheckBox>(kControlKontoWalutowe);
  LockControl(in_currency, reason);
  Get(kControlKontoWaluta).EnableWindow(in_currency.GetCheck() && reason.empty());
  Get(kControlKontoPodlegaWycenie)
      .EnableWindow(in_currency.GetCheck() && account_.GetFieldBool(L"ko_Bilansowe") && !StartsSettling());
}

TextView CKonto_InnePP::WhyCurrencyIsFixed() const {
  if (account_.StoredFlag(L"ko_Kartotekowe")) return L"Walutę konta kartotekowego określa kartoteka.";
  if (!account_.GetFieldBool(L"ko_JestLisciem")) return L"Walutę mają tylko konta ostatniego poziomu.";
  if (account_.HasEntries()) return L"Na koncie są zapisy.";
  if (StartsSettling()) return L"Konto, które staje się rozrachunkowe, przestaje być walutowe.";
  return {};
}

bool CKonto_InnePP::StartsSettling() const {
  return !account_.IsNew() && account_.GetFieldBool(L"ko_Rozrachunkowe") &&
         !account_.StoredFlag(L"ko_Rozrachunkowe");
}
