#include "module/host/userfields/fo_rows_of_hosts.h"

#include <set>
#include <vector>

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

// The definitions of the positions of a definition's grids of positions.
CString PositionDefinitionsOf(LONG definition_id) {
  return SqlText(
      L"SELECT DISTINCT fod_Id, fod_Tabela FROM fo_Zakladka JOIN fo_Pole ON fop_IdZakladki = foz_Id "
      L"JOIN fo_ObiektDefinicja ON fod_Identyfikator = fop_PozycjaIdent "
      L"WHERE foz_IdDefinicji = %ld AND fop_Typ IN (16, 17)",
      definition_id);
}

}  // namespace

void DeleteUserObjectsOfHosts(_Connection* connection, LONG host_type, TextView host_ids) {
  // The module's objects have no sub-type. Positions name the host itself, as its own row does, at any depth.
  std::set<LONG> seen;
  std::set<CString> tables;
  std::vector<_RecordsetPtr> pending = {
      Select(connection,
             L"SELECT DISTINCT fod_Id, fod_Tabela FROM fo_ZakladkaWlasnaPowiazanie "
             L"JOIN fo_ObiektDefinicja ON fod_Id = fozp_IdDefinicji WHERE fozp_ObiektTyp = %ld AND "
             L"fozp_ObiektTypEx = 0",
             host_type)};
  while (!pending.empty()) {
    const _RecordsetPtr definitions = pending.back();
    pending.pop_back();
    for (_Recordset& definition : CRsRange(definitions)) {
      const LONG id = definition.GetValue(0).ToLong();
      if (!seen.insert(id).second) continue;
      if (const CString table = definition.GetValue(1).TextOr(L""); !table.empty()) tables.insert(table);
      pending.push_back(Select(connection, PositionDefinitionsOf(id)));
    }
  }
  for (const CString& table : tables) {
    Execute(connection, L"DELETE FROM %ls WHERE fo_ObiektGlownyTyp = %ld AND fo_ObiektGlownyId IN (%ls)",
            table, host_type, host_ids);
  }
}
