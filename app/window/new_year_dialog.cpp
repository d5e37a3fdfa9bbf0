#include "app/window/new_year_dialog.h"

#include "app/window/fiscal_years.h"
#include "app/window/ids.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/controls/buttons.h"

namespace app {
namespace {

constexpr int kSymbolLength = 20;

void SaveDay(CFlgDataExchange& dx, UINT control, base::DateTime& day) {
  Variant value;
  if (DV_Required(dx, control) && DSX_Value(dx, control, value)) day = value.ToDate();
}

}  // namespace

NewYearDialog::NewYearDialog(IFlgDataFactory* factory, WindowPresenter& presenter, CWnd* owner)
    : CFlgDialog(kDialogNewYear, owner), factory_(factory), presenter_(presenter) {
  for (const UINT control :
       {kControlEmptyChart, kControlTemplateChart, kControlCopiedChart, kControlLinkRegistries}) {
    OnControl(control, ui::Event::kChanged, [this] { EnableCopyOptions(); });
  }
}

ui::DialogTemplate NewYearDialog::Template() const {
  const ui::Item period = ui::Form({
      ui::Field(L"&Symbol:", ui::Edit(kControlYearSymbol).Width(14)),
      ui::Field(L"&Pierwszy dzień:", ui::DateEdit(kControlYearFirstDay).Width(14)),
      ui::Field(L"&Ostatni dzień:", ui::DateEdit(kControlYearLastDay).Width(14)),
  });
  const ui::Item copy_options = ui::Column({
      ui::Field(L"&Z roku:", ui::Combo(kControlSourceYear).Width(22)),
      ui::Check(kControlLinkRegistries, L"Podłącz &kartoteki i utwórz ich konta"),
      ui::Check(kControlKeepSettlements, L"Zachowaj &rozrachunkowość kont kartotekowych"),
  });
  const ui::Item chart = ui::Column({
      ui::Radio(kControlEmptyChart, L"P&usty"),
      ui::Radio(kControlTemplateChart, L"&Wzorcowy, dobrany do formy prawnej i działalności firmy"),
      ui::Radio(kControlCopiedChart, L"Kop&ia planu kont i parametrów innego roku"),
      copy_options.Margins(24, 0),
  });
  return {
      .caption = L"Nowy rok obrotowy",
      // On a small screen, or at a large scale, the form scrolls rather than push the buttons off the screen.
      .body = ui::Scroll(
          ui::Card(ui::Column({ui::Group(L"Rok obrotowy", period), ui::Group(L"Plan kont", chart)}))),
      .buttons = ui::OkCancelButtons(),
      // Room for the whole form, which a scrolled body would not ask for by itself.
      .size = {480, 450}};
}

void NewYearDialog::OnLoadData(CFlgDataExchange& dx) {
  const _ConnectionPtr connection = SelectConnection(factory_);
  const YearPeriod next = NextYearPeriod(connection);
  DLV_MaxChars(dx, kControlYearSymbol, kSymbolLength);
  DLX_Text(dx, kControlYearSymbol, next.symbol);
  DLX_Value(dx, kControlYearFirstDay, next.first_day);
  DLX_Value(dx, kControlYearLastDay, next.last_day);

  const std::vector<YearEntry> years = ReadFiscalYears(connection);
  for (const YearEntry& year : years) CB_Add(dx, kControlSourceYear, year.Name(), year.id);
  DLX_CBIndex(dx, kControlSourceYear, 0);
  DLX_Check(dx, years.empty() ? kControlTemplateChart : kControlCopiedChart, true);
  DLX_Check(dx, kControlLinkRegistries, request_.link_registries);
  DLX_Check(dx, kControlKeepSettlements, request_.keep_settlements);
  Get(kControlCopiedChart).EnableWindow(!years.empty());
  EnableCopyOptions();
}

bool NewYearDialog::IsChecked(UINT control) const { return Get<CCheckBox>(control).GetCheck(); }

void NewYearDialog::EnableCopyOptions() {
  const bool copied = IsChecked(kControlCopiedChart);
  Get(kControlSourceYear).EnableWindow(copied);
  Get(kControlLinkRegistries).EnableWindow(copied);
  Get(kControlKeepSettlements).EnableWindow(copied && IsChecked(kControlLinkRegistries));
}

void NewYearDialog::OnSaveData(CFlgDataExchange& dx) {
  SavePeriod(dx);
  request_.chart = IsChecked(kControlCopiedChart)     ? ChartOrigin::kCopy
                   : IsChecked(kControlTemplateChart) ? ChartOrigin::kTemplate
                                                      : ChartOrigin::kEmpty;
  DSX_CBIdent(dx, kControlSourceYear, request_.source_year_id);
  DSX_Check(dx, kControlLinkRegistries, request_.link_registries);
  DSX_Check(dx, kControlKeepSettlements, request_.keep_settlements);
}

// The year's own object is asked beforehand, so that each of its objections stands at its field.
void NewYearDialog::SavePeriod(CFlgDataExchange& dx) {
  request_.period.symbol = base::Trim(Get(kControlYearSymbol).GetWindowText());
  SaveDay(dx, kControlYearFirstDay, request_.period.first_day);
  SaveDay(dx, kControlYearLastDay, request_.period.last_day);
  if (HasErrors()) return;

  const auto year = com::Make<FiscalYear>();
  com::Check(year->New(factory_, Variant::Null()));
  year->SetPeriod(request_.period);
  const HRESULT hr = year->Validate();
  if (year->errors().empty()) com::Check(hr);
  for (const FLG_OBJECT_ERROR_INFO& error : year->errors()) dx.AddError(error.control_id, error.message);
}

HRESULT NewYearDialog::OnUpdate() {
  const base::ScopeExit hide([this] { presenter_.HideProgress(); });
  if (request_.chart != ChartOrigin::kEmpty) presenter_.RevealProgress();
  opened_ = OpenFiscalYear(factory_, request_);
  return S_OK;
}

}  // namespace app
