#pragma once

#include "module/moduleui/dialogs/embedded_script_object.h"
#include "platform/com/object.h"

// Keeps the script object of a part of a window, and disconnects it when the part goes.
template <class Object>
class _Tv2QXAComponentStatic final : public EmbeddedScriptObject {
 public:
  template <class Part>
  explicit _Tv2QXAComponentStatic(Part part) : object_(com::Make<Object>(part)) {}
  ~_Tv2QXAComponentStatic() override { com::Ignore(object_->Disconnect()); }

  com::Ptr<IDispatch> Dispatch() override { return object_; }

 private:
  const com::Ptr<Object> object_;
};
