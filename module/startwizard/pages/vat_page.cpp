#include "module/startwizard/pages/vat_page.h"

#include "module/host/helpers/database_helpers.h"
#include "module/host/helpers/permissions.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/controls/number_edits.h"
#include "platform/ui/controls/edits.h"

namespace {

constexpr LONG kPartVat = 4;
constexpr LONG kPartVatUe = 9;
// The first entry of each list, which stays as it is.
constexpr LONG kWpisPierwszy = 1;
// The program of the family whose own windows keep the methods.
constexpr LONG kProgramSprzedazy = 1;

constexpr TextView kOstatniaDeklaracja =
    L"SELECT TOP 1 de_Okres, de_OkresDo FROM dekl__Ewid LEFT JOIN dekl_Wersja ON de_idWzorca = dw_Id WHERE "
    L"dw_DeklNazwa='%ls' ORDER BY de_OkresOd DESC, de_OkresDo DESC ";

constexpr UINT kMetodyVat[] = {kControlVatDodaj, kControlVatPopraw, kControlVatUsun,
                               kControlVatMetodyEtykieta, kControlVatMetody};
constexpr UINT kMetodyVatUe[] = {kControlVatUeDodaj, kControlVatUePopraw, kControlVatUeUsun,
                                 kControlVatUeMetodyEtykieta, kControlVatUeMetody};

com::Ptr<IMetodaRozliczeniaVat> Metody() {
  return com::Create<IMetodaRozliczeniaVat>(CLSID_MetodaRozliczeniaVat);
}

ui::Item MethodList(TextView label, UINT label_id, UINT add, UINT edit, UINT remove, UINT slot) {
  return ui::Column({ui::Label(label, label_id).For(slot),
                     ui::Row({ui::Link(add, L"Dodaj"), ui::Link(edit, L"Popraw"), ui::Link(remove, L"Usuń")}),
                     ui::Slot(slot).Grow().Height(4)});
}

}  // namespace

CWizPage3a::CWizPage3a(CWizardModel& model)
    : CKreatorPage(model, kDialogWizPage3a),
      vat_{kControlVatMetody,
           {kControlVatDodaj, kControlVatPopraw, kControlVatUsun},
           kPartVat,
           L"VAT-7",
           {},
           {}},
      vat_ue_{kControlVatUeMetody,
              {kControlVatUeDodaj, kControlVatUePopraw, kControlVatUeUsun},
              kPartVatUe,
              L"VAT-UE",
              {},
              {}} {
  OnCommand(kControlVatDodaj, [this] { Dodaj(vat_); });
  OnCommand(kControlVatPopraw, [this] { Popraw(vat_); });
  OnCommand(kControlVatUsun, [this] { Usun(vat_); });
  OnCommand(kControlVatUeDodaj, [this] { Dodaj(vat_ue_); });
  OnCommand(kControlVatUePopraw, [this] { Popraw(vat_ue_); });
  OnCommand(kControlVatUeUsun, [this] { Usun(vat_ue_); });
  OnControl(kControlVatUE, ui::Event::kChanged, [this] { OnRegisteredInUnion(); });
}

ui::DialogTemplate CWizPage3a::Template() const {
  return PageTemplate(
      L"Określ sposób rozliczania VAT",
      ui::Column(
          {ui::Paragraph(
               L"Określenie informacji dotyczących rozliczania się podmiotu z tytułu podatku VAT. "
               L"Wpływają one na obsługę transakcji wewnątrzwspólnotowych oraz wyliczanie odpowiedniej "
               L"deklaracji VAT."),
           ui::Check(kControlVatUE, L"&Podatnik VAT zarejestrowany w UE"),
           ui::Field(L"Numer &Identyfikacyjny VAT:",
                     ui::Row({ui::Edit(kControlVatPrefiks).Width(3), ui::NipEdit(kControlVatNumer)}),
                     kControlVatNumerEtykieta),
           ui::Row(
               {MethodList(L"Metoda rozliczania &VAT:", kControlVatMetodyEtykieta, kControlVatDodaj,
                           kControlVatPopraw, kControlVatUsun, kControlVatMetody)
                    .Grow(),
                MethodList(L"Metoda rozliczania VAT &UE:", kControlVatUeMetodyEtykieta, kControlVatUeDodaj,
                           kControlVatUePopraw, kControlVatUeUsun, kControlVatUeMetody)
                    .Grow()})
               .Grow(),
           ui::Paragraph(
               L"Dla metody miesięcznej będzie generowana deklaracja VAT-7, natomiast dla kwartalnej "
               L"VAT-7K lub VAT-7D.")}));
}

void CWizPage3a::SetUpList(Lista& lista, TextView title) {
  const bool vat = lista.part == kPartVat;
  const TextView prefix = vat ? L"mv_" : L"mvu_";
  const auto column = [&](TextView name) { return CString(prefix) + CString(name); };
  const CDrvColInfo columns[] = {
      {.expression = column(L"Id"), .caption = L"Identyfikator", .use = ColumnUse::kData},
      {.expression = column(L"Rok"), .caption = L"Rok", .width = 20},
      {.expression = column(L"Kwartal"),
       .caption = L"Kwartał",
       .width = vat ? 90 : 70,
       .cell = CellType::kChoice,
       .choices = L"1\tI\n2\tII\n3\tIII\n4\tIV"},
      {.expression = column(L"Metoda"),
       .caption = L"Metoda",
       .width = 100,
       .stretch = true,
       .cell = CellType::kChoice,
       .choices = vat ? L"0\tmiesięczna\n1\tkwartalna  (VAT-7K)\n2\tkwartalna  (VAT-7D)"
                      : L"0\tmiesięczna\n1\tkwartalna"},
  };
  const CDrvTableInfo key[] = {{.key_column = column(L"Id")}};
  lista.container.SetConfig({.title = CString(title), .multi_select = false}, columns, key,
                            model().Instance(), title);
  lista.container.SetTitle(title);
  lista.container.SetMainRecordset(vat ? model().MetodaVat() : model().MetodaVatUe());
  SetEntryCommands(lista.container, lista.commands);
  lista.container.Init(*this, lista.control);
}

void CWizPage3a::SubclassControls() {
  Get<CEdit>(kControlVatPrefiks).LimitText(2);
  com::Ignore(com::Guarded([&] {
    SetUpList(vat_, L"Metoda rozliczenia VAT");
    SetUpList(vat_ue_, L"Metoda rozliczenia VAT-UE");
  }));
}

void CWizPage3a::ReadDeclaration(Lista& lista) {
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr row = Select(model().Connection(), kOstatniaDeklaracja, lista.declaration);
    if (row->IsEOF()) return;
    lista.last.okres = row->GetValue(L"de_Okres").TextOr(L"");
    const Variant koniec = row->GetValue(L"de_OkresDo");
    if (koniec.IsNullOrEmpty()) {
      lista.last.rok = lista.last.miesiac = -1;
      return;
    }
    const base::DateParts parts = koniec.ToDate().Parts();
    lista.last.rok = parts.year;
    lista.last.miesiac = parts.month;
  }));
}

std::optional<std::tuple<bool, bool, CString>> CWizPage3a::Country() {
  const Variant country = model().Adres()->GetValue(L"adr_IdPanstwo");
  if (country.IsNullOrEmpty()) return std::nullopt;
  const CountryInUnion found = CzyCzlonekUE(model().Connection(), country.ToLong());
  return std::tuple{found.member, found.poland, found.code};
}

void CWizPage3a::Load(CFlgDataExchange& /*dx*/) {
  ReadDeclaration(vat_);
  ReadDeclaration(vat_ue_);
  if (PodajKodProgramu(model().Instance()) == kProgramSprzedazy) {
    for (const UINT id : kMetodyVat) Enable(id, false);
    for (const UINT id : kMetodyVatUe) Enable(id, false);
  }
  _Recordset* podmiot = model().Podmiot();
  const bool w_unii = podmiot->GetValue(L"pd_PodVATZarejestrowanyWUE").ToBool();
  SetChecked(kControlVatUE, w_unii);
  const CString nip_ue = podmiot->GetValue(L"pd_NIPUE").TextOr(L"");
  const auto country = Country();
  if (!nip_ue.empty() && country && std::get<0>(*country) && w_unii) {
    prefiks_ = nip_ue.size() >= 2 ? nip_ue.substr(0, 2) : CString();
    numer_ = nip_ue.size() > 3 ? nip_ue.substr(3) : CString();
  } else {
    numer_ = nip_ue;
    prefiks_.clear();
  }
  Get(kControlVatPrefiks).SetWindowText(prefiks_);
  Get(kControlVatNumer).SetWindowText(numer_);
  OnRegisteredInUnion();
}

void CWizPage3a::OnRegisteredInUnion() {
  const bool w_unii = IsChecked(kControlVatUE);
  model().Podmiot()->PutValue(L"pd_PodVATZarejestrowanyWUE", Variant(w_unii));
  numer_ = Get(kControlVatNumer).GetWindowText();
  const bool z_nipu = w_unii && numer_.empty();
  if (z_nipu) numer_ = base::Replace(model().Adres()->GetValue(L"adr_NIP").TextOr(L""), L"-", L"");
  bool member = false, poland = false;
  CString code;
  if (const auto country = Country()) std::tie(member, poland, code) = *country;
  prefiks_ = member && w_unii ? code : CString();
  // A NIP may be written with its "PL", which the prefix beside the number already says.
  if (z_nipu && !prefiks_.empty() &&
      base::EqualsNoCase(TextView(numer_).substr(0, prefiks_.size()), prefiks_))
    numer_.erase(0, prefiks_.size());
  if (z_nipu) Get(kControlVatNumer).SetWindowText(numer_);
  Get<CNipEdit>(kControlVatNumer).SetPolish(poland);
  for (const UINT id : {kControlVatPrefiks, kControlVatNumer, kControlVatUE, kControlVatNumerEtykieta}) {
    Enable(id, member);
  }
  for (const UINT id : kMetodyVatUe) Enable(id, member);
  if (member && !w_unii) {
    for (const UINT id : {kControlVatPrefiks, kControlVatNumer, kControlVatNumerEtykieta}) Enable(id, false);
    for (const UINT id : kMetodyVatUe) Enable(id, false);
  }
  Get(kControlVatPrefiks).SetWindowText(prefiks_);
  SetChecked(kControlVatUE, w_unii);
}

void CWizPage3a::Save(CFlgDataExchange& dx) {
  _Recordset* podmiot = model().Podmiot();
  const bool w_unii = IsChecked(kControlVatUE);
  podmiot->PutValue(L"pd_PodVATZarejestrowanyWUE", Variant(w_unii));
  prefiks_ = base::Trim(Get(kControlVatPrefiks).GetWindowText());
  numer_ = base::Trim(Get(kControlVatNumer).GetWindowText());
  if (prefiks_.size() > 2) dx.AddError(kControlVatPrefiks, L"Przedrostek numeru VAT UE ma dwie litery.");
  if (numer_.size() > 17) dx.AddError(kControlVatNumer, L"Numer VAT UE ma najwyżej 17 znaków.");
  const auto country = Country();
  const bool member = country && std::get<0>(*country);
  podmiot->PutValue(L"pd_NIPUE", Variant(w_unii && member ? prefiks_ + L" " + numer_ : numer_));
}

bool CWizPage3a::PreTranslateMessage(const ui::Key& key) {
  for (Lista* lista : {&vat_, &vat_ue_}) {
    if (const auto command = EntryCommandOfKey(lista->container, lista->commands, key)) {
      SendCommand(*command);
      return true;
    }
  }
  return CKreatorPage::PreTranslateMessage(key);
}

void CWizPage3a::Refresh(Lista& lista, const Variant& id) {
  lista.container.ReplaceMainRecordset(lista.part == kPartVat ? model().MetodaVat() : model().MetodaVatUe());
  if (!id.IsNullOrEmpty()) lista.container.GridByRef().MoveToID(id);
  SetModified();
}

void CWizPage3a::Dodaj(Lista& lista) {
  ClearErrors();
  LONG id = 0;
  const HRESULT added = com::Guarded([&] {
    return Metody()->Dodaj(model().PodmiotObiekt(), model().Instance(), lista.part, lista.last, &id);
  });
  if (added == S_OK) {
    Refresh(lista, Variant(id));
  } else if (FAILED(added)) {
    errors().clear();
    CFlgDataExchange dx(errors(), *this, template_id());
    dx.AddError(lista.control, com::ErrorText(added));
    ShowErrors();
  }
}

void CWizPage3a::Popraw(Lista& lista) {
  ClearErrors();
  Variant id;
  if (!lista.container.GridByRef().GetID(id) || id.IsNullOrEmpty()) return;
  CFlgDataExchange dx(errors(), *this, template_id());
  if (id.ToLong() == kWpisPierwszy) {
    dx.AddError(lista.control, L"Nie można modyfikować tego wpisu.");
  } else {
    const HRESULT edited = com::Guarded([&] {
      return Metody()->Popraw(model().PodmiotObiekt(), model().Instance(), lista.part, lista.last,
                              id.ToLong());
    });
    if (edited == S_OK) return Refresh(lista, id);
    // Why the component refused, such as an entry that a declaration already covers.
    if (FAILED(edited)) dx.AddError(lista.control, com::ErrorText(edited));
  }
  ShowErrors();
}

void CWizPage3a::Usun(Lista& lista) {
  ClearErrors();
  Variant id;
  if (!lista.container.GridByRef().GetID(id) || id.IsNullOrEmpty()) return;
  CFlgDataExchange dx(errors(), *this, template_id());
  if (id.ToLong() == kWpisPierwszy) {
    dx.AddError(lista.control, L"Nie można usunąć tego wpisu.");
  } else {
    const HRESULT deleted = com::Guarded([&] {
      return Metody()->Usun(model().PodmiotObiekt(), model().Instance(), lista.part, lista.last, id.ToLong());
    });
    if (deleted == S_OK) {
      lista.container.GridByRef().PostDel(id);
      SetModified();
      return;
    }
    if (FAILED(deleted)) dx.AddError(lista.control, com::ErrorText(deleted));
  }
  ShowErrors();
}
