#pragma once

#include <array>
#include <functional>

#include "module/api/accounts/lista_bledow.h"
#include "platform/tessaran/interfaces/data_factory.h"

// The registry of each level of a link; Null where there is none.
using LinkLevels = std::array<Variant, 5>;

// From the columns `<prefix>01` to `<prefix>05` of the current row.
LinkLevels ReadLinkLevels(_Recordset& row, TextView prefix);

// Adds accounts to one fiscal year through their data objects, in the caller's transaction. Failures are
// raised.
class ChartWriter {
 public:
  using Values = std::vector<std::pair<TextView, Variant>>;

  ChartWriter(IFlgDataFactory* factory, LONG year_id, IBledyGenerowaniaRokuObrotowego* errors)
      : factory_(factory), year_id_(year_id), errors_(errors) {}

  // Calls `add` with each of the rows, and shows the progress.
  void ForEachAccount(const _RecordsetPtr& rows, const std::function<void(_Recordset&)>& add) const;
  // `values` replace what the account gets from its number and its parent. Answers its id. A failure's
  // description names the account.
  LONG AddAccount(TextView number, const Values& values) const;
  // A link that fails leaves nothing behind but its report in the error list.
  void Link(LONG account_id, const Variant& settlement, const LinkLevels& levels) const;

 private:
  IFlgDataFactoryPtr factory_;
  LONG year_id_;
  com::Ptr<IBledyGenerowaniaRokuObrotowego> errors_;
};
