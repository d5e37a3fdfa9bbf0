#include "app/instance/instance.h"

#include "platform/ado/transaction_memo.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

CString HostTableQuery(LONG table, const User& user) {
  switch (table) {
    case kHostTableCurrentUser:
      return base::Format(L"SELECT * FROM pd_Uzytkownik WHERE uz_Id = %ld", user.id());
    case kHostTableAuditSettings:
      return L"SELECT * FROM drv_SzpiegParametr";
    case kHostTableAccountingParameters:
      return L"SELECT * FROM dd_Parametr";
    default:
      throw _com_error(E_INVALIDARG);
  }
}

LONG DefaultFiscalYear(_Connection* connection) {
  const CString today = VariantToSql(base::DateTime::Now().Date());
  return SelectValue(
             connection,
             L"SELECT TOP 1 robr_Id FROM pd_RokObrotowy ORDER BY "
             L"CASE WHEN robr_DataOd <= %ls AND robr_DataDo >= %ls THEN 0 ELSE 1 END, robr_DataOd DESC",
             today, today)
      .LongOr(kNoId);
}

}  // namespace

Instance::Instance(std::unique_ptr<CompanySession> company_session, TextView configuration, LONG session_mode,
                   Presenter& presenter)
    : InstanceBase(std::move(company_session)),
      presenter_(&presenter),
      administrator_(session().user().is_main()),
      session_mode_(session_mode),
      fiscal_year_(DefaultFiscalYear(session().select())) {
  if (!configuration_.load_string(base::ToUtf8(configuration).c_str())) {
    throw _com_error(E_INVALIDARG, L"Konfiguracja programu nie jest poprawnym dokumentem XML.");
  }
}

void Instance::Close() {
  presenter_ = nullptr;
  script_root_ = nullptr;
  EndSession();
}

void* Instance::FindInterface(const IID& iid) {
  // Each data object asks its factory for a connection many times over an operation: that question is
  // answered before the long list of the instance's own interfaces is walked.
  if (iid == IFlgDataFactory::kIid) return static_cast<IFlgDataFactory*>(this);
  return iid == IFlgAdministrator::kIid && !administrator_ ? nullptr : InstanceBase::FindInterface(iid);
}

Presenter& Instance::presenter() const {
  com::Require(presenter_, CO_E_OBJNOTCONNECTED);
  return *presenter_;
}

HRESULT Instance::IsComponentAvailable(TextView prog_id) {
  CLSID clsid;
  return SUCCEEDED(CLSIDFromProgID(prog_id, &clsid)) ? S_OK : S_FALSE;
}

HRESULT Instance::QueryConfig(TextView path, pugi::xml_node* node) {
  return com::Guarded([&] {
    const pugi::xml_node found = configuration_.select_node(base::ToUtf8(path).c_str()).node();
    return found ? com::Store(node, found) : kErrObjectNotFound;
  });
}

HRESULT Instance::OpenHostTable(LONG table, _RecordsetPtr* rs) {
  return com::Guarded([&] {
    // Every object that is saved asks for the audit settings, so a transaction of many reads them once.
    static ado::TransactionMemo<LONG, _RecordsetPtr> audit_settings({L"drv_SzpiegParametr"});
    const _ConnectionPtr select = session().select();
    const auto open = [&] { return OpenRSForScan(select, HostTableQuery(table, session().user())); };
    if (table != kHostTableAuditSettings) return com::Store(rs, open());
    return com::Store(rs, audit_settings.Get(select, table, open)->Clone());
  });
}

HRESULT Instance::OpenSystemTable(LONG table, _RecordsetPtr* rs) {
  return com::Guarded([&] {
    com::Require(table == kSystemTableParameters, E_INVALIDARG);
    return com::Store(rs, OpenRSForScan(session().select(), L"SELECT * FROM sy_Parametr"));
  });
}

void Instance::SelectFiscalYear(LONG year_id) {
  if (!Exists(session().select(), L"SELECT 1 FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id)) {
    throw ObjectNotFound();
  }
  fiscal_year_ = year_id;
  NotifyRefresh(static_cast<IFlgInstance*>(this), CLSID_NULL);
}

// A company's first year becomes the current one, but not for good before it is committed.
LONG Instance::FiscalYear() {
  if (fiscal_year_ != kNoId) return fiscal_year_;
  const LONG year = DefaultFiscalYear(session().select());
  if (!session().active()->InTransaction()) fiscal_year_ = year;
  return year;
}

HRESULT Instance::get_IdRokuObrotowego(LONG* year_id) {
  return com::Guarded([&] { return com::Store(year_id, FiscalYear()); });
}

HRESULT Instance::put_IdRokuObrotowego(LONG year_id) {
  return com::Guarded([&] {
    if (year_id != kNoId) return SelectFiscalYear(year_id);
    fiscal_year_ = kNoId;
    NotifyRefresh(static_cast<IFlgInstance*>(this), CLSID_NULL);
  });
}

HRESULT Instance::GetContext(Variant* context) {
  return com::Guarded([&] { return com::Store(context, FiscalYear()); });
}

HRESULT Instance::GetTitle(LONG index, CString* title) {
  return com::Guarded([&] {
    if (index == kProgramTitle) return com::Store(title, kProgramName);
    if (index == kContextTitle) return com::Store(title, FiscalYearTitle());
    com::Require(index == kCompanyTitle, E_INVALIDARG);
    const CString name = SelectValue(session().select(), L"SELECT pd_Nazwa FROM pd__Podmiot").TextOr(L"");
    return com::Store(title, name.empty() ? session().company() : name);
  });
}

CString Instance::FiscalYearTitle() {
  const Variant symbol = SelectValue(
      session().select(), L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id = %ld", FiscalYear());
  return symbol.IsNullOrEmpty() ? CString() : L"Rok obrotowy " + symbol.ToText();
}

HRESULT Instance::GetScriptRoot(com::Ptr<IUnknown>* root) {
  return com::Guarded([&] {
    com::Require(root, E_POINTER);
    *root = script_root_;
    return *root ? S_OK : E_NOINTERFACE;
  });
}

HRESULT Instance::PrzedZmianaFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                                   const Variant& comment) {
  return com::Guarded([&] {
    const auto scripts = com::Query<IFlgInstanceExt>(script_root_);
    return scripts ? scripts->PrzedZmianaFlagi(group, object_id, flag_id, name, comment) : S_OK;
  });
}

HRESULT Instance::PoZmianieFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                                 const Variant& comment) {
  return com::Guarded([&] {
    const auto scripts = com::Query<IFlgInstanceExt>(script_root_);
    return scripts ? scripts->PoZmianieFlagi(group, object_id, flag_id, name, comment) : S_OK;
  });
}

}  // namespace app
