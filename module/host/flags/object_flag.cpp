#include "module/host/flags/object_flag.h"

#include "module/api/rights.h"
#include "module/host/flags/flag_queries.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"

namespace {

void RequireRight(IFlgInstance* instance, LONG right) {
  com::Require(instance, E_POINTER);
  com::Require(SUCCEEDED(instance->CheckPermission(right, nullptr)), kErrNoRightToFlag);
}

void RequireFlagsOwnRight(IFlgInstance* instance, Variant (*right_of)(LONG), LONG flag_id) {
  if (!com::Query<IFlgInstanceExt>(instance)) return;
  const Variant right = right_of(flag_id);
  if (right.vt() == VT_I4) RequireRight(instance, right.ToLong());
}

}  // namespace

HRESULT ObjectFlag::PodajFlage(CString* name) {
  return com::Guarded([&] { return com::Store(name, WczytajFlage().name); });
}

HRESULT ObjectFlag::PodajKomentarzFlagi(CString* comment) {
  return com::Guarded([&] { return com::Store(comment, WczytajFlage().comment); });
}

HRESULT ObjectFlag::UstawFlage(IFlgInstance* instance, TextView name) {
  return com::Guarded([&] {
    RequireChangeAllowed(instance);
    Value value;
    if (name.empty()) {
      RequireFlagsOwnRight(instance, PodajPrawoZdjecia, WczytajFlage().id);
    } else {
      value.id = FindFlag(name);
      value.name = name;
      RequireFlagsOwnRight(instance, PodajPrawoNadania, value.id);
    }
    value_ = std::move(value);
    modified_ = true;
  });
}

HRESULT ObjectFlag::UstawKomentarzFlagi(IFlgInstance* instance, TextView comment) {
  return com::Guarded([&] {
    RequireChangeAllowed(instance);
    Value& value = WczytajFlage();
    com::Require(!value.name.empty(), kErrNoFlagToComment);
    RequireFlagsOwnRight(instance, PodajPrawoNadania, value.id);
    value.comment = comment;
    modified_ = true;
  });
}

HRESULT ObjectFlag::ZapiszFlage() {
  return com::Guarded([this] {
    if (!modified_) return;
    if (value_->name.empty()) {
      RemoveFlag(object_.AsFlagTarget());
    } else {
      SetFlag(object_.AsFlagTarget(), value_->id, value_->comment);
    }
  });
}

ObjectFlag::Value& ObjectFlag::WczytajFlage() {
  com::Require(object_.CzyObslugaFlag(), kErrFlagsNotSupported);
  if (value_) return *value_;
  const _RecordsetPtr rs =
      Select(object_.PodajPolaczenie(),
             L"SELECT flg_Id, flg_Text, flw_Komentarz FROM fl__Flagi, fl_Wartosc WHERE flg_Id = flw_IdFlagi "
             L"AND flw_IdGrupyFlag = %ld AND flw_TypObiektu = %ld AND flw_IdObiektu = %ld",
             object_.PodajGrupeFlag(), object_.PodajTypObiektuFlag(), object_.GetObjectId());
  if (rs->GetRecordCount() != 1) return value_.emplace(Value());
  return value_.emplace(Value{rs->GetValue(L"flg_Id").ToLong(), rs->GetValue(L"flg_Text").TextOr(L""),
                              rs->GetValue(L"flw_Komentarz").TextOr(L"")});
}

void ObjectFlag::RequireChangeAllowed(IFlgInstance* instance) {
  com::Require(object_.CzyObslugaFlag(), kErrFlagsNotSupported);
  RequireRight(instance, kRightFlag);
  com::Require(object_.PodajStan() != ObjectState::kNew, kErrFlagOnNewObject);
}

LONG ObjectFlag::FindFlag(TextView pattern) {
  const _RecordsetPtr rs =
      Select(object_.PodajPolaczenie(),
             L"SELECT flg_Id FROM fl__Flagi WHERE flg_Text LIKE '%s' and flg_IdGrupy = %ld",
             SqlOkStringW(pattern), object_.PodajGrupeFlag());
  com::Require(rs->GetRecordCount() == 1, kErrUnknownFlag);
  return rs->GetValue(0).ToLong();
}
