#pragma once

#include "platform/tessaran/interfaces/instance.h"
#include "platform/ui/icons.h"

// The description of a module window: the rows of the ui_ tables or, for a window without a module id, its
// static menu and tools. A missing number is kNoId.

// The types of operation that a service runs itself. It hands all others to IErpFrame.
inline constexpr LONG kOperationCommand = 1;
inline constexpr LONG kOperationScript = 11;

inline constexpr LONG kStyleSeparator = 1;

inline constexpr LONG kColorSchemeNone = -1;
inline constexpr LONG kColorSchemeOfHost = -2;

// The arguments of IErpService::Execute.
struct ErpOperation {
  LONG IdOperacji = kNoId;
  LONG TypOperacji = kNoId;
  // Of a command: its name, or "#" and its id.
  CString StrId;
  CString Parametr;
};

// The entries of a menu stand in one list, each parent directly before its children.
struct ErpMenuEntry : ErpOperation {
  // The parent's position in the list, from 0.
  LONG PozycjaOjca = kNoId;
  LONG Styl = 0;
  CString Napis;
};

struct tagErpToolData : ErpMenuEntry {
  CString URL;
  // The static entry's own, or the one that the URL names.
  ui::Icon icon = ui::Icon::kNone;
};

struct tagErpFunctionData : tagErpToolData {
  bool Rozwijaj = false;
  bool BezOdRazuMenu = true;
};

struct tagErpSvcFilterData {
  LONG Id = kNoId;
  CString Nazwa;
  CString Sql;
};

struct tagErpAssocSvcData {
  LONG IdObiektu = 0;
  LONG Typ = 0;
  LONG Styl = 0;
  CString Napis;
};

// Hears which commands of a window have no name that scripts could call them by.
struct IErpCommandSink : com::Interface<"{E15E8F05-DC1F-4324-8B04-2906CF1C940B}"> {
  virtual HRESULT OnModule(TextView title) = 0;
  virtual HRESULT OnCommand(UINT id, TextView name) = 0;
};

struct IErpService : com::Interface<"{0A624980-1F08-41DD-B2BB-6B70282A75FA}"> {
  // The window's row of ui_Modul; 0 for none. The description is read only once, so set it right after Init.
  virtual HRESULT SetModuleId(LONG id) = 0;
  virtual HRESULT GetModuleId(LONG* id) = 0;

  // E_FAIL for a command that the service does not know.
  virtual HRESULT Execute(LONG type, LONG operation_id, TextView text, TextView parameter) = 0;
  virtual HRESULT ExecuteOperation(LONG type, LONG operation_id, TextView text, TextView parameter) = 0;
  // S_FALSE, and enabled, when the window has no opinion.
  virtual HRESULT GetCommandState(LONG type, LONG operation_id, TextView text, bool* enabled) = 0;
  virtual HRESULT QueryCommandState(LONG type, LONG operation_id, TextView text, bool* enabled) = 0;
  // Runs a row of roz_RozszerzenieSql. S_FALSE when the user gave up or was shown an error.
  virtual HRESULT RunSqlExtension(LONG id) = 0;

  // One of the predefined filters, or 0 for none. The current filter is kNoId until one is chosen.
  virtual HRESULT SetFilter(LONG id) = 0;
  virtual HRESULT GetCurrentFilter(LONG* id) = 0;
  virtual HRESULT IsFilterRequired(bool* required) = 0;

  virtual HRESULT GetColorScheme(LONG* scheme) = 0;
  virtual HRESULT GetTitle(CString* title) = 0;
  virtual HRESULT GetSubtitle(CString* subtitle) = 0;
  // The third line that the host may show under a window's title and subtitle; this module's windows
  // have none, so it is always empty.
  virtual HRESULT GetText3(CString* text) = 0;

  // The records live as long as the service. An index outside the list is E_FAIL.
  virtual HRESULT GetFunctionCount(LONG* count) = 0;
  virtual HRESULT GetFunction(LONG index, const tagErpFunctionData** function) = 0;
  virtual HRESULT GetToolCount(LONG* count) = 0;
  virtual HRESULT GetTool(LONG index, const tagErpToolData** tool) = 0;
  virtual HRESULT GetAssocSvcCount(LONG* count) = 0;
  virtual HRESULT GetAssocSvc(LONG index, const tagErpAssocSvcData** module) = 0;
  virtual HRESULT GetFilterCount(LONG* count) = 0;
  virtual HRESULT GetFilter(LONG index, const tagErpSvcFilterData** filter) = 0;

  // The view gives these their meaning. E_FAIL without one.
  virtual HRESULT GetViewValue(LONG* value) = 0;
  virtual HRESULT GetViewTexts(CString* first, CString* second) = 0;
  virtual HRESULT SetViewText(TextView text) = 0;

  // Loads the window, tells the sink its commands and unloads it. E_UNEXPECTED while the window is open.
  virtual HRESULT QueryViewInfo(IFlgWnd* parent, IUnknown* instance, IErpCommandSink* sink) = 0;
};
