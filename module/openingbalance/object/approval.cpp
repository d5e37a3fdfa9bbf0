// Approving the balance, and the checks that every save of it passes.

#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/host/reporting/report_error.h"
#include "module/host/svc_app.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kTytul = L"Bilans otwarcia";

// Only the automation truth asks; any other value approves without a word.
bool Asks(LONG ask) { return (ask & 0xFFFF) == 0xFFFF; }

// The description that the failure just returned came with, or else the code's text.
CString DescriptionOf(HRESULT hr) { return com::ErrorText(hr); }

}  // namespace

HRESULT CCoBilansOtwarcia::Zatwierdz(IUnknown* window, IUnknown* instance, LONG ask) {
  return com::Guarded([&] {
    UseFactory(instance);
    com::Check(CheckRight(GetInstance(), kRightBOZatwierdzanie, IBilansOtwarcia::kIid));
    OdswiezRokGdyNieznany();
    TakeParentWindow(window, true);
    const HRESULT fetched = Fetch(factory(), Variant(year_id_));
    if (fetched == kErrObjectNotFound)
      return MapDbError(GetCLSID(), IBilansOtwarcia::kIid, kErrBrakBilansuOtwarcia);
    com::Check(fetched);
    if (GetRecordset(kPozycje)->GetRecordCount() == 0) return kErrBilansOtwarciaZerowy;
    if (IsApproved()) {
      com::Check(
          InstanceOf(factory())->ShowMessage(kTytul, L"Bilans otwarcia został już zatwierdzony.", okno_));
      return S_OK;
    }

    tryb_ = Tryb::kZatwierdzanie;
    base::ScopeExit idle([this] { tryb_ = Tryb::kBrak; });
    com::Check(Validate());
    if (Asks(ask)) {
      if (CFlgSvcApp::DoMessageBox(L"Czy na pewno zatwierdzić bilans otwarcia?",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, okno_) != IDYES) {
        return S_FALSE;
      }
      if (CFlgSvcApp::DoMessageBox(
              L"Operacja jest nieodwracalna. Po zatwierdzeniu bilansu otwarcia nie będzie "
              L"można go edytować.\nCzy przerwać operację zatwierdzania bilansu otwarcia?",
              MB_YESNO | MB_ICONQUESTION, okno_) != IDNO) {
        return S_FALSE;
      }
    }
    const HRESULT approved = Edit(com::Query<IFlgWnd>(window), com::Query<IFlgInstance>(instance));
    tryb_ = Tryb::kBrak;
    if (approved == S_OK && Asks(ask))
      CFlgSvcApp::DoMessageBox(L"Bilans otwarcia został zatwierdzony.", MB_ICONINFORMATION, okno_);
    return approved;
  });
}

HRESULT CCoBilansOtwarcia::OnValidate() {
  return com::Guarded([this] {
    com::Check(SprawdzKonta());
    if (tryb_ == Tryb::kBrak) tryb_ = IsApproved() ? Tryb::kKorekta : Tryb::kWprowadzanie;
    const auto refuse = [this](TextView message, HRESULT hr) {
      AddError(kDialogBilansOtwarcia, kControlBilansOtwarciaSiatka, message, E_FAIL);
      return hr;
    };
    // Entering and carrying over may leave a balance that does not balance yet.
    if (tryb_ == Tryb::kZatwierdzanie || tryb_ == Tryb::kKorekta) {
      const Sumy sums = PodajSumy();
      if (sums.wn == base::Money() && sums.ma == base::Money())
        return refuse(L"Kwota bilansu otwarcia jest równa 0.", kErrBilansOtwarciaZerowy);
      if (sums.wn != sums.ma)
        return refuse(L"Kwoty Wn i Ma bilansu otwarcia nie są równe.", kErrBilansOtwarciaNiezbilansowany);
    }
    if (const HRESULT hr = SprawdzDostawy(); FAILED(hr)) return refuse(DescriptionOf(hr), hr);
    if (const HRESULT hr = rozrachunki().Sprawdz(); FAILED(hr)) return refuse(DescriptionOf(hr), hr);
    return S_OK;
  });
}

HRESULT CCoBilansOtwarcia::SprawdzKonta() {
  return com::Guarded([this] {
    const LONG year_id = GetFieldLong(L"bo_IdRoku");
    const _RecordsetPtr positions = GetRecordset(kPozycje)->Clone();
    const auto refuse = [this](TextView message, HRESULT hr) {
      AddError(kDialogBilansOtwarcia, kControlBilansOtwarciaSiatka, message, E_FAIL);
      return hr;
    };
    for (_Recordset& position : CRsRange(positions)) {
      const CString account = position.GetValue(L"dko_Konto").TextOr(L"");
      const _RecordsetPtr chart = Select(GetConnection(),
                                         L"SELECT ko_JestLisciem,ko_Bilansowe, ko_Rozrachunkowe FROM "
                                         L"pk_Borvalin WHERE ko_IdRokuObrotowego=%ld "
                                         L"AND ko_Nr='%ls'",
                                         year_id, SqlOkStringW(account));
      if (chart->IsEOF())
        return refuse(L"Bilans otwarcia zawiera nieistniejące konto.", kErrBOKontoNieistniejace);

      const Variant side = position.GetValue(L"dko_Grupa");
      const Variant amount = position.GetValue(side.LongOr(0) == kStronaWn ? L"dko_KwotaWn" : L"dko_KwotaMa");
      if (amount.IsNull() || amount == Variant(base::Money())) {
        bool has_documents = false;
        const bool settlement = chart->GetValue(L"ko_Rozrachunkowe").BoolOr(false);
        if (!settlement || (SUCCEEDED(rozrachunki().MaDokumenty(account, side.LongOr(0), &has_documents)) &&
                            !has_documents)) {
          // Nothing of it is left: the save that follows takes it away. Its snapshot must not name it.
          if (PozycjaBO* entry = ZnajdzWpisPozycji(account)) {
            (side.LongOr(0) == kStronaWn ? entry->wn : entry->ma) = Variant::Null();
          }
          com::Ignore(DeleteRow(kPozycje, position.GetValue(L"dko_Id")));
          continue;
        }
      }
      if (!chart->GetValue(L"ko_JestLisciem").BoolOr(false))
        return refuse(L"Bilans otwarcia zawiera konto posiadające kolejne poziomy analityki.",
                      kErrBOKontoMaAnalityki);
      if (!chart->GetValue(L"ko_Bilansowe").BoolOr(false))
        return refuse(L"Bilans otwarcia zawiera konto niebilansowe.", kErrBOKontoNiebilansowe);
    }
    return S_OK;
  });
}

HRESULT CCoBilansOtwarcia::SprawdzDostawy() {
  return com::Guarded([this] {
    const _RecordsetPtr batches = GetRecordset(kDostawy);
    OdswiezRokGdyNieznany();
    for (_Recordset& position : CRsRange(GetRecordset(kPozycje)->Clone())) {
      if (position.GetValue(L"dko_Grupa").LongOr(0) != kStronaWn) continue;
      if (!Konto_PodlegaWycenie(GetConnection(), year_id_, position.GetValue(L"dko_Konto").TextOr(L"")))
        continue;
      const Variant expected = position.GetValue(L"dko_KwotaWnWaluta");
      if (!SprawdzSumeDostaw(batches, expected.IsNull() ? std::nullopt : std::optional(expected.ToMoney()),
                             position.GetValue(L"dko_Id").ToLong())) {
        return ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrBODostawyNiezgodne);
      }
    }
    return S_OK;
  });
}
