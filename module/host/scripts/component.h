#pragma once

#include <memory>

#include "module/api/scripting/component.h"
#include "platform/com/stream.h"

// One user component of one owner. Failures are raised.
class _CTv2ComponentBase {
 public:
  virtual ~_CTv2ComponentBase() = default;

  // Null before Create.
  IDispatch* script_object() const { return script_object_; }

  // False when this workstation does not have the component.
  virtual bool Create() = 0;
  // Starts it. False when it refuses.
  virtual bool Initialize(IDispatch* context);
  void CallFunction(TextView name);
  // Drops a component that did not start.
  virtual void Stop() {}
  void Terminate();

 protected:
  // Takes the running component and asks it for its code object.
  void Connect(com::Ptr<IDispatch> script_object);

 private:
  com::Ptr<IDispatch> script_object_;
  com::Ptr<IDispatch> code_object_;
};

// A script that is stored in the company's database.
class _CTv2ScriptComponent final : public _CTv2ComponentBase {
 public:
  explicit _CTv2ScriptComponent(com::Ptr<IStream> stream) : stream_(std::move(stream)) {}

  bool Create() override;
  void Stop() override;

 private:
  CString ReadText() const;

  com::Ptr<IStream> stream_;
};

// A class that is registered on some of the workstations. One that fails to start is taken to refuse.
class _CTv2COMComponent final : public _CTv2ComponentBase {
 public:
  explicit _CTv2COMComponent(CString class_id) : class_id_(std::move(class_id)) {}

  bool Create() override;
  bool Initialize(IDispatch* context) override;

 private:
  CString class_id_;
};
