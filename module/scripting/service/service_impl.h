#pragma once

#include "module/host/scripts/components.h"
#include "module/moduleui/service/flg_service.h"

// The layer between the service base and a concrete service that lets user components hear the life of its
// window and serve its stored operations. Each Load binds it to the host's scripts. In a host without them,
// without a module id, or made without its script module (see component_pair.h), it is a plain service.
class _Tv2ServiceImpl : public CComFlgService {
 public:
  // IFlgServiceView. Load answers E_FAIL when a component refuses it and kErrScriptFailed when one fails; the
  // components' failures in all other events change nothing.
  HRESULT Load(IFlgWnd* parent, IUnknown* instance) override;
  HRESULT Unload() override;
  HRESULT Activate() override;
  HRESULT Deactivate() override;

  // The script module.
  virtual IDispatch* GetQXAObject() { return nullptr; }
  virtual void FreeQXAResources() { components_.Terminate(); }

  // The user chose an entry that a script had added to a grid's context menu. Failures are raised.
  void FirePoWybraniuPozycjiMenu(TextView caption, LONG grid_number);

 protected:
  using CComFlgService::CComFlgService;

  HRESULT RunScriptOperation(LONG operation_id) override;
  com::Ptr<IDispatch> ScriptObject() override { return GetQXAObject(); }

 private:
  // Failures are raised, and leave the events as they were.
  void BindScripts(IFlgInstance* instance);
  void Announce(const ScriptEvent& event);
  HRESULT AnnounceAfter(HRESULT step, const ScriptEvent& event);

  CTv2Components components_;
};
