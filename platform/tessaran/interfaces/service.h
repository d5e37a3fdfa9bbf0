#pragma once

#include "platform/com/dispatch.h"
#include "platform/tessaran/interfaces/refresh.h"
#include "platform/tessaran/service_commands.h"
#include "platform/ui/window.h"

// A service is the object behind one module window. The host drives it so:
//   Init, [IErpService::SetModuleId], Load, Activate, Deactivate, Activate ..., Unload
// A null out-argument is E_INVALIDARG, and so is a call that needs the window while there is none. S_FALSE
// means "not handled". What the service asks of the host's window is in frame.h.

struct IFlgService : com::Interface<"{6BA2F4AA-BDE8-4D18-8B4E-504CF7FE81D5}"> {
  // `site` is any interface of the instance.
  virtual HRESULT Init(IUnknown* site, const Variant& parameter) = 0;
  // S_OK or S_FALSE.
  virtual HRESULT IsSameService(const CLSID& clsid, const Variant& parameter) = 0;
  // S_FALSE and null when the service has none.
  virtual HRESULT GetScriptObject(com::Ptr<IDispatch>* object) = 0;
  virtual HRESULT IsProgramModule(bool* program) = 0;
};

// The host's question about the state of a command.
struct IFlgCmdUI : com::Interface<"{2598376B-C846-43CF-9537-50BB752FCC63}"> {
  virtual HRESULT SetCheck(bool checked) = 0;
  virtual HRESULT SetRadio(bool chosen) = 0;
  virtual HRESULT Enable(bool enabled) = 0;
  virtual HRESULT SetText(TextView text) = 0;
};

// RouteToService (windows/service_route.h) is the short way to ExecCommand and UpdateCommand.
struct IFlgServiceView : com::Interface<"{AC982839-8B92-4AEC-BBCD-98DBC5999B0C}", IFlgWnd> {
  // Checks the user's rights, then creates the view in the ui::Slot kWorkAreaId of the parent's window. A
  // refusal comes with its reason. The service holds on to `parent` until Unload.
  virtual HRESULT Load(IFlgWnd* parent, IUnknown* instance) = 0;
  // The same in another slot, for a list inside a dialog.
  virtual HRESULT LoadEmbedded(IFlgWnd* parent, IUnknown* instance, UINT slot_id) = 0;
  // Saves the layout and destroys the view. Not from within one of its commands: post it.
  virtual HRESULT Unload() = 0;
  // Each time the host has shown the view: checks the rights again, catches up with the changes that it
  // missed and hands the host its menu and tools.
  virtual HRESULT Activate() = 0;
  virtual HRESULT Deactivate() = 0;
  // S_OK when the view may be left.
  virtual HRESULT QueryViewState() = 0;

  // Makes a new data object and opens its dialog. Failures are shown or logged here.
  virtual HRESULT AddObject(const CLSID& clsid, const Variant& parameter) = 0;
  virtual HRESULT RunAddCommand() = 0;
  // With `test` it only asks whether there is a handler. While the user works in a modal dialog, the command
  // goes there.
  virtual HRESULT ExecCommand(UINT id, bool test) = 0;
  virtual HRESULT UpdateCommand(UINT id, IFlgCmdUI* state) = 0;
  // For a key pressed while the focus is outside the view.
  virtual HRESULT PreTranslateMessage(const ui::Key& key) = 0;
  virtual HRESULT ProcessWindowMessage(UINT message, const ui::MessageArgs& args, LONG* result) = 0;
  // The view gives the values their meaning.
  virtual HRESULT NotifyView(LONG code, LONG first, LONG second) = 0;
};

// A service that leads the user through steps. Run answers S_OK when the steps were carried out to their end.
struct IFlgWizard : com::Interface<"{E095DAE0-0E54-4227-8D36-BA719A94939F}"> {
  virtual HRESULT Run() = 0;
};

// A service that answers this shows no title strip.
struct IFlgUntitledService : com::Interface<"{4A0A4A4F-CCEC-422C-9B0E-3DCFCA15DDDA}"> {};

// A service that may be limited to the objects of the instance's IFlgSelectedIds.
struct IFlgLimitedService : com::Interface<"{76035D00-0D75-4129-9344-91C75166694E}"> {
  virtual HRESULT IsLimitedToIds(bool* limited) = 0;
};

// An instance may offer this. A change notice with the interface's id as its class says that the ids differ.
struct IFlgSelectedIds : com::Interface<"{D8B94573-254E-4AD9-9371-FE040FD3C5B2}"> {
  virtual HRESULT GetSelectedIds(std::vector<LONG>* ids) = 0;
};

// An instance may offer this, to keep lists from remarking on rows that their filter hides.
struct IFlgQuietOption : com::Interface<"{F8BDB9BD-0F5A-4093-9309-ECD0A37B432C}"> {
  virtual HRESULT IsQuiet(bool* quiet) = 0;
};

// A component that an entry of a service's menu of parameters runs.
struct IFlgFunction : com::Interface<"{5E3E40F5-CCA4-48F6-BE79-F8244BE69C59}"> {
  virtual HRESULT Init(const Variant& parameter, IFlgInstance* instance) = 0;
  virtual HRESULT Run(HWND parent) = 0;
};
