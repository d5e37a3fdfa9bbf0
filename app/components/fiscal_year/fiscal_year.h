#pragma once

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
class FiscalYear : public CComFlgObject {
 public:
  FiscalYear();

  void SetPeriod(const YearPeriod& period);

  HRESULT AfterUpdate() override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT OnValidate() override;

 private:
  void ValidateSymbol();
  void ValidateDays();
  void ValidateAdjoining(base::DateTime first_day, base::DateTime last_day);
};

}  // namespace app
