#pragma once

#include <map>
#include <set>
#include <vector>

#include "module/host/scripts/component.h"
#include "module/host/scripts/script_event.h"
#include "platform/ado/ado.h"

// The user components of one data object or service. Each is started when it is first needed and kept until
// the list is terminated.
class CTv2Components {
 public:
  CTv2Components() = default;
  CTv2Components(const CTv2Components&) = delete;
  CTv2Components& operator=(const CTv2Components&) = delete;
  ~CTv2Components() { Clear(); }

  // Switches events on. `context` is the owner's script object, which is not kept alive; the two numbers are
  // the tv2ks_Obiekt and tv2ks_IdDefinicji of the owner's bindings.
  void Bind(IDispatch* context, LONG object_number, LONG definition_id = 0);
  // Silences a bound list, or lets it speak again.
  void DisableEvents(bool disable) { events_off_ = disable; }
  bool events_on() const { return context_ && !events_off_ && !terminated_; }
  LONG object_number() const { return object_number_; }
  LONG definition_id() const { return definition_id_; }

  // Calls the event on its components, in the order of their bindings, with `args` and then `action`, which
  // the caller presets. S_OK, or kErrScriptFailed with the cause when a component fails.
  HRESULT Fire(const ScriptEvent& event, LONG* action, std::vector<Variant> args = {});
  // Whether firing the event would call a component.
  bool Listens(const ScriptEvent& event) { return events_on() && !CollectForFunction(event.name).empty(); }

  // Runs the function of the binding with that tv2os_Id, or else tv2os_IdOperacji. S_OK also when there is
  // not exactly one such binding; E_FAIL when its component does not start.
  HRESULT RunOperation(LONG id, bool by_binding_id);

  // Tells the components that their owner ends. None is called afterwards.
  void Terminate();
  void Clear();

 private:
  using ComponentPtr = std::shared_ptr<_CTv2ComponentBase>;

  struct Binding {
    LONG component_id = 0;
    CString class_id;
    CString function;
  };

  static Binding ReadBinding(_Recordset& row);
  static com::Ptr<IStream> LoadScript(LONG component_id);

  // The script objects of the started components that are bound to the function. Raises the failure of a
  // stored script.
  std::vector<com::Ptr<IDispatch>> FireEvent(TextView function);
  std::optional<Binding> FindOperation(LONG id, bool by_binding_id) const;
  std::vector<Binding> CollectForFunction(TextView function);
  // The running component. Empty when it is not on this workstation, or refuses, which is then remembered if
  // `remember_refusal` is set.
  ComponentPtr Start(const Binding& binding, bool remember_refusal);

  IDispatch* context_ = nullptr;
  LONG object_number_ = 0;
  LONG definition_id_ = 0;
  bool events_off_ = true;
  bool terminated_ = false;
  // Read at the first event after Bind, and whether it holds any.
  _RecordsetPtr bindings_;
  bool has_bindings_ = false;
  std::map<LONG, ComponentPtr> loaded_;
  std::set<LONG> refused_;
};
