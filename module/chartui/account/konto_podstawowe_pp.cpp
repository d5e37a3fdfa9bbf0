#include "module/chartui/account/konto_podstawowe_pp.h"

#include "module/accounts/konto/konto.h"
#include "module/chartui/account/control_lock.h"
#include "module/resources/konto_dialog.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"

namespace {

constexpr LONG kNoVatRate = 0;

constexpr std::pair<TextView, AccountKind> kKinds[] = {{L"bilansowe", kAccountBalance},
                                                       {L"wynikowe", kAccountResult},
                                                       {L"bilansowo-wynikowe", kAccountBalanceAndResult},
                                                       {L"pozabilansowe", kAccountOffBalance}};

bool HasSettlementRegistry(CCoKonto& account) {
  return std::ranges::any_of(kLinkedRegistryColumns, [&](TextView column) {
    const LONG registry_id = account.GetFieldLong(column);
    LONG source_kind = 0;
    return registry_id > 0 && account.GetPKInfo()->DaneKarotekiRozrachunkowej(registry_id, source_kind);
  });
}

}  // namespace

CKonto_PodstawowePP::CKonto_PodstawowePP(CCoKonto& account)
    : CFlgObjectPropertyPage(&account, kPageKontoPodstawowe), account_(account) {
  BindField(kControlKontoRozrachunkowe, L"ko_Rozrachunkowe");
  BindField(kControlKontoNazwa, L"ko_Nazwa");
  BindField(kControlKontoOpis, L"ko_Opis");
  OnControl(kControlKontoTyp, ui::Event::kChanged, [this] { OnKindChanged(); });
  OnControl(kControlKontoRozrachunkowe, ui::Event::kChanged, [this] {
    account_.SetField(L"ko_Rozrachunkowe", Get<CCheckBox>(kControlKontoRozrachunkowe).GetCheck());
  });
}

ui::DialogTemplate CKonto_PodstawowePP::Template() const {
  std::vector<ui::Item> fields{
      ui::Field(L"&Numer:", NumberField()),
      ui::Field(L"N&azwa:", ui::Edit(kControlKontoNazwa)),
      ui::Field(L"&Typ konta:", ui::Combo(kControlKontoTyp).Width(26)),
      ui::Check(kControlKontoRozrachunkowe, L"Konto &rozrachunkowe"),
      ui::Field(L"Stawka &VAT:", ui::Combo(kControlKontoStawkaVAT).Width(26)),
      // Two lines at least, so that the sheet fits a laptop's screen at twice the size; more as it grows.
      ui::Field(L"Opi&s:", ui::Memo(kControlKontoOpis, 2).Grow()),
  };
  if (account_.parent()) {
    fields.insert(fields.begin(), ui::Field(L"Konto nadrzędne:", ui::Paragraph({}, kControlKontoNadrzedne)));
  }
  return {.caption = L"Podstawowe", .body = ui::Form(fields)};
}

ui::Item CKonto_PodstawowePP::NumberField() const {
  std::vector<ui::Item> parts;
  if (account_.parent()) parts.push_back(ui::Label(account_.NumberPrefix()).WithFont(ui::Font::kBold));
  parts.push_back(ui::Edit(kControlKontoNumer).Width(12).WithFont(ui::Font::kBold));
  if (!IsReadOnly() && WhyNumberIsFixed().empty()) {
    parts.push_back(ui::Label(NumberHint()).WithFont(ui::Font::kMuted));
  }
  return ui::Row(parts);
}

CString CKonto_PodstawowePP::NumberHint() const {
  if (!account_.pads_analytic()) return L"pierwsza analityka ustala długość następnych";
  return base::Format(L"liczba znaków: %ld", account_.max_analytic_length());
}

void CKonto_PodstawowePP::FocusFirstField() {
  if (!IsWindow()) return;
  const UINT first_editable = account_.StoredFlag(L"ko_Kartotekowe") ? kControlKontoOpis : kControlKontoNazwa;
  Get(account_.IsNew() ? kControlKontoNumer : first_editable).SetFocus();
}

void CKonto_PodstawowePP::OnLoadData(CFlgDataExchange& dx) {
  LoadNumber(dx);
  CB_ResetContent(dx, kControlKontoTyp);
  for (const auto& [text, kind] : kKinds) CB_Add(dx, kControlKontoTyp, text, kind);
  DLX_CBIdent(dx, kControlKontoTyp, account_.GetTypKonta());
  LoadVatRates(dx);
  CFlgObjectPropertyPage::OnLoadData(dx);
  UpdateControls();
}

void CKonto_PodstawowePP::LoadNumber(CFlgDataExchange& dx) {
  const std::size_t prefix_length = account_.NumberPrefix().size();
  // Not the analytic part's own limit: a number that is too long is refused, not cut without a word.
  DLV_MaxChars(dx, kControlKontoNumer, static_cast<int>(kMaxAccountNumberLength - prefix_length));
  DLX_Text(dx, kControlKontoNumer, base::Mid(account_.GetFieldString(L"ko_Nr"), prefix_length));
  if (!account_.parent()) return;
  if (const IKontoInfoPtr parent = account_.GetPKInfo()->DaneKonta(account_.parent()->id)) {
    DLX_Text(dx, kControlKontoNadrzedne, parent->Nr() + L"  " + parent->Nazwa());
  }
}

void CKonto_PodstawowePP::LoadVatRates(CFlgDataExchange& dx) {
  CB_ResetContent(dx, kControlKontoStawkaVAT);
  CB_Add(dx, kControlKontoStawkaVAT, L"(brak)", kNoVatRate);
  CB_Fill(dx, kControlKontoStawkaVAT,
          Select(account_.GetConnection(), L"SELECT vat_Id, vat_Nazwa FROM sl_StawkaVAT ORDER BY vat_Id"));
  DLX_CBIdent(dx, kControlKontoStawkaVAT, account_.GetIdStawkiVAT());
}

void CKonto_PodstawowePP::OnSaveData(CFlgDataExchange& dx) {
  CString analytic;
  DSX_Text(dx, kControlKontoNumer, analytic);
  account_.SetField(L"ko_Nr", account_.NumberPrefix() + base::Trim(analytic));

  LONG vat_rate_id = kNoVatRate;
  DSX_CBIdent(dx, kControlKontoStawkaVAT, vat_rate_id);
  account_.SetField(L"ko_IdStawkiVAT", vat_rate_id == kNoVatRate ? Variant::Null() : vat_rate_id);
  CFlgObjectPropertyPage::OnSaveData(dx);
}

void CKonto_PodstawowePP::OnKindChanged() {
  const std::optional<LONG> kind = Get<CComboBox>(kControlKontoTyp).GetSelectedData();
  if (!kind) return;
  com::Check(account_.PutTypKonta(*kind));
  if (!account_.GetFieldBool(L"ko_Bilansowe")) {
    account_.SetField(L"ko_Rozrachunkowe", false);
    Get<CCheckBox>(kControlKontoRozrachunkowe).SetCheck(false);
    Get<CComboBox>(kControlKontoStawkaVAT).SelectData(kNoVatRate);
  }
  UpdateControls();
}

void CKonto_PodstawowePP::UpdateControls() {
  LockControl(Get(kControlKontoNumer), WhyNumberIsFixed());
  LockControl(Get(kControlKontoTyp), WhyKindIsFixed());
  LockControl(Get(kControlKontoRozrachunkowe), WhySettlementIsFixed());
  LockControl(Get(kControlKontoStawkaVAT),
              account_.GetFieldBool(L"ko_Bilansowe") ? L"" : L"Stawkę VAT mają tylko konta bilansowe.");
  if (account_.StoredFlag(L"ko_Kartotekowe")) Get(kControlKontoNazwa).SetReadOnly(true);
}

// Postings follow a new number; the definitions that name the account would not.
TextView CKonto_PodstawowePP::WhyNumberIsFixed() const {
  if (account_.StoredFlag(L"ko_Kartotekowe")) return L"Numer konta pochodzi z kartoteki.";
  const AccountUsage& usage = account_.usage();
  if (usage.parameters) return L"Konto lub jego analityka jest wskazana w parametrach roku obrotowego.";
  if (usage.statements || usage.automats || usage.schemes || usage.stamps) {
    return L"Konta używają sprawozdania, automaty, schematy importu lub pieczątki.";
  }
  return {};
}

TextView CKonto_PodstawowePP::WhyKindIsFixed() const {
  if (account_.parent()) return L"Konto analityczne ma zawsze typ swojego konta syntetycznego.";
  if (account_.HasEntries() && account_.GetTypKonta() != kAccountWithoutKind) {
    return L"Na koncie lub jego analitykach są zapisy.";
  }
  return {};
}

TextView CKonto_PodstawowePP::WhySettlementIsFixed() const {
  if (!account_.GetFieldBool(L"ko_Bilansowe")) return L"Rozrachunkowe mogą być tylko konta bilansowe.";
  if (account_.StoredFlag(L"ko_Kartotekowe"))
    return L"Decyduje o tym konto, do którego podłączono kartotekę.";
  if (account_.HasEntries()) return L"Na koncie lub jego analitykach są zapisy.";
  if (account_.StoredFlag(L"ko_Powiazane") && !HasSettlementRegistry(account_)) {
    return L"Żadna z podłączonych kartotek nie jest rozrachunkowa.";
  }
  return {};
}
