#include "module/accounts/parameters/classification_batch.h"

#include "module/api/accounts/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/host/locks/object_lock.h"
#include "module/host/reporting/report_error.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kGroupNames[] = {
    L"Majątek trwały",
    L"Środki pieniężne i rachunki bankowe",
    L"Rozrachunki i roszczenia",
    L"Materiały i towary",
    L"Koszty według rodzajów i ich rozliczenie",
    L"Koszty według typów działalności i ich rozliczenie",
    L"Produkty i rozliczenia międzyokresowe",
    L"Przychody i koszty związane z ich osiągnięciem",
    L"Kapitały (fundusze), rezerwy i wynik finansowy",
    L"",
};

}  // namespace

TextView DefaultPrefixName(TextView prefix) {
  return prefix.size() == kGroupLength && base::IsDigit(prefix[0]) ? kGroupNames[prefix[0] - L'0'] : L"";
}

void ClassificationBatch::Add(TextView number, TextView name) {
  for (const std::size_t length : {kGroupLength, kSubgroupLength}) InsertIfMissing(number.substr(0, length));
  Insert(number, name);
}

void ClassificationBatch::Renumber(TextView old_number, TextView number) {
  sql_ += SqlText(
      L"UPDATE pk_KlasyfikacjaKont SET pkk_Nr = '%ls' WHERE pkk_Nr = '%ls' AND pkk_IdRokuObrotowego = %ld;\n",
      SqlOkStringW(number), SqlOkStringW(old_number), year_id_);
  const auto changes = [&](std::size_t length) {
    return number.substr(0, length) != old_number.substr(0, length);
  };
  for (const std::size_t length : {kGroupLength, kSubgroupLength}) {
    if (changes(length)) InsertIfMissing(number.substr(0, length));
  }
  for (const std::size_t length : {kSubgroupLength, kGroupLength}) {
    if (changes(length)) DeleteIfLast(old_number.substr(0, length));
  }
}

void ClassificationBatch::Remove(TextView number) {
  sql_ += SqlText(L"DELETE FROM pk_KlasyfikacjaKont\nWHERE pkk_Nr = '%ls' AND pkk_IdRokuObrotowego = %ld;\n",
                  SqlOkStringW(number), year_id_);
  for (const std::size_t length : {kSubgroupLength, kGroupLength}) DeleteIfLast(number.substr(0, length));
}

void ClassificationBatch::Send() {
  CFlgObjectLock lock(kErrClassificationLocked);
  const HRESULT hr = LockObject(lock, factory_, kObjectKontaSyntetyczne, year_id_);
  if (hr == kErrClassificationLocked) {
    const std::optional<CString> holder = lock.DescribeHolder(LockConnection(factory_));
    com::Raise(holder ? ReportErrorText(CLSID_CoKontaSyntetyczne, IKontaSyntetyczne::kIid,
                                        kErrAlreadyReported, *holder)
                      : ReportError(CLSID_CoKontaSyntetyczne, IKontaSyntetyczne::kIid, hr));
  }
  com::Check(hr);
  Execute(ActiveConnection(factory_), sql_);
  com::Check(lock.Unlock());
}

bool ClassificationBatch::IsMissing(TextView prefix) const {
  return SelectValue(ActiveConnection(factory_),
                     L"SELECT CASE WHEN COUNT(*) = 1 THEN 0 ELSE 1 END\nFROM pk_KlasyfikacjaKont\n"
                     L"WHERE pkk_Nr = '%ls' AND pkk_IdRokuObrotowego = %ld",
                     SqlOkStringW(prefix), year_id_)
      .ToBool();
}

void ClassificationBatch::Insert(TextView number, TextView name) {
  sql_ += SqlText(L"INSERT INTO pk_KlasyfikacjaKont VALUES (%ld, %ld, %ld, '%ls', '%ls');\n",
                  NewIdFor(factory_, L"pk_KlasyfikacjaKont"), year_id_, number.size(), SqlOkStringW(number),
                  SqlOkStringW(name));
}

void ClassificationBatch::InsertIfMissing(TextView prefix) {
  if (IsMissing(prefix)) Insert(prefix, DefaultPrefixName(prefix));
}

void ClassificationBatch::DeleteIfLast(TextView prefix) {
  sql_ += SqlText(
      L"DELETE FROM pk_KlasyfikacjaKont\nWHERE pkk_Nr = '%ls' AND pkk_IdRokuObrotowego = %ld AND\n"
      L"(SELECT COUNT(*) FROM pk_KlasyfikacjaKont\n"
      L"WHERE pkk_Nr like '%ls%%' AND pkk_IdRokuObrotowego = %ld) = 1;\n",
      SqlOkStringW(prefix), year_id_, SqlLikeString(prefix), year_id_);
}
