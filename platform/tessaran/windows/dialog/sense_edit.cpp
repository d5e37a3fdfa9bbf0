#include "platform/tessaran/windows/dialog/sense_edit.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/lookup.h"

namespace {

constexpr LONG kIdColumn = 0;
constexpr LONG kChosenNameColumn = 1;

template <class List>
com::Ptr<List> MakeList(const CLSID& clsid, IUnknown* host, const Variant& context) {
  auto list = com::Create<List>(clsid);
  com::Check(list->Init(host, context));
  return list;
}

std::vector<ui::LookupItem> ReadItems(IFlgList& list, LONG text_column) {
  _RecordsetPtr rows;
  com::Check(list.GetList(&rows));
  const bool has_detail = text_column + 1 < rows->GetFieldCount();
  std::vector<ui::LookupItem> items;
  for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
    items.push_back({rows->GetValue(kIdColumn), rows->GetValue(text_column).TextOr(L""),
                     has_detail ? rows->GetValue(text_column + 1).TextOr(L"") : CString()});
  }
  return items;
}

std::vector<ui::LookupItem> Suggest(IFlgInstynkt& list, const CString& typed, LONG most) {
  LONG text_column = 0;
  com::Check(list.get_TextColumn(&text_column));
  com::Check(list.Open(typed, most));
  return ReadItems(list, text_column);
}

std::optional<ui::LookupItem> LookUp(IFlgLookup& list, const CString& typed) {
  com::Check(list.put_SearchText(typed));
  const auto view = com::Query<IFlgView>(&list);
  com::Require(view, E_NOINTERFACE);
  // Without a parent it opens over the dialog that is running.
  if (!com::Check(view->Show(nullptr))) return std::nullopt;
  const std::vector<ui::LookupItem> chosen = ReadItems(list, kChosenNameColumn);
  return chosen.empty() ? std::nullopt : std::optional(chosen.front());
}

}  // namespace

CDrvSenseSub::CDrvSenseSub(IUnknown* host, const CLSID& type_ahead, LONG most, const Variant& context)
    : host_(host), type_ahead_(type_ahead), most_(most), type_ahead_context_(context) {}

CDrvSenseSub& CDrvSenseSub::SetLookup(const CLSID& look_up, const Variant& context) {
  look_up_ = look_up;
  look_up_context_ = context;
  return *this;
}

CLookupEdit& CDrvSenseSub::Subclass(CWnd& dialog, UINT control_id) const {
  ui::LookupSource source;
  source.suggest = [*this, list = com::Ptr<IFlgInstynkt>()](const CString& typed) mutable {
    if (!list) list = MakeList<IFlgInstynkt>(type_ahead_, host_.get(), type_ahead_context_);
    return Suggest(*list, typed, most_);
  };
  if (look_up_) {
    source.look_up = [*this](const CString& typed) {
      return LookUp(*MakeList<IFlgLookup>(*look_up_, host_.get(), look_up_context_), typed);
    };
  }
  auto& edit = dialog.Get<CLookupEdit>(control_id);
  edit.SetSource(std::move(source));
  return edit;
}
