#include "module/registries/numbering/nadawanie_analityk.h"

#include "module/accounts/linking/chart_update.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/chartdata/numbers/allocation.h"
#include "module/chartdata/source_kinds.h"
#include "module/host/helpers/rs_fields.h"
#include "module/host/object/data_sets.h"
#include "module/host/reporting/report_error.h"
#include "module/registries/numbering/element_numbers.h"
#include "module/registries/windows/dialogs.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/message_box.h"

namespace {

using enum IParametryOperacji::AktualizacjaPlanuKont;

template <class Body>
HRESULT UnlessManagedElsewhere(Body body) {
  return com::Guarded([&] { return AreNumbersManagedElsewhere() ? S_FALSE : com::Guarded(body); });
}

[[noreturn]] void Refuse(HRESULT code) {
  com::Raise(ReportError(CLSID_CoNadawanieAnalityk, INadawanieAnalityk::kIid, code));
}

// An element as it was before the running save or delete.
struct StoredElement {
  StoredElement(IUnknown* element, LONG key) {
    const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(key);
    const _RecordsetPtr row = Obiekt_PodajRecordset(element);
    com::Require(row, E_POINTER);
    id = row->GetValue(0).ToLong();
    registry_id = key == kSourceOwnElements ? GetRsFieldLong(row, L"kwp_IdKartoteki") : key;

    _RecordsetPtr loaded;
    com::Check(com::Demand<IFlgDataSetup>(element)->GetDataRaw(CFlgDataSets::kMainPart, &loaded));
    if (MoveToFirstRow(loaded)) analytic = GetRsFieldString(loaded, kind.number_column);
  }

  LONG id = 0;
  LONG registry_id = 0;
  CString analytic;
};

}  // namespace

HRESULT CCoNadawanieAnalityk::Nadaj(IUnknown* host, LONG registry_key, CString* analytic) {
  return UnlessManagedElsewhere([&] {
    const _ConnectionPtr connection = ActiveConnection(host);
    com::Require(analytic && com::Query<IFlgContext>(host), E_POINTER);
    *analytic = KP_UzupelniajLukiAnalityk(InstanceOf(host))
                    ? KP_PodajWolneNumeryAnalitykLista(connection, registry_key)
                    : KP_PodajJedenNumerAnalityki(connection, registry_key);
  });
}

HRESULT CCoNadawanieAnalityk::NadajAnalitykeAutomatycznie(IUnknown* host, LONG registry_key,
                                                          const Variant& element_id,
                                                          bool in_open_transaction) {
  return UnlessManagedElsewhere([&] {
    const LONG source_kind = KP_PodajRodzajZrodla(registry_key).id;
    const IFlgDataFactoryPtr factory = DataFactoryOf(host);
    const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_kind);
    if (in_open_transaction) com::Check(element->SetUseTransaction(false));
    com::Check(element->Fetch(factory, element_id));

    const _RecordsetPtr row = Obiekt_PodajRecordset(element);
    if (com::Query<IContractor>(element) && GetRsFieldBool(row, L"kh_Jednorazowy"))
      Refuse(kErrOneTimeContractor);
    com::Require(com::Query<INumberedElement>(element), E_FAIL);
    const LONG numbered_in =
        source_kind == kSourceOwnElements ? GetRsFieldLong(row, L"kwp_IdKartoteki") : source_kind;
    CString analytic;
    com::Check(Nadaj(host, numbered_in, &analytic));
    SaveWithNumber(element, source_kind, analytic);
  });
}

HRESULT CCoNadawanieAnalityk::NadajAnalitykeUI(IUnknown* host, TextView account, LONG registry_key,
                                               const Variant& element_id, HWND parent) {
  if (!host) return E_INVALIDARG;
  return UnlessManagedElsewhere([&] {
    com::Require(element_id.vt() == VT_I4 && element_id.ToLong() > 0, E_INVALIDARG);
    if (RunNadawanieAnalitykiDlg(InstanceOf(host), account, registry_key, element_id.ToLong(), parent) !=
        IDOK) {
      Refuse(kErrNumberingCancelled);
    }
  });
}

HRESULT CCoNadawanieAnalityk::SaZapisy(IUnknown* host, LONG registry_key, LONG element_id,
                                       bool* has_entries) {
  return UnlessManagedElsewhere([&] {
    KP_PodajRodzajZrodla(registry_key);
    return com::Store(has_entries, KP_ElementMaZapisy(ActiveConnection(host), registry_key, element_id));
  });
}

HRESULT CCoNadawanieAnalityk::SaZapisyEx(IUnknown* host, LONG registry_key, LONG element_id,
                                         bool* has_entries, bool* block1, bool* block2, bool* block3) {
  return UnlessManagedElsewhere([&] {
    KP_PodajRodzajZrodla(registry_key);
    for (bool* answer : {has_entries, block1, block2, block3}) com::Check(com::Store(answer, false));
    return SaZapisy(host, registry_key, element_id, has_entries);
  });
}

HRESULT CCoNadawanieAnalityk::Uzupelnij(LONG source_kind, TextView analytic, CString* completed) {
  return UnlessManagedElsewhere([&] {
    return com::Store(completed, KP_NormalizujNumerAnalitykiRodzaju(source_kind, analytic), E_INVALIDARG);
  });
}

HRESULT CCoNadawanieAnalityk::SynchBorvalin(IUnknown* host, IUnknown* element, TextView analytic,
                                            LONG registry_key) {
  return UnlessManagedElsewhere([&] {
    const StoredElement was(element, registry_key);
    if (was.analytic.empty() && analytic.empty()) return;
    const bool unchanged = was.analytic == analytic;
    const auto mode = analytic.empty() ? kRemove : was.analytic.empty() || unchanged ? kAdd : kChange;

    ChartUpdate update(DataFactoryOf(host));
    com::Check(update.generator.Aktualizuj(mode, was.registry_id, was.id, analytic, was.analytic));
    if (!unchanged) return;
    com::Check(
        update.generator.AktualizujKonta(InstanceOf(host), was.registry_id, was.id, analytic, was.analytic));
  });
}

HRESULT CCoNadawanieAnalityk::SynchOnDeleteBorvalin(IUnknown* host, IUnknown* element, LONG registry_key) {
  return SynchBorvalin(host, element, {}, registry_key);
}

HRESULT CCoNadawanieAnalityk::ElementyKartoteki(IUnknown* host, LONG registry_id, LONG shown) {
  return com::Guarded([&] {
    const IFlgInstancePtr instance = InstanceOf(host);
    com::Check(instance->CheckPermission(kRightRegistryElements, nullptr));
    const _RecordsetPtr registry = Select(
        ActiveConnection(host),
        L"SELECT kw_Typ, kw_IdZrodla, kw_Nazwa, kw_Wbudowana FROM pk_Kartoteka WHERE kw_Id=%ld", registry_id);
    RunKartotekaElementyDlg(instance, registry_id, GetRsFieldLong(registry, L"kw_Typ"),
                            GetRsFieldLong(registry, L"kw_IdZrodla"), GetRsFieldString(registry, L"kw_Nazwa"),
                            shown, CurrentWindow(host));
  });
}
