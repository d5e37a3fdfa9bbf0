#include "module/openingbalance/windows/amount/bilans_kwota_dlg.h"

#include <map>
#include <set>

#include "module/api/errors.h"
#include "module/api/openingbalance/currency_units.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/host/reporting/report_error.h"
#include "module/openingbalance/windows/amount/bilans_dostawy_dlg.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/controls/lists.h"

namespace {

constexpr TextView kPLN = L"PLN";
constexpr TextView kTytul = L"Bilans otwarcia";

_RecordsetPtr EmptyDeliveries() {
  const _RecordsetPtr rows = ado::NewRecordset();
  rows->AppendField(L"bor_Id", adInteger);
  rows->AppendField(L"bor_Dokument", adVarChar, 30);
  rows->AppendField(L"bor_Kwota", adCurrency);
  rows->AppendField(L"bor_Kurs", adCurrency);
  rows->AppendField(L"bor_LiczbaJednostek", adInteger);
  rows->AppendField(L"bor_LP", adInteger);
  rows->OpenFabricated();
  return rows;
}

constexpr TextView kCopied[] = {L"bor_Dokument", L"bor_Kwota", L"bor_Kurs", L"bor_LP"};

}  // namespace

CBilansKwotaDlg::CBilansKwotaDlg(CCoBilansOtwarcia& balance, const PozycjaKwotyBO& position, CWnd* parent)
    : CFlgDialog(kDialogKwotaBO, parent), balance_(balance), position_(position) {
  amounts_ = {position_.pln, position_.w_walucie, position_.waluta};
  units_ = CurrencyUnits(position_.waluta);
  SetHelpTopic(L"Wprowadzanie_bilansu_otwarcia");
  SetReadOnly(position_.tylko_do_odczytu);
  if (!position_.informacja.empty()) SetNotice(position_.informacja);
  OnControl(kControlWalutaPozycji, ui::Event::kChanged, [this] { OnCurrencyChange(); });
  OnControl(kControlKwotaPln, ui::Event::kChanged, [this] { OnPlnAmountChange(); });
  OnControl(kLinkHistoriaWplywow, ui::Event::kClicked, [this] { OnHistoryLink(); });
}

ui::DialogTemplate CBilansKwotaDlg::Template() const {
  const CString caption = position_.strona == kStronaWn   ? L"Kwota Wn"
                          : position_.strona == kStronaMa ? L"Kwota Ma"
                                                          : L"Kwota";
  return {.caption = caption,
          .body = ui::Form({
              ui::Field(L"Kwota w &PLN:", ui::AmountEdit(kControlKwotaPln).Width(16)),
              ui::Field(L"&Waluta:", ui::Combo(kControlWalutaPozycji).Width(8)),
              ui::Field(L"Kwota w wa&lucie:", ui::AmountEdit(kControlKwotaWWalucie).Width(16)),
              ui::Link(kLinkHistoriaWplywow, L"&Historia wpływów środków pieniężnych"),
          }),
          .buttons = ui::OkCancelButtons()};
}

bool CBilansKwotaDlg::DeliveriesApply() {
  if (!deliveries_apply_) {
    deliveries_apply_ = position_.strona == kStronaWn &&
                        Konto_PodlegaWycenie(balance_.GetConnection(), balance_.year_id(), position_.konto);
  }
  return *deliveries_apply_;
}

LONG CBilansKwotaDlg::CurrencyUnits(TextView currency) const {
  if (currency == kPLN) return 1;
  const auto units = com::Create<ILiczbaJednostekWaluty>(CLSID_LiczbaJednostekWaluty);
  Variant answer;
  com::Check(
      units->PodajLiczbeJednostekInstancji(balance_.GetInstance(), Variant(CString(currency)), &answer));
  return answer.ToLong();
}

void CBilansKwotaDlg::SubclassControls() {
  if (!DeliveriesApply()) {
    GetDescendantWindow(kLinkHistoriaWplywow)->EnableWindow(false);
    return;
  }
  // The copy of the position's batches, with the units of the position's currency.
  working_ = EmptyDeliveries();
  for (_Recordset& batch : CRsRange(balance_.GetRecordset(CCoBilansOtwarcia::kDostawy))) {
    if (batch.GetValue(L"bor_IdPozycji").LongOr(0) != position_.id_pozycji) continue;
    working_->AddNew();
    working_->PutValue(L"bor_Id", batch.GetValue(L"bor_Id"));
    for (const TextView column : kCopied) working_->PutValue(column, batch.GetValue(column));
    working_->PutValue(L"bor_LiczbaJednostek", units_);
    working_->Update();
  }
}

void CBilansKwotaDlg::OnLoadData(CFlgDataExchange& dx) {
  auto& currencies = Get<CComboBox>(kControlWalutaPozycji);
  currencies.ResetContent();
  const Variant own = Konto_Waluta(balance_.GetConnection(), balance_.year_id(), position_.konto);
  if (own.vt() == VT_BSTR && !own.text().empty() && own.text() != kPLN) {
    currencies.AddItem({.text = CString(kPLN), .data = 1});
    currencies.AddItem({.text = own.text(), .data = 2});
  } else {
    LONG data = 0;
    for (_Recordset& row :
         CRsRange(Select(balance_.GetConnection(), L"SELECT wl_Symbol FROM sl_Waluta ORDER BY wl_Symbol"))) {
      currencies.AddItem({.text = row.GetValue(0L).TextOr(L""), .data = ++data});
    }
  }
  for (int index = 0; index < currencies.GetCount(); ++index) {
    if (currencies.GetItemText(index) == amounts_.waluta) currencies.SetCurSel(index);
  }
  Get<CAmountEdit>(kControlKwotaPln).SetAmount(amounts_.pln);
  Get<CAmountEdit>(kControlKwotaWWalucie).SetAmount(amounts_.w_walucie);
  (void)dx;
  EnableCurrencyControls();
}

void CBilansKwotaDlg::EnableCurrencyControls() {
  const bool foreign = amounts_.waluta != kPLN;
  GetDescendantWindow(kControlKwotaWWalucie)->EnableWindow(foreign);
  GetDescendantWindow(kLinkHistoriaWplywow)->EnableWindow(foreign && DeliveriesApply());
}

// For PLN the amount in the currency is the amount in PLN.
void CBilansKwotaDlg::OnPlnAmountChange() {
  if (amounts_.waluta != kPLN) return;
  Get<CAmountEdit>(kControlKwotaWWalucie).SetAmount(Get<CAmountEdit>(kControlKwotaPln).GetAmount());
}

void CBilansKwotaDlg::OnCurrencyChange() {
  auto& currencies = Get<CComboBox>(kControlWalutaPozycji);
  const CString old = amounts_.waluta;
  const CString chosen = currencies.GetWindowText();
  const auto restore = [&] {
    for (int index = 0; index < currencies.GetCount(); ++index) {
      if (currencies.GetItemText(index) == old) currencies.SetCurSel(index);
    }
  };
  if (chosen == kPLN) {
    if (working_ && working_->GetRecordCount() > 0 &&
        ui::ShowMessage({.owner = this,
                         .caption = CString(kTytul),
                         .text = L"Zmiana waluty na PLN spowoduje usunięcie historii wpływów środków "
                                 L"pieniężnych.\nCzy na pewno chcesz zmienić walutę?",
                         .style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2}) != IDYES) {
      restore();
      return;
    }
    if (com::Check(balance_.MaRozniceKursowe(position_.konto))) {
      restore();
      ui::ShowMessage({.owner = this,
                       .caption = CString(kTytul),
                       .text = com::ErrorText(kErrBORozniceKursowe),
                       .style = MB_OK | MB_ICONEXCLAMATION});
      return;
    }
    if (working_ && working_->GetRecordCount() > 0) {
      deliveries_modified_ = true;
      for (working_->MoveFirst(); !working_->IsEOF(); working_->MoveNext()) working_->Delete();
    }
    amounts_.waluta = chosen;
    Get<CAmountEdit>(kControlKwotaWWalucie).SetAmount(Get<CAmountEdit>(kControlKwotaPln).GetAmount());
    units_ = 1;
  } else {
    amounts_.waluta = chosen;
    units_ = CurrencyUnits(chosen);
  }
  EnableCurrencyControls();
}

void CBilansKwotaDlg::OnHistoryLink() {
  const std::optional<base::Money> typed = Get<CAmountEdit>(kControlKwotaWWalucie).GetAmount();
  const DostawyPozycjiBO position{.konto = position_.konto,
                                  .waluta = amounts_.waluta,
                                  .jednostki = units_,
                                  .kwota_w_walucie = typed.value_or(base::Money()),
                                  .tylko_do_odczytu = IsReadOnly()};
  if (const _RecordsetPtr edited = RunBilansDostawyDlg(balance_, working_, position, this)) {
    working_ = edited;
    deliveries_modified_ = true;
  }
}

void CBilansKwotaDlg::OnSaveData(CFlgDataExchange& dx) {
  const CString currency = Get<CComboBox>(kControlWalutaPozycji).GetWindowText();
  if (currency.empty()) {
    dx.AddError(kControlWalutaPozycji, L"Proszę wybrać walutę.");
    return;
  }
  // An empty field is no amount; a text that cannot be one, such as one too large, is refused at its field.
  const auto read = [&](UINT id) {
    const auto& edit = Get<CAmountEdit>(id);
    const std::optional<base::Money> amount = edit.GetAmount();
    if (!amount && !base::Trim(edit.GetWindowText()).empty())
      dx.AddError(id, L"Wpisany tekst nie jest kwotą.");
    return amount;
  };
  const std::optional<base::Money> pln = read(kControlKwotaPln);
  const std::optional<base::Money> in_currency = currency == kPLN ? pln : read(kControlKwotaWWalucie);
  const base::Money zero;
  if (pln.value_or(zero) < zero) dx.AddError(kControlKwotaPln, L"Kwota nie może być ujemna.");
  if (currency != kPLN && in_currency.value_or(zero) < zero)
    dx.AddError(kControlKwotaWWalucie, L"Kwota nie może być ujemna.");
  if (HasErrors()) return;
  amounts_ = {pln.value_or(zero), in_currency.value_or(zero), currency};
  if (amounts_.pln == zero && amounts_.w_walucie != zero) {
    dx.AddError(kControlKwotaPln, L"Proszę podać kwotę w PLN lub usunąć kwotę w walucie.");
  } else if (amounts_.w_walucie == zero && amounts_.pln != zero) {
    dx.AddError(kControlKwotaWWalucie, L"Proszę podać kwotę w walucie lub usunąć kwotę w PLN.");
  }
  if (working_ && !CCoBilansOtwarcia::SprawdzSumeDostaw(working_, amounts_.w_walucie,
                                                        CCoBilansOtwarcia::kWszystkiePozycje)) {
    dx.AddError(0, com::ErrorText(kErrBODostawyNiezgodne));
  }
}

void CBilansKwotaDlg::OnOK() {
  const CString currency = Get<CComboBox>(kControlWalutaPozycji).GetWindowText();
  if (!IsReadOnly() && currency != kPLN && !currency.empty() && DeliveriesApply() && working_ &&
      working_->GetRecordCount() == 0 &&
      ui::ShowMessage({.owner = this,
                       .caption = L"Kwota w walucie",
                       .text = L"Nie określono historii wpływów środków pieniężnych.\nNie będzie możliwe "
                               L"naliczenie różnic kursowych.\nCzy kontynuować?",
                       .style = MB_YESNO | MB_ICONQUESTION}) != IDYES) {
    return;
  }
  CFlgDialog::OnOK();
}

HRESULT CBilansKwotaDlg::OnUpdate() {
  return com::Guarded([&] {
    if (deliveries_modified_) WriteDeliveries();
  });
}

// The history of inflows stays open to be read.
bool CBilansKwotaDlg::OnSetCtrlsReadOnly(CWnd& control) {
  if (control.GetDlgCtrlID() == kLinkHistoriaWplywow) return false;
  return CFlgDialog::OnSetCtrlsReadOnly(control);
}

// The copy's new batches have ids of the copy's own, which may be those that the balance gives its new rows:
// so the batches that the balance has are brought up to date before any is added.
void CBilansKwotaDlg::WriteDeliveries() {
  auto& data = *com::Demand<IFlgDataSet>(&balance_);
  const _RecordsetPtr stored = balance_.GetRecordset(CCoBilansOtwarcia::kDostawy);
  const auto copy_into_stored = [&](_Recordset& row) {
    for (const TextView column : kCopied) stored->PutValue(column, row.GetValue(column));
    stored->PutValue(L"bor_LiczbaJednostek", units_);
    stored->Update();
  };
  std::map<LONG, Variant> kept;
  for (_Recordset& row : CRsRange(working_)) kept[row.GetValue(L"bor_Id").ToLong()] = row.GetBookmark();
  std::vector<Variant> removed;
  std::set<LONG> existing;
  for (_Recordset& batch : CRsRange(stored)) {
    if (batch.GetValue(L"bor_IdPozycji").LongOr(0) != position_.id_pozycji) continue;
    const LONG id = batch.GetValue(L"bor_Id").ToLong();
    if (const auto copy = kept.find(id); copy != kept.end()) {
      existing.insert(id);
      working_->PutBookmark(copy->second);
      copy_into_stored(*working_);
    } else {
      removed.push_back(batch.GetValue(L"bor_Id"));
    }
  }
  for (const Variant& id : removed) com::Check(data.DeleteRow(CCoBilansOtwarcia::kDostawy, id));
  for (_Recordset& row : CRsRange(working_)) {
    if (existing.contains(row.GetValue(L"bor_Id").ToLong())) continue;
    Variant new_id;
    com::Check(data.AddRow(CCoBilansOtwarcia::kDostawy, Variant(position_.id_pozycji), &new_id));
    copy_into_stored(row);
  }
}

std::optional<KwotyPozycjiBO> RunBilansKwotaDlg(CCoBilansOtwarcia& balance, const PozycjaKwotyBO& position,
                                                CWnd* parent) {
  CBilansKwotaDlg dialog(balance, position, parent);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetAmounts();
}
