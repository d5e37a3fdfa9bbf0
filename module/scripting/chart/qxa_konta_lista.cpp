#include "module/scripting/chart/qxa_konta_lista.h"

#include "module/api/class_ids.h"
#include "module/host/reporting/report_error.h"
#include "module/scripting/collections/iterator.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/ui/message_box.h"

namespace {

// In the rows that the look-up gives.
constexpr LONG kIdColumn = 0;

// The accounts whose ids the rows hold.
class QXAIteratorRSQXA final : public QXAIteratorRS {
 public:
  QXAIteratorRSQXA(_Recordset* rows, com::Ptr<QXE::IObjectManager> manager)
      : QXAIteratorRS(rows, kIdColumn), manager_(std::move(manager)) {}

  HRESULT Next(Variant* item) override {
    if (const HRESULT hr = QXAIteratorRS::Next(item); hr != S_OK) return hr;
    com::Ptr<IDispatch> account;
    if (SUCCEEDED(manager_->LoadObject(std::exchange(*item, {}), &account))) return com::Store(item, account);
    return ReportError(CLSID_QXAKonto, QXA::Konto::kIid, kErrCannotLoadListItem);
  }

 private:
  com::Ptr<QXE::IObjectManager> manager_;
};

}  // namespace

HRESULT CQXAKontaLista::GetValue(LONG /*index*/, Variant* value) {
  return com::Store(value, extra_condition_, E_INVALIDARG);
}

HRESULT CQXAKontaLista::SetValue(LONG /*index*/, const Variant& value) {
  return com::Store(&extra_condition_, value.Target());
}

com::Ptr<IKontoLookup> CQXAKontaLista::PrepareLookup() {
  const auto lookup = com::Create<IKontoLookup>(CLSID_CoKontoLookup);
  com::Check(com::Demand<IFlgLookup>(lookup)->Init(GetInstance(), kLookupAnyAccount));
  com::Check(lookup->put_Typ(kLookupAnyAccount));
  com::Check(lookup->put_IdRokuObrotowego(CurrentFiscalYear(GetInstance())));
  if (extra_condition_.vt() == VT_BSTR) com::Check(lookup->put_ExtraSqlWhere(extra_condition_.text()));
  com::Check(lookup->put_FiltrTyp(type_filter_));
  com::Check(lookup->put_FiltrPoziom(level_filter_));
  com::Check(lookup->put_FiltrKartotekowe(registry_filter_));
  return lookup;
}

bool CQXAKontaLista::Wybierz() {
  try {
    const com::Ptr<IKontoLookup> lookup = PrepareLookup();
    const HRESULT answer = lookup->DisplayQXA();
    com::Check(answer);
    com::Check(com::Demand<IFlgLookup>(lookup)->GetList(&selection_));
    return answer == com::Code(IDOK);
  } catch (const _com_error& error) {
    throw _com_error(E_UNEXPECTED, error.ErrorMessage());
  }
}

com::Ptr<QXA::Iterator> CQXAKontaLista::Wiersze() { return com::Make<QXAIteratorRS>(selection_, kIdColumn); }

com::Ptr<QXA::Iterator> CQXAKontaLista::Konta() {
  com::Ptr<QXE::IObject> manager = owner();
  if (!com::Query<QXA::PKManager>(manager)) com::Check(manager->GetOwner(&manager));
  return com::Make<QXAIteratorRSQXA>(selection_, com::Demand<QXE::IObjectManager>(manager));
}

const com::MemberTable& CQXAKontaLista::Members() const {
  using Self = CQXAKontaLista;
  static const com::MemberTable table(
      IObjectImpl::Members(),
      {
          com::Method(L"Wybierz", &Self::Wybierz),
          com::Get(L"Wiersze", &Self::Wiersze),
          com::Get(L"Konta", &Self::Konta),
          com::Get(L"FiltrTyp", [](Self& self) { return self.type_filter_; }),
          com::Put(L"FiltrTyp", [](Self& self, LONG kind) { self.type_filter_ = kind; }),
          com::Get(L"FiltrPoziom", [](Self& self) { return self.level_filter_; }),
          com::Put(L"FiltrPoziom", [](Self& self, LONG level) { self.level_filter_ = level; }),
          com::Get(L"FiltrKartotekowe", [](Self& self) { return self.registry_filter_; }),
          com::Put(L"FiltrKartotekowe", [](Self& self, LONG choice) { self.registry_filter_ = choice; }),
      });
  return table;
}
