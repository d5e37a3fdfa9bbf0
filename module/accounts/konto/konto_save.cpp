// What follows when an account is saved or deleted. All of it runs inside that transaction.

#include "module/accounts/info/account_factory.h"
#include "module/accounts/konto/chart_memo.h"
#include "module/accounts/konto/konto.h"
#include "module/accounts/linking/aktualizuj_dzieci_konta.h"
#include "module/accounts/parameters/konta_specjalne.h"
#include "module/accounts/queries/operation_answers.h"
#include "module/api/accounts/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/chartdata/accounts/account_changes.h"
#include "module/host/reporting/report_error.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

HRESULT CCoKonto::Update() {
  HRESULT hr = S_OK;
  {
    // The rows of the account, its own fields and its classification go to the database together, with the
    // commit of a save that has its own transaction.
    const std::shared_ptr<void> own = HoldOwnOperation(GetConnection());
    hr = Base::Update();
  }
  if (hr != kErrBadCommand) return hr;
  const std::size_t known = errors().size();
  HRESULT taken = S_OK;
  {
    // Whatever the look-up does, the refusal keeps its own text unless the number is taken.
    const com::ErrorInfoKeeper refusal;
    com::Ignore(com::Guarded([&] { taken = ValidateUniqueNumber(GetRecordset(), nullptr); }));
  }
  if (SUCCEEDED(taken) || errors().size() == known) return hr;
  return ReportErrorText(GetCLSID(), IFlgItem::kIid, taken, errors()[known].message);
}

HRESULT CCoKonto::BeforeUpdate() {
  return com::Guarded([this] {
    // Of the accounts that a caller makes in its own transaction, New has only just asked.
    if (!IsNew() || uses_transaction()) com::Check(RokZamknietyWTransakcji(GetConnection(), year_id_));
    com::Check(Base::BeforeUpdate());
    if (!Field(Column::kBilansowe).BoolOr(false)) SetField(L"ko_PodlegaWycenie", false);
    chart_changes_before_save_ = ChartMemo::ChartChanges(GetConnection());
  });
}

HRESULT CCoKonto::AfterUpdate() {
  return com::Guarded([this] {
    // The row is read as a parent's only where the memo keeps the account as one.
    const _RecordsetPtr row = GetRecordset();
    ChartMemo::Instance().AfterSave(
        GetConnection(), chart_changes_before_save_, year_id_, parent_ ? parent_->number : CString(),
        Field(row, Column::kNr).TextOr(L""), Field(row, Column::kId).LongOr(0),
        IsNew() ? CString() : StoredNumber(), Field(row, Column::kJestLisciem).BoolOr(false),
        [this] { return AsParent(GetRecordset()); });
    com::Check(Base::AfterUpdate());
    if (!IsNew()) {
      FollowNewNumber();
    } else if (add_to_classification_ && !parent_) {
      com::Check(
          Classification(GetFieldString(L"ko_Nr"))->DodajKontoSyntetyczne(GetFieldString(L"ko_Nazwa")));
    }
  });
}

com::Ptr<IKontaSyntetyczne> CCoKonto::Classification(TextView number, TextView old_number) {
  const auto classification = com::Create<IKontaSyntetyczne>(CLSID_CoKontaSyntetyczne);
  com::Check(classification->InicjujEx(factory(), number, old_number));
  com::Check(classification->put_IdRokuObrotowego(year_id_));
  return classification;
}

void CCoKonto::FollowNewNumber() {
  const CString number = GetFieldString(L"ko_Nr");
  const CString old_number = StoredNumber();
  if (number == old_number) return;
  RenumberSubAccounts(GetInstance(), year_id_, old_number, number);
  RenumberSpecialAccounts(factory(), year_id_, old_number, number);
  if (!parent_) UaktualnijOpisKontaSyntetycznego(number, old_number);
}

void CCoKonto::UaktualnijOpisKontaSyntetycznego(TextView number, TextView old_number) {
  com::Check(Classification(number, old_number)->UaktualnijKontoSyntetyczne());
}

HRESULT CCoKonto::BeforeCommit() {
  return KeepDescription(com::Guarded([this] {
    UpdateSubAccountFlags();
    // A linked parent is no leaf with or without its generated accounts.
    if (!parent_ || Field(Column::kKartotekowe).BoolOr(false)) return;
    if (IsNew()) RecheckParent();
    if (parent_->leaf) UstawOjcaLisciem(false);
  }));
}

// While the dialog was open the parent may have been deleted, linked or booked on, or lost its last
// sub-account.
void CCoKonto::RecheckParent() {
  const bool was_linked = parent_->linked;
  GetParentInfo(parent_->number);
  com::Require(was_linked || !parent_->linked, kErrParentBelongsToRegistry);
  if (parent_->leaf) RequireParentWithoutEntries();
}

// A new account has no sub-accounts yet.
void CCoKonto::UpdateSubAccountFlags() {
  if (IsNew()) return;
  const bool settlement = GetFieldBool(L"ko_Rozrachunkowe");
  const bool link_changed = GetFieldBool(L"ko_Powiazane") && settlement != StoredFlag(L"ko_Rozrachunkowe");
  const bool kind_changed = !IsNew() && !parent_ && GetTypKonta() != KindOf(GetDataRaw());
  if (!link_changed && !kind_changed) return;

  const CString number = GetFieldString(L"ko_Nr");
  if (link_changed) {
    com::Check(CAktualizujDzieciKonta::UstawRozrachunkowosc(GetPKInfo(), year_id_, number, settlement));
  }
  // With the settlement flag only the accounts of elements are reached, and a new kind is for all.
  KP_AktualizujFlagiKontKartotekowych(GetInstance(), year_id_, number, GetTypKonta(),
                                      settlement && !kind_changed);
  if (!GetFieldBool(L"ko_JestLisciem")) NotifyRefresh(factory(), CLSID_CoKonto);
}

void CCoKonto::UstawOjcaLisciem(bool leaf) {
  const auto item = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(item->SetUseTransaction(false));
  com::Check(item->Fetch(factory(), parent_->id));
  const _RecordsetPtr row = Obiekt_PodajRecordset(item);
  if (row->GetValue(L"ko_JestLisciem").BoolOr(false) == leaf) return;

  // The object goes at the end of this save. A parent made earlier in the transaction needs no lock row.
  auto* const parent = dynamic_cast<CComFlgObject*>(item.get());
  com::Check(parent ? parent->LockForOperation() : item->LockItem());
  CUstawKontoInfo setter(item, row);
  setter.UstawLisc(leaf);
  if (!leaf) setter.UstawWalutowosc(false, L"");
  ValidateUnattended(item);
  com::Check(item->Update());
}

HRESULT CCoKonto::BeforeDelete() {
  return com::Guarded([this] {
    Konto_UsunPodkonta(GetConnection(), StoredNumber(), year_id_);
    return Base::BeforeDelete();
  });
}

HRESULT CCoKonto::AfterDelete() {
  return com::Guarded([this] {
    const CString number = StoredNumber();
    if (!parent_) {
      com::Check(Classification(number)->UsunKontoSyntetyczne());
    } else if (!StoredFlag(L"ko_Kartotekowe") && !Konto_PodkontaNumeru(GetConnection(), number, year_id_)) {
      UstawOjcaLisciem(true);
    }
    // Its sub-accounts went without notices of their own.
    if (!StoredFlag(L"ko_JestLisciem")) NotifyRefresh(factory(), CLSID_CoKonto);
    return Base::AfterDelete();
  });
}
