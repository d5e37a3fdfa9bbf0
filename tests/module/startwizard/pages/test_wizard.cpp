#include "tests/module/startwizard/pages/test_wizard.h"

#include "module/api/openingbalance/components.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/sql.h"

namespace test {
namespace {

constexpr UINT kPageSlot = 100;

}  // namespace

TestWizardModel::TestWizardModel(IFlgInstance* instance, IFlgDataFactory* factory, _Connection* connection)
    : instance_(instance), factory_(factory), connection_(connection) {}

_Recordset* TestWizardModel::Row(_RecordsetPtr& rs, TextView sql) {
  com::Check(failure);
  if (!rs) {
    com::Check(OpenRS(connection_, rs, sql, adOpenStatic, adLockBatchOptimistic));
    com::Require(!rs->IsEOF(), E_UNEXPECTED);
  }
  return rs;
}

_Recordset* TestWizardModel::RokObrotowy() {
  com::Check(failure);
  if (!rok_) {
    rok_item_ = com::Create<IFlgItem>(CLSID_RokObrotowyInfo);
    com::Check(rok_item_->New(factory_, {}));
    com::Check(com::Demand<IFlgDataSet>(rok_item_)->GetRecordset(0, &rok_));
  }
  return rok_;
}

HRESULT TestWizardModel::ValidateRokObrotowy(CString* opis) {
  RokObrotowy();
  return ValidateItem(rok_item_, opis);
}

com::Ptr<IUnknown> TestWizardModel::PodmiotObiekt() {
  com::Check(failure);
  if (!podmiot_item_) {
    podmiot_item_ = com::Create<IFlgItem>(CLSID_KreatorPodmiot);
    com::Check(podmiot_item_->Fetch(factory_, Variant(LONG{1})));
  }
  return podmiot_item_;
}

_RecordsetPtr TestWizardModel::Part(LONG part) {
  _RecordsetPtr rs;
  com::Check(com::Demand<IFlgDataSet>(PodmiotObiekt())->GetRecordset(part, &rs));
  return rs;
}

_Recordset* TestWizardModel::RachunekBankowy() {
  com::Check(failure);
  if (!rachunek_) {
    com::Check(OpenRS(connection_, rachunek_, L"SELECT * FROM rb__RachBankowy WHERE rb_Podstawowy = 1",
                      adOpenStatic, adLockBatchOptimistic));
  }
  return rachunek_->IsEOF() ? nullptr : rachunek_.get();
}

LONG TestWizardModel::TrybAnalityk() {
  return Row(analityki_, L"SELECT * FROM kh_ParametrG")->GetValue(L"khp_AnalitykiObsluga").LongOr(1);
}

void TestWizardModel::UstawTrybAnalityk(LONG tryb) {
  Row(analityki_, L"SELECT * FROM kh_ParametrG")->PutValue(L"khp_AnalitykiObsluga", Variant(tryb));
}

bool TestWizardModel::MoznaZmienicTrybAnalityk() {
  com::Check(pytanie_o_analityki);
  return moze_zmienic_analityki;
}

TestSheet::TestSheet(User& user, std::vector<CFlgWizardPage*> pages) : pages_(std::move(pages)) {
  window_.CreatePanel(ui::Column({ui::Slot(kPageSlot).Grow()}));
  Show(0);
  user.Show(window_);
}

void TestSheet::Next() { Follow(pages_[current_]->CheckPage(), 1); }

void TestSheet::Back() { Follow(pages_[current_]->ClearErrors(), -1); }

void TestSheet::Follow(LONG target, int step) {
  if (target == CFlgWizardPage::kStayOnPage) return;
  if (target == CFlgWizardPage::kNeighbourPage) {
    const auto next = static_cast<std::ptrdiff_t>(current_) + step;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(pages_.size())) Show(static_cast<std::size_t>(next));
    return;
  }
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]->template_id() == static_cast<UINT>(target)) return Show(i);
  }
}

void TestSheet::Show(std::size_t index) {
  CFlgWizardPage& page = *pages_[index];
  if (!page.IsWindow()) {
    page.Create(window_);
    if (!page.OnPageCreated()) return;
  }
  if (pages_[current_]->IsWindow()) pages_[current_]->ShowWindow(false);
  window_.PlaceChild(kPageSlot, page);
  page.ShowWindow(true);
  current_ = index;
  page.LoadPage();
}

}  // namespace test
