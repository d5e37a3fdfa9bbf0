#pragma once

#include <array>

#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/interfaces/refresh.h"
#include "platform/tessaran/service_commands.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

// Carries out the commands of a list on its data objects, and brings the list up to date when an object
// reports its change. The offset of a command in its range chooses the entry whose object is made.
class CFlgGridViewCommOpHelper {
 public:
  // The objects' dialogs open over `parent`, which may be null. All three must outlive the helper.
  CFlgGridViewCommOpHelper(IFlgInstance* instance, IFlgWnd* parent, CBaseCnt* container)
      : host_(instance), parent_(parent), list_(container) {}
  virtual ~CFlgGridViewCommOpHelper() = default;

  // `parameter` is handed to New.
  void SetEntry(UINT offset, const CLSID& clsid, const Variant& parameter = 0);
  // Further classes, whose changes make the whole list be read again.
  void SetObjectTypes(std::vector<CLSID> types) { object_types_ = std::move(types); }
  bool IsOwnType(const CLSID& clsid) const;
  // Keeps the helper from saying that the filter hides a row.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  // Each shows a failure and answers it; S_FALSE means that the user backed out. A command outside the range
  // is E_INVALIDARG. `new_id` may be null.
  virtual HRESULT ExecNew(UINT command, Variant* new_id);
  // Once the first object is saved, offers a second.
  virtual HRESULT ExecNewRepeat(UINT command, Variant* new_id);
  // The new object starts as a copy.
  virtual HRESULT ExecFromSelected(const Variant& id, UINT command, Variant* new_id);
  virtual HRESULT ExecEdit(const Variant& id, UINT command);
  virtual HRESULT ExecDelete(const Variant& id, UINT command);
  virtual HRESULT ExecShow(const Variant& id, UINT command);
  virtual HRESULT ExecPrint(const Variant& id, UINT command);

  virtual void AfterChange(const REFRESH_DATA& notice);

  // Over the list. The first shows the failure just returned, and answers it.
  HRESULT ReportObjectMessage(HRESULT hr, IUnknown* object = nullptr) const;
  void ReportFormattedMessage(TextView text) const;

 protected:
  // May prepare the object and replace the parameter, which is a copy of the entry's. Anything but S_OK ends
  // the command with that answer and without a message; what it raises is shown.
  virtual HRESULT BeforeNew(IFlgItem& /*object*/, UINT /*offset*/, Variant& /*parameter*/) { return S_OK; }

 private:
  struct Entry {
    CLSID clsid;
    Variant parameter = 0;
  };
  using WindowCall = HRESULT (IFlgItemView::*)(IFlgWnd*, IFlgInstance*);

  HRESULT WithObject(UINT offset, const std::function<HRESULT(IFlgItem&)>& step);
  HRESULT OpenStored(const Variant& id, UINT offset, WindowCall call);
  HRESULT EditNew(IFlgItem& object, Variant* new_id);
  bool UpdateRow(const REFRESH_DATA& notice);
  bool IsQuiet() const;

  IFlgInstance* host_;
  IFlgWnd* parent_;
  CBaseCnt* list_;
  std::array<Entry, kCommandRangeSize> entries_;
  std::vector<CLSID> object_types_;
  bool quiet_ = false;
};
