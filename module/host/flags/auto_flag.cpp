#include "module/host/flags/auto_flag.h"

#include "module/host/flags/flag_queries.h"
#include "platform/tessaran/instance.h"

namespace {

// Of the group's default flag and the automatic one it takes the one with the higher id.
constexpr TextView kInsertFirstFlag =
    L"INSERT INTO fl_Wartosc (flw_IdGrupyFlag, flw_TypObiektu, flw_IdObiektu, flw_IdFlagi, flw_Komentarz, "
    L"flw_IdUzytkownika, flw_CzasOstatniejZmiany)   SELECT TOP 1 flg_IdGrupy, ?, ?, flg_Id, "
    L"SUBSTRING((CASE WHEN flg_Domyslna = 1 THEN flg_DomyslnyKomentarz ELSE '' END) + ?, 1, 1000), ?, "
    L"GETDATE() FROM fl__Flagi     WHERE (flg_Domyslna = 1 OR flg_Id = ?) AND flg_IdGrupy = ?     "
    L"ORDER BY flg_Id DESC ";

void InsertFirstFlag(CObiektZObslugaAutoFlag& object) {
  const CString comment = object.PodajKomentarzAutomatyczny();
  const LONG automatic_flag = object.PodajIdFlagiAutomatycznej();
  const _CommandPtr command = ado::NewCommand(object.PodajPolaczenie(), kInsertFirstFlag);
  const auto add_integer = [&](const Variant& value) {
    command->AppendParameter({}, adInteger, adParamInput, sizeof(LONG), value);
  };
  add_integer(object.PodajTypObiektuFlag());
  add_integer(object.GetObjectId());
  command->AppendParameter({}, adVarChar, adParamInput, std::max(static_cast<LONG>(comment.size()), 1),
                           comment);
  add_integer(object.PodajIdUzytkownika());
  add_integer(automatic_flag == kNoId ? Variant::Null() : Variant(automatic_flag));
  add_integer(object.PodajGrupeFlag());
  command->ExecuteNoRecords();
}

// A user who may not set the default flag, and a host that forbids it, leave the object without a flag.
void InsertAnnouncedFlag(CObiektZObslugaAutoFlag& object, IFlgInstanceExt& host, LONG default_flag) {
  CString refusal;
  if (!SprawdzPrawoDoFlagi(default_flag, refusal, PodajPrawoNadania)) return PokazKomunikatFlag(refusal);

  const LONG group = object.PodajGrupeFlag();
  const LONG id = object.GetObjectId();
  const Variant name = PodajTekstFlagi(default_flag);
  const Variant comment = PodajKomentarzDomyslny(default_flag);
  if (host.PrzedZmianaFlagi(group, id, default_flag, name, comment) != S_OK) return;
  InsertFirstFlag(object);
  com::Ignore(host.PoZmianieFlagi(group, id, default_flag, name, comment));
}

void FlagNewObject(CObiektZObslugaAutoFlag& object) {
  const Variant default_flag = PodajFlageDomyslna(object.PodajGrupeFlag());
  const bool has_default = default_flag.vt() == VT_I4;
  if (!has_default && object.PodajIdFlagiAutomatycznej() == kNoId) return;

  const auto host = com::Query<IFlgInstanceExt>(CRtInstance::GetInstance());
  if (has_default && host) {
    InsertAnnouncedFlag(object, *host, default_flag.ToLong());
  } else {
    InsertFirstFlag(object);
  }
}

void AppendAutomaticComment(CObiektZObslugaAutoFlag& object) {
  const LONG flag_id = object.PodajIdFlagiAutomatycznej();
  const CString comment = object.PodajKomentarzAutomatyczny();
  if (flag_id == kNoId || comment.empty()) return;
  AppendFlagComment(object.AsFlagTarget(), object.PodajTypObiektuFlag(), flag_id, comment);
}

}  // namespace

HRESULT CObiektZObslugaAutoFlag::ZapiszFlageAutomatycznie() {
  return com::Guarded([this] {
    if (!CzyObslugaFlag() || PodajGrupeFlag() == kNoId) return;
    if (PodajStan() == ObjectState::kNew) FlagNewObject(*this);
    if (PodajStan() == ObjectState::kEditing) AppendAutomaticComment(*this);
  });
}
