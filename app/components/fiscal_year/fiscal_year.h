#pragma once

#include "module/api/openingbalance/components.h"
#include "module/api/startwizard/components.h"
#include "module/host/object/flg_object.h"

namespace app {

// Where the faults of a year's fields are reported.
inline constexpr LONG kPageFiscalYear = 401;
inline constexpr LONG kControlYearSymbol = 1002;
inline constexpr LONG kControlYearFirstDay = 4011;
inline constexpr LONG kControlYearLastDay = 4012;

struct YearPeriod {
  CString symbol;
  base::DateTime first_day;
  base::DateTime last_day;
};

// The twelve months after the company's last year, or this calendar year when it has none. Raises.
YearPeriod NextYearPeriod(_Connection* connection);

// The data object of a row of pd_RokObrotowy. A new one starts as the next year, and is saved together with
// its row of chart parameters. Years have unique symbols and follow each other without a gap or an overlap.
// Its IRokObrotowyInfo reads the row as it stands, and answers E_UNEXPECTED before New or Fetch. Made the
// company's first year, it is refused when the company has another.
class FiscalYear : public com::Extends<CComFlgObject, IRokObrotowyInfo, IPierwszyRokObrotowy> {
 public:
  FiscalYear();

  void SetPeriod(const YearPeriod& period);

  HRESULT AfterUpdate() override;

  // IRokObrotowyInfo
  HRESULT get_Symbol(CString* symbol) override;
  HRESULT get_Zamkniety(bool* closed) override;
  HRESULT get_DataOd(base::DateTime* first_day) override;
  HRESULT get_DataDo(base::DateTime* last_day) override;

  // IPierwszyRokObrotowy
  HRESULT UstawPierwszyRok(LONG first) override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT OnValidate() override;

 private:
  void ValidateFirst();
  void ValidateSymbol();
  void ValidateDays();
  void ValidateAdjoining(base::DateTime first_day, base::DateTime last_day);
  // Raises E_UNEXPECTED without a row.
  Variant Column(TextView name);

  bool first_ = false;
};

}  // namespace app
